#include "masterdata/TextImport.h"

#include "framework/RecordHelpers.h"
#include "platform/sqlfunctions/JetFunctionsValues.h"
#include "platform/db/Transaction.h"
#include "shell/ErrorReport.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace masterdata {

namespace {

constexpr qint64 kBlock = 64 * 1024;
const char kCodePage[] = "windows-1250";

ImportColumn text(const char *caption, int width, const char *field)
{
    return {QString::fromUtf8(caption), width, QString::fromLatin1(field), CellConversion::Text};
}

ImportColumn converted(const char *caption, int width, const char *field, CellConversion conversion)
{
    ImportColumn column = text(caption, width, field);
    column.conversion = conversion;
    return column;
}

QString missingParameterText(const char *name)
{
    return QStringLiteral("Ustaw parametry importu ") + QString::fromUtf8(name) +
           QStringLiteral("i spróbuj ponownie. Jeżeli pole jest puste zdefiniuj parametry w odpowiednim słowniku.");
}

ImportParameter parameter(const char *caption, const char *key, const char *secondName, const char *dataType,
                          const char *listSource, const char *nullEntry, const char *field, QString missing)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key),        QString::fromLatin1(secondName),
            QString::fromLatin1(dataType), QString::fromUtf8(listSource), QString::fromUtf8(nullEntry),
            QString::fromLatin1(field),  std::move(missing)};
}

bool isNone(const QVariant &value)
{
    return framework::TextToRst(value).isNull();
}

// A number into a field of whole numbers: rounded as the engine rounds, to the even neighbour.
QVariant wholeNumber(double number)
{
    return QVariant(qlonglong(std::nearbyint(number)));
}

// The rows of one import as new records of its table: every column the import writes, the file's
// first, then the parameters, the active flag, the payment term of a contractor, the saving user
// and the moment. A price that is not above 0 is not written (the table's default stays), so a
// row's columns are those of the full list less its unwritten prices; each such list has its own
// statement and check, made once.
class Appender {
public:
    Appender(db::Database &database, ImportTable table, const QVariantList &parameters, const QString &userId)
        : m_database(database), m_table(importTableName(table)), m_columns(importColumns(table)),
          m_definition(database.tableDef(m_table))
    {
        for (const ImportColumn &column : m_columns)
            add(column.field, QVariant());
        const QList<ImportParameter> &rows = importParameters(table);
        for (int i = 0; i < rows.size(); ++i)
            add(rows.at(i).field, framework::TextToRst(parameters.value(i)));
        add(QStringLiteral("Aktywny"), true);
        if (table == ImportTable::Contractors)
            add(QStringLiteral("TerPlat"), QStringLiteral("[data]"));
        add(QStringLiteral("Indoso"), framework::TextToRst(userId));
        add(QStringLiteral("Datazap"), QDateTime::currentDateTime());
    }

    // False when the check refused the row (it has said why).
    bool append(const QStringList &cells)
    {
        quint32 unwritten = 0;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString cell = cells.value(i);
            switch (m_columns.at(i).conversion) {
            case CellConversion::Text:
                m_values[i] = cell;
                break;
            case CellConversion::Number:
                m_values[i] = wholeNumber(importNumber(cell));
                break;
            case CellConversion::Price:
                if (const num::Currency amount = importPrice(cell); amount > num::Currency())
                    m_values[i] = QVariant::fromValue(amount);
                else
                    unwritten |= 1u << i;
                break;
            }
        }
        const Prepared &prepared = preparedFor(unwritten);
        const QVariantList &values = unwritten ? written(unwritten) : m_values;
        if (!prepared.check.passes(values))
            return false;
        m_database.execute(prepared.statement, values);
        return true;
    }

private:
    struct Prepared {
        QString statement;
        framework::RowCheck check;
    };

    void add(const QString &column, const QVariant &value)
    {
        m_names << column;
        m_values << value;
    }
    bool isWritten(quint32 unwritten, qsizetype column) const { return column >= 32 || !(unwritten & (1u << column)); }
    const QVariantList &written(quint32 unwritten)
    {
        m_written.clear();
        for (qsizetype i = 0; i < m_values.size(); ++i)
            if (isWritten(unwritten, i))
                m_written << m_values.at(i);
        return m_written;
    }
    const Prepared &preparedFor(quint32 unwritten)
    {
        auto found = m_prepared.constFind(unwritten);
        if (found == m_prepared.cend()) {
            QStringList columns;
            QStringList marks;
            for (qsizetype i = 0; i < m_names.size(); ++i)
                if (isWritten(unwritten, i)) {
                    columns << m_names.at(i);
                    marks << QStringLiteral("?");
                }
            const QString statement = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                                      columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                      marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            found = m_prepared.insert(unwritten, Prepared{statement, framework::RowCheck(m_definition, columns)});
        }
        return *found;
    }

    db::Database &m_database;
    QString m_table;
    const QList<ImportColumn> &m_columns;
    db::TableDef m_definition;
    QStringList m_names;
    QVariantList m_values;  // of every column, the file's cells first
    QVariantList m_written; // of the columns written, when a price is not
    QHash<quint32, Prepared> m_prepared;
};

} // namespace

