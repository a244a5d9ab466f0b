/*
 * Imports contractors or products from a delimited Windows-1250 text file in two stages.
 * ImportSimulation pulls lines from ImportLineReader, splits them, trims each field to its
 * column's length and refuses cells that cannot be stored, without writing anything. writeImport
 * then takes the resulting rows and appends them through Appender inside one transaction. The
 * column and parameter lists steer both stages: a column's position is its place in the line, and
 * its caption carries the length in brackets and a star when data is required.
 */
#include "masterdata/TextImport.h"

#include "framework/RecordHelpers.h"
#include "framework/RowWriter.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/db/Transaction.h"
#include "shell/ErrorReport.h"

#include <QDateTime>
#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

namespace masterdata {

namespace {

constexpr qint64 kBlock = 64 * 1024;
const char kCodePage[] = "windows-1250";
// Counted from 0, so A is 0 and Q is 16. It has to follow the NumZew entry if the contractor
// columns are ever reordered.
constexpr int kExternalNumberCell = 16; // field Q of a contractor line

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

// The name brings its own trailing space, since the text after it starts directly with "i". An
// empty name therefore still reads correctly, as the contractor group uses it.
QString missingParameterText(const char *name)
{
    return QStringLiteral("Ustaw parametry importu ") + QString::fromUtf8(name) +
           QStringLiteral("i spróbuj ponownie. Jeżeli pole jest puste zdefiniuj parametry w odpowiednim słowniku.");
}

ImportParameter parameter(const char *caption, const char *key, const char *secondName, const char *dataType,
                          const char *listSource, const char *nullEntry, const char *field, QString missing)
{
    return {QString::fromUtf8(caption),      QString::fromLatin1(key),
            QString::fromLatin1(secondName), QString::fromLatin1(dataType),
            QString::fromUtf8(listSource),   QString::fromUtf8(nullEntry),
            QString::fromLatin1(field),      std::move(missing)};
}

// The cells the file format marks with a star, which must hold data whatever the table itself
// allows; one is refused by the table check's own words under the column's name ("A.Nazwa
// kontrahenta* [255]" is "Nazwa kontrahenta").
struct StarredCheck {
    QList<int> cells; // the file's cells checked, in the check's order
    framework::RowCheck check;
};

// Works on a copy of the table's definition that holds just the starred fields, each made required
// and given its caption as the refusal text. The stricter rules thus apply to the import alone and
// the real definition is untouched.
StarredCheck starredCheck(const db::TableDef &table, const QList<ImportColumn> &columns)
{
    db::TableDef starred = table;
    starred.fields.clear();
    QList<int> cells;
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) {
        const ImportColumn &column = columns.at(i);
        const qsizetype star = column.caption.indexOf(QLatin1Char('*'));
        if (star < 0)
            continue;
        // The field is taken by value, so the changes below do not reach the caller's table. Names
        // are compared without regard to case, as the import list and the database may spell them
        // differently.
        for (db::FieldDef field : table.fields)
            if (field.name.compare(column.field, Qt::CaseInsensitive) == 0) {
                field.required = true;
                field.allowZeroLength = false;
                field.validationText = column.caption.left(star).section(QLatin1Char('.'), 1).trimmed();
                starred.fields.push_back(field);
                // Cell index and field name are added together, so the value at position k of the
                // check belongs to the name at position k. append relies on this pairing.
                cells << i;
                names << field.name;
            }
    }
    return {cells, framework::RowCheck(starred, names)};
}

bool isNone(const QVariant &value)
{
    return framework::TextToRst(value).isNull();
}

// A number into a field of whole numbers: rounded as the engine rounds, to the even neighbour.
QVariant wholeNumber(double number)
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, where std::round would give
    // 3 and 4.
    return QVariant(qlonglong(std::nearbyint(number)));
}

// The rows of one import as new records of its table: every column the import writes, the file's
// first, then the parameters, the active flag, the payment term of a contractor, the saving user
// and the moment. A price that is not above 0 is not written (the table's default stays). The
// check's message refusing a row is added to `refusals`, to be told once the import's transaction
// has ended.
class Appender {
public:
    Appender(db::Database &database, ImportTable table, const QVariantList &parameters, const QString &userId,
             QStringList &refusals)
        : m_writer(database, importTableName(table)), m_columns(importColumns(table)), m_row(m_writer.newRow()),
          m_starred(starredCheck(database.tableDef(importTableName(table)), m_columns)), m_refusals(refusals)
    {
        // Column positions are looked up once here, so that append can set values by index for
        // every row.
        for (const ImportColumn &column : m_columns)
            m_cells << m_writer.column(column.field);
        const QList<ImportParameter> &rows = importParameters(table);
        // Parameters are matched to their fields by position alone, so the caller's list must
        // follow the order of importParameters. A list that is too short gives invalid values, not
        // a crash.
        for (int i = 0; i < rows.size(); ++i)
            m_row.setValue(rows.at(i).field, framework::TextToRst(parameters.value(i)));
        m_row.setValue(QStringLiteral("Aktywny"), true);
        if (table == ImportTable::Contractors)
            m_row.setValue(QStringLiteral("TerPlat"), QStringLiteral("[data]"));
        m_row.setValue(QStringLiteral("Indoso"), framework::TextToRst(userId));
        // Set once on the shared row, so all records of one import carry the same moment.
        m_row.setValue(QStringLiteral("Datazap"), QDateTime::currentDateTime());
    }

    // False when the check refused the row.
    bool append(const QStringList &cells)
    {
        QVariantList starred;
        // value() gives an empty string for a line with fewer cells, which lets the check refuse a
        // starred column the line does not reach.
        for (const int cell : m_starred.cells)
            starred << cells.value(cell);
        if (const QString refused = m_starred.check.refusal(starred); !refused.isEmpty()) {
            m_refusals << refused;
            return false;
        }
        // Each line starts from a fresh copy of the shared values. Reusing one row would let a
        // price left unwritten in this line keep the amount of the line before.
        framework::RowWriter::Row row = m_row;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString cell = cells.value(i);
            switch (m_columns.at(i).conversion) {
            case CellConversion::Text:
                row.setValue(m_cells.at(i), cell);
                break;
            case CellConversion::Number:
                row.setValue(m_cells.at(i), wholeNumber(importNumber(cell)));
                break;
            case CellConversion::Price:
                if (const num::Currency amount = importPrice(cell); amount > num::Currency())
                    row.setValue(m_cells.at(i), QVariant::fromValue(amount));
                break;
            }
        }
        // The starred check covers only the marked columns; insert may still refuse the row under
        // the table's own rules, and its words are collected in the same way.
        if (m_writer.insert(row))
            return true;
        m_refusals << m_writer.refusal();
        return false;
    }

private:
    // Members are initialised in this order, whatever the constructor's list says. m_row is made
    // by m_writer and m_starred reads m_columns, so those two must stay declared before them.
    framework::RowWriter m_writer;
    // Refers to the static list inside importColumns, which outlives any Appender.
    const QList<ImportColumn> &m_columns;
    QList<int> m_cells;              // the column of each cell
    framework::RowWriter::Row m_row; // the values every row shares
    StarredCheck m_starred;
    QStringList &m_refusals;
};

} // namespace

QString importTableName(ImportTable table)
{
    return table == ImportTable::Contractors ? QStringLiteral("swkon") : QStringLiteral("swpro");
}

// The list is the file format itself. Moving an entry changes which field of a line it receives,
// and the number in brackets is the length nextRow cuts the field to, so the captions are more
// than display text.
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

// The last argument decides whether a parameter is compulsory: with a message,
// missingImportParameter insists on a value; with an empty one, the parameter may be left unset.
// For contractors only the group is compulsory, for products all three.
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
    // Clears the buffer and position left from an earlier file, so one reader can be opened again
    // and again.
    close();
    // Windows-1250 is not one of the encodings built into Qt's converters, so its presence depends
    // on the platform and on how Qt was built.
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
    m_line.clear();
    m_pos = 0;
    m_atEnd = false;
}