QString importTableName(ImportTable table)
{
    return table == ImportTable::Contractors ? QStringLiteral("swkon") : QStringLiteral("swpro");
}

const QList<ImportColumn> &importColumns(ImportTable table)
{
    static const QList<ImportColumn> contractors = {
        text("A.Nazwa kontrahenta* [255]", 2100, "Nazwa"),
        text("B.Skrót nazwy [60]", 1400, "Skrot"),
        text("C.Symbol [10]", 1200, "Symbol"),
        text("D.Kod pocztowy [10]", 1500, "Kod"),
        text("E.Miejscowość [40]", 1500, "Miejscowosc"),
        text("F.Ulica [40]", 1500, "Ulica"),
        text("G.Nr domu/lokalu [15]", 1000, "Nrdomu"),
        text("H.NIP/Regon/Pesel [20]", 2000, "NumIde"),
        text("I.Telefon [150]", 1200, "Telefon"),
        text("J.Faks [50]", 800, "Faks"),
        text("K.Nazwa banku [60]", 1500, "Bank"),
        text("L.Nr rachunku [60]", 1500, "Rachunek"),
        converted("M.Odroczenie terminu płatności, w dniach [3]", 3000, "TerDni", CellConversion::Number),
        text("N.Email kontrahenta [255]", 1500, "Email"),
        text("O.Adres www kontrahenta [255]", 2000, "Www"),
        text("P.Uwagi [255]", 2000, "Uwagi"),
        text("Q.Oznaczenie zewnętrzne kontrahenta [20]", 2800, "NumZew"),
    };
    static const QList<ImportColumn> products = {
        text("A.Symbol produktu [24]", 2000, "Symbol"),
        text("B.Nr katalogowy [30]", 2000, "Numkat"),
        text("C.Nazwa produktu [255]", 2000, "Nazwa"),
        converted("D.Cena zakupu netto [15]", 2000, "Cenazak", CellConversion::Price),
        converted("E.Cena sprzedaży netto [15]", 2000, "Cenanet", CellConversion::Price),
        text("F.Uwagi [255]", 2000, "Uwagi"),
    };
    return table == ImportTable::Contractors ? contractors : products;
}

const QList<ImportParameter> &importParameters(ImportTable table)
{
    static const QList<ImportParameter> contractors = {
        parameter("Grupa kontrahentów", "indgrk", "indgrk", "NUMBER", "SELECT Indgko, Nazwa FROM swgko ORDER BY Nazwa",
                  "", "Indgko", missingParameterText("")),
        parameter("Preferowana forma płatności", "indfpl", "indfpl", "NUMBER",
                  "SELECT Indfpl, Nazwa FROM swfpl ORDER BY Nazwa", "(brak)", "Indfpl", {}),
        parameter("Identyfikator", "symide", "SymIde", "TEXT", "LIST NIP;NIP|Regon;Regon|PESEL;PESEL", "(brak)",
                  "SymIde", {}),
    };
    static const QList<ImportParameter> products = {
        parameter("Grupa produktów", "indgpr", "indgpr", "NUMBER", "SELECT Indgpr, Nazwa FROM swgpr ORDER BY Nazwa",
                  "(brak)", "Indgpr", missingParameterText("[grupa produktów] ")),
        parameter("Jednostka miary", "indjed", "indjed", "TEXT", "SELECT Indjed, Nazwa FROM swjed ORDER BY Nazwa",
                  "(brak)", "Indjed", missingParameterText("[jednostka miary] ")),
        parameter("Stawka podatku VAT", "indvat", "indvat", "TEXT",
                  "SELECT Indvat, Indvat & ' - ' & Nazwa FROM swvat ORDER BY Nazwa", "(brak)", "Indvat",
                  missingParameterText("[stawka vat] ")),
    };
    return table == ImportTable::Contractors ? contractors : products;
}

// ---- Reading -------------------------------------------------------------------------------------

ImportLineReader::ImportLineReader() : m_decoder(kCodePage, QStringDecoder::Flag::Stateless) {}

void ImportLineReader::open(const QString &path)
{
    close();
    if (!m_decoder.isValid())
        throw ImportFileError("Brak strony kodowej windows-1250.");
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw ImportFileError(m_file.errorString().toStdString());
}

void ImportLineReader::close()
{
    m_file.close();
    m_buffer.clear();
    m_pos = 0;
    m_atEnd = false;
}

void ImportLineReader::fill()
{
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const QByteArray block = m_file.read(kBlock);
    if (block.isEmpty() && m_file.error() != QFileDevice::NoError)
        throw ImportFileError(m_file.errorString().toStdString());
    if (block.isEmpty())
        m_atEnd = true;
    m_buffer += block;
}