void ImportLineReader::fill()
{
    // Drops the bytes already handed out and keeps the unfinished line, to which the new block is
    // joined. A line may thus span any number of blocks.
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const QByteArray block = m_file.read(kBlock);
    // An empty block means either the end or a failed read. The error is tested first, because
    // otherwise a failure would pass for the end of the file and cut the import short.
    if (block.isEmpty() && m_file.error() != QFileDevice::NoError)
        throw ImportFileError(m_file.errorString().toStdString());
    if (block.isEmpty())
        m_atEnd = true;
    m_buffer += block;
}

// Returns the next line without its ending, reading further blocks as needed, and nothing at the
// end or when no file is open. A line ends at CR or CR LF: "ab", CR, LF, "cd" gives "ab" and then
// "cd". An LF with no CR before it does not end a line and stays in the text.
std::optional<QString> ImportLineReader::next()
{
    if (!m_file.isOpen())
        return std::nullopt;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', m_pos);
        // A CR at the end of the block may be the first half of a CR LF.
        if (cr >= 0 && (cr + 1 < m_buffer.size() || m_atEnd)) {
            // The undecoded bytes are kept beside the decoded text, because checkCells has to look
            // at the line as the file holds it.
            m_line = m_buffer.sliced(m_pos, cr - m_pos);
            const QString line = m_decoder.decode(m_line);
            m_pos = cr + 1;
            if (m_pos < m_buffer.size() && m_buffer.at(m_pos) == '\n')
                ++m_pos;
            return line;
        }
        if (m_atEnd) {
            // A file that ends with CR LF yields no extra empty line, while a last line without
            // any ending is still returned.
            if (m_pos >= m_buffer.size())
                return std::nullopt;
            m_line = m_buffer.sliced(m_pos);
            const QString line = m_decoder.decode(m_line);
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
    // Empty parts are kept because a cell is known by its position: with ";" the line "a;;c" must
    // give three fields, or "c" would land in the second column.
    return line.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// The number between the brackets: "C.Symbol [10]" gives 10. Without a proper pair of brackets the
// result is 0, and importCell would then cut every value of that column to nothing.
int captionLength(const QString &caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('['));
    const qsizetype close = caption.indexOf(QLatin1Char(']'));
    if (open < 0 || close < open)
        return 0;
    return int(db::sqlfunctions::leadingNumber(QStringView(caption).sliced(open + 1, close - open - 1)));
}

QString importCell(const QString &field, int length)
{
    // The order of steps matters. The opening quote goes first so that it does not count towards
    // the length; the closing one is removed only if it survives the cut. With length 5, a quoted
    // ABCDE first loses its opening quote, then the cut takes the closing one, and ABCDE remains
    // whole.
    QString cell = field.startsWith(QLatin1Char('"')) ? field.mid(1) : field;
    cell.truncate(length);
    if (cell.endsWith(QLatin1Char('"')))
        cell.chop(1);
    return cell;
}

double importNumber(const QString &cell)
{
    return db::sqlfunctions::leadingNumber(cell);
}

num::Currency importPrice(const QString &cell)
{
    // A decimal comma is turned into a point before the number is read, so "12,50" gives 12.5. The
    // amount is then rounded to four decimals, and one too large for Currency ends in an exception
    // that cellProblem turns into a message.
    const double number = importNumber(QString(cell).replace(QLatin1Char(','), QLatin1Char('.')));
    return num::Currency::fromDouble(db::sqlfunctions::roundDecimal(number, 4, db::sqlfunctions::Tie::ToEven));
}

bool externalNumberNew(db::Database &database, const QString &number)
{
    // A contractor without an external number cannot be matched to anyone, so it counts as new and
    // is not passed over.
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
    // One length for each column, in column order. nextRow also uses the size of this list as the
    // highest number of fields it takes from a line.
    for (const ImportColumn &column : importColumns(table))
        m_lengths << captionLength(column.caption);
    QStringEncoder encoder(kCodePage, QStringEncoder::Flag::Stateless);
    // The separator in the file's own bytes, so that splitRaw cuts the raw line at the places
    // where splitImportLine cuts the decoded one. Only then do field numbers agree between the
    // two.
    m_rawSeparator = encoder.encode(m_separator);
    if (encoder.hasError())
        m_rawSeparator.clear(); // no line holds it: every line is one field
}

namespace {

// The bytes that name no character in Windows-1250; a decoder drops them without a word.
bool undefinedIn1250(unsigned char byte)
{
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// Why the field (its bytes as the file holds them, its cell as treated) cannot be taken; empty when
// it can.
QString cellProblem(const QByteArray &raw, const QString &cell, CellConversion conversion)
{
    // The whole raw field is examined, the part beyond the column's length included, so a bad byte
    // in text that would be cut off still stops the import.
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return QStringLiteral("Pole zawiera znak o kodzie 0, którego nie można zapisać w bazie.");
        if (undefinedIn1250(byte))
            return QStringLiteral("Pole zawiera bajt o kodzie %1, który w stronie kodowej Windows-1250 nie oznacza "
                                  "żadnego znaku.")
                .arg(byte);
    }
    if (conversion == CellConversion::Price) {
        // Called only to see whether it throws; the amount is worked out again when the row is
        // written.
        try {
            importPrice(cell);
        } catch (const std::exception &) {
            return QStringLiteral("Cena przekracza największą kwotę, jaką program może zapisać.");
        }
    }
    return {};
}

QList<QByteArray> splitRaw(const QByteArray &line, const QByteArray &separator)
{
    QList<QByteArray> fields;
    // An empty separator would be found at the same place again and again and the loop below would
    // not end.
    if (separator.isEmpty())
        return {line};
    qsizetype from = 0;
    for (qsizetype at; (at = line.indexOf(separator, from)) >= 0; from = at + separator.size())
        fields << line.sliced(from, at - from);
    // The rest after the last separator is added even when empty, so n separators give n + 1
    // fields, as splitting the text with empty parts kept does. "a;b;" gives "a", "b" and "".
    fields << line.sliced(from);
    return fields;
}

} // namespace

void ImportSimulation::checkCells(const QStringList &cells) const
{
    const QList<ImportColumn> &columns = importColumns(m_table);
    // Belongs to the line read last, so this check must run before the reader moves on.
    const QList<QByteArray> raw = splitRaw(m_reader.lastLine(), m_rawSeparator);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // value() yields empty bytes where the raw line has fewer fields than there are cells. The
        // columns can be indexed directly, since nextRow makes no more cells than there are
        // columns.
        const QString problem = cellProblem(raw.value(i), cells.at(i), columns.at(i).conversion);
        if (problem.isEmpty())
            continue;
        // "D.Cena zakupu netto [15]" is shown as "D.Cena zakupu netto"; the letter stays, which
        // helps the user find the field in the file.
        const QString column = columns.at(i).caption.section(QLatin1Char('['), 0, 0).trimmed();
        const QString text = QStringLiteral("Błąd wczytywania danych komórki. Wiersz pliku: ") +
                             QString::number(m_lineNumber) + QStringLiteral(", kolumna: ") + column +
                             QStringLiteral(". ") + problem +
                             QStringLiteral(" Popraw plik importu i spróbuj ponownie.");
        throw ImportCellError(text.toStdString());
    }
}

void ImportSimulation::open(const QString &path)
{
    m_lineNumber = 0;
    m_reader.open(path);
}

// Gives the next line worth importing as trimmed cells, or nothing at the end of the file. Lines
// may be passed over silently; a cell that cannot be stored throws and so ends the reading.
std::optional<QStringList> ImportSimulation::nextRow()
{
    while (std::optional<QString> line = m_reader.next()) {
        // Counted before any line is passed over, so the number in an error message is the line's
        // place in the file and not among the accepted rows.
        ++m_lineNumber;
        const QStringList fields = splitImportLine(*line, m_separator);
        // A line without the separator, a blank one included, is not data and is passed over.
        if (fields.size() < 2)
            continue;
        if (m_onlyNew && !externalNumberNew(m_database, fields.value(kExternalNumberCell)))
            continue;
        QStringList cells;
        // Fields beyond the last column are ignored, and a short line gives a short list. Code
        // that takes these rows must therefore read cells with value() and not assume a full set.
        const qsizetype taken = std::min(fields.size(), m_lengths.size());
        for (qsizetype i = 0; i < taken; ++i)
            cells << importCell(fields.at(i), m_lengths.at(i));
        // Done last, so a bad byte in a line that was passed over does not stop the import.
        checkCells(cells);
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
    // Reports the first compulsory parameter without a value, in the order of the list; one beyond
    // the end of the given list counts as unset.
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.at(i).missingMessage.isEmpty() && isNone(parameters.value(i)))
            return rows.at(i).missingMessage;
    return {};
}