std::optional<QString> ImportLineReader::next()
{
    if (!m_file.isOpen())
        return std::nullopt;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', m_pos);
        // A CR at the end of the block may be the first half of a CR LF.
        if (cr >= 0 && (cr + 1 < m_buffer.size() || m_atEnd)) {
            const QString line = m_decoder.decode(QByteArrayView(m_buffer).sliced(m_pos, cr - m_pos));
            m_pos = cr + 1;
            if (m_pos < m_buffer.size() && m_buffer.at(m_pos) == '\n')
                ++m_pos;
            return line;
        }
        if (m_atEnd) {
            if (m_pos >= m_buffer.size())
                return std::nullopt;
            const QString line = m_decoder.decode(QByteArrayView(m_buffer).sliced(m_pos));
            m_pos = m_buffer.size();
            return line;
        }
        fill();
    }
}

QStringList readImportLines(const QString &path)
{
    ImportLineReader reader;
    reader.open(path);
    QStringList lines;
    while (std::optional<QString> line = reader.next())
        lines << *line;
    return lines;
}

// ---- Lines and cells -----------------------------------------------------------------------------

QStringList splitImportLine(const QString &line, const QString &separator)
{
    return line.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int captionLength(const QString &caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('['));
    const qsizetype close = caption.indexOf(QLatin1Char(']'));
    if (open < 0 || close < open)
        return 0;
    return int(db::jetfn::leadingNumber(QStringView(caption).sliced(open + 1, close - open - 1)));
}

QString importCell(const QString &field, int length)
{
    QString cell = field.startsWith(QLatin1Char('"')) ? field.mid(1) : field;
    cell.truncate(length);
    if (cell.endsWith(QLatin1Char('"')))
        cell.chop(1);
    return cell;
}

double importNumber(const QString &cell)
{
    return db::jetfn::leadingNumber(cell);
}

num::Currency importPrice(const QString &cell)
{
    const double number = importNumber(QString(cell).replace(QLatin1Char(','), QLatin1Char('.')));
    return num::Currency::fromDouble(db::jetfn::roundDecimal(number, 4, db::jetfn::Tie::ToEven));
}

bool externalNumberNew(db::Database &database, const QString &number)
{
    if (number.isEmpty())
        return true;
    db::Recordset found = database.openRecordset(QStringLiteral("SELECT Indkon FROM swkon WHERE NumZew = ?"),
                                                 db::RecordsetType::ForwardOnly, {number});
    const bool isNew = found.eof();
    found.close();
    return isNew;
}

// ---- The simulation ------------------------------------------------------------------------------

ImportSimulation::ImportSimulation(db::Database database, ImportTable table, QString separator, bool onlyNew)
    : m_database(std::move(database)), m_table(table), m_separator(std::move(separator)),
      m_onlyNew(onlyNew && table == ImportTable::Contractors)
{
    for (const ImportColumn &column : importColumns(table))
        m_lengths << captionLength(column.caption);
}

void ImportSimulation::open(const QString &path)
{
    m_reader.open(path);
}

std::optional<QStringList> ImportSimulation::nextRow()
{
    constexpr int kExternalNumber = 16; // field Q
    while (std::optional<QString> line = m_reader.next()) {
        const QStringList fields = splitImportLine(*line, m_separator);
        if (fields.size() < 2)
            continue;
        if (m_onlyNew && !externalNumberNew(m_database, fields.value(kExternalNumber)))
            continue;
        QStringList cells;
        const qsizetype taken = std::min(fields.size(), m_lengths.size());
        for (qsizetype i = 0; i < taken; ++i)
            cells << importCell(fields.at(i), m_lengths.at(i));
        return cells;
    }
    return std::nullopt;
}

QList<QStringList> simulateImport(db::Database &database, ImportTable table, const QString &path,
                                  const QString &separator, bool onlyNew)
{
    ImportSimulation simulation(database, table, separator, onlyNew);
    simulation.open(path);
    QList<QStringList> rows;
    while (std::optional<QStringList> row = simulation.nextRow())
        rows << *row;
    return rows;
}

// ---- Writing -------------------------------------------------------------------------------------

QString missingImportParameter(ImportTable table, const QVariantList &parameters)
{
    const QList<ImportParameter> &rows = importParameters(table);
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.at(i).missingMessage.isEmpty() && isNone(parameters.value(i)))
            return rows.at(i).missingMessage;
    return {};
}

bool writeImport(db::Database &database, ImportTable table, const QList<QStringList> &rows,
                 const QVariantList &parameters, bool deleteFirst, const QString &userId)
{
    int row = 0;
    try {
        db::Transaction transaction(database);
        if (deleteFirst)
            database.execute(QStringLiteral("DELETE FROM ") + importTableName(table));
        Appender appender(database, table, parameters, userId);
        for (const QStringList &cells : rows) {
            ++row;
            appender.append(cells);
        }
        transaction.commit();
        return true;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("Błąd importu danych, rekord: ") + QString::number(row));
        return false;
    }
}

} // namespace masterdata