ImportWritten writeImport(db::Database &database, ImportTable table, const QList<QStringList> &rows,
                          const QVariantList &parameters, bool deleteFirst, const QString &userId, bool onlyNew)
{
    // Declared outside the try, as are the refusals, because the catch block still needs them. The
    // row number stays 0 when the failure comes before the first row, for instance while deleting
    // the old records.
    int row = 0;
    ImportWritten written;
    QStringList refusals;
    const auto tellRefusals = [&refusals] {
        for (const QString &refusal : refusals)
            framework::tellRefusal(refusal);
    };
    const bool checkNumbers = onlyNew && table == ImportTable::Contractors;
    try {
        {
            // The inner block ends the transaction before any message appears, so no lock waits
            // for the user to answer. On an exception the same holds, as leaving the block
            // destroys the transaction before the catch begins.
            db::Transaction transaction(database);
            // Part of the same transaction, so a failure in a later row leaves the old records in
            // place.
            if (deleteFirst)
                database.execute(QStringLiteral("DELETE FROM ") + importTableName(table));
            Appender appender(database, table, parameters, userId, refusals);
            for (const QStringList &cells : rows) {
                // Raised before the row is examined, so the error report names the row that
                // failed. It counts the rows given here and not the lines of the file.
                ++row;
                // Looked up anew for each row, so it also sees the rows this import has just
                // added: of two rows with the same number, the second is passed over once the
                // first is in. After deleteFirst only such rows can match.
                if (checkNumbers && !externalNumberNew(database, cells.value(kExternalNumberCell))) {
                    ++written.passedOver;
                    continue;
                }
                // The result is not needed: a refused row does not stop the others, and its reason
                // waits in refusals until the transaction has ended.
                appender.append(cells);
            }
            transaction.commit();
        }
        tellRefusals();
        written.committed = true;
        return written;
    } catch (...) {
        // The refusals collected so far are told first, then the error that stopped the import.
        tellRefusals();
        shell::ErrorReport(QStringLiteral("Błąd importu danych, rekord: ") + QString::number(row));
        // A fresh result, so the count of passed-over rows from the failed attempt does not reach
        // the caller.
        return {};
    }
}

QString importDoneText(const ImportWritten &written)
{
    const QString done = QStringLiteral("Dane zostały poprawnie zaimportowane.");
    // The extra sentence appears only when rows were passed over. Refused rows are not counted
    // here, since the user has been told of each one.
    if (written.passedOver == 0)
        return done;
    return done + QStringLiteral(" Liczba pominiętych wierszy: ") + QString::number(written.passedOver) +
           QStringLiteral(" (kontrahenci o ich numerach zewnętrznych są już w słowniku).");
}

} // namespace masterdata
