// The record formats written as text: separated values, DIF and XML. All UTF-8 with a byte order
// mark (the spreadsheet programs take a file without one for the local code page) and CR LF lines.
#include "platform/numbers/Currency.h"
#include "platform/reporting/Export.h"

#include <QDateTime>
#include <QXmlStreamWriter>

namespace reporting {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kEol[] = "\r\n";

// Goes by the stored type, not the content: a string of digits is no number. A null value of a
// numeric type still counts as one, so the callers test for null themselves.
bool isNumber(const QVariant &value)
{
    // Currency is the program's own type with no constant among Qt's type ids, so it is compared
    // before the switch.
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// A number with "." and no grouping, money without trailing zeros past its cents.
QString plainNumber(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<num::Currency>()) {
        const num::Currency amount = value.value<num::Currency>();
        // The raw amount counts ten-thousandths: 125000 divides by 100 and gives "12.50", while
        // 125050 does not and gives "12.5050".
        return amount.raw() % 100 == 0 ? amount.toString(2, QLatin1Char('.')) : amount.toString(4, QLatin1Char('.'));
    }
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as 0.3.
    // From 1e+15 on, the "g" form switches to an exponent.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString plainDate(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    const QDateTime moment = value.toDateTime();
    const QTime time = moment.time();
    const QString day = moment.date().toString(Qt::ISODate);
    // A moment at midnight is written as a bare day. Otherwise a space stands between day and
    // time, where ISO has a "T".
    return time == QTime(0, 0) ? day : day + QLatin1Char(' ') + time.toString(Qt::ISODate);
}

// Puts the text between delimiters and doubles those inside it, so a reader can tell them from the
// closing one: a"b becomes "a""b". An empty delimiter leaves the text as it is.
QString enclosed(const QString &text, const QString &delimiter)
{
    if (delimiter.isEmpty())
        return text;
    if (!text.contains(delimiter))
        return delimiter + text + delimiter;
    return delimiter + QString(text).replace(delimiter, delimiter + delimiter) + delimiter;
}

// One value of a separated file.
QString separatedValue(const RecordCell &cell, const ExportOptions &options, int format)
{
    const QVariant &value = cell.value;
    if (format == kFormatTabText) // a line of shown texts: nothing in it may break the line or the columns
        return shownText(cell)
            .replace(QLatin1Char('\t'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The character-separated format skips this and writes even numbers as shown, between
    // delimiters. In the other two, numbers and dates go out bare unless the options ask for the
    // report's look; null values and texts fall through to the last line.
    if (format != kFormatCharSeparated && !value.isNull() && value.isValid()) {
        if (isNumber(value) && !options.NumbersAsInReport)
            return plainNumber(value);
        if (isDate(value) && !options.DatesAsInReport)
            return plainDate(value);
    }
    return enclosed(shownText(cell), options.CharStringDelimiter);
}

} // namespace

QByteArray separatedFile(Report &report, const ExportOptions &options)
{
    const int format = options.FormatType;
    // The tab formats ignore the delimiter set in the options.
    const QString separator =
        format == kFormatTsv || format == kFormatTabText ? QStringLiteral("\t") : options.CharFieldDelimiter;
    QString text(1, QChar(0xFEFF)); // the byte order mark, once the text is UTF-8
    // The detail sections come one by one, and each becomes a line as long as its own cells:
    // nothing is padded, and no line of headings is written.
    forEachRecord(report, false, [&](const ExportRecord &record) {
        for (std::size_t i = 0; i < record.cells.size(); ++i) {
            if (i > 0)
                text += separator;
            text += separatedValue(record.cells[i], options, format);
        }
        text += QLatin1String(kEol);
    });
    return text.toUtf8();
}

QByteArray difFile(const std::vector<ExportRecord> &records)
{
    // The header states the table's size before any data, so the widest record must be known
    // first. That is why the records come as a finished list and not one at a time.
    std::size_t columns = 0;
    for (const ExportRecord &record : records)
        columns = std::max(columns, record.cells.size());
    QString text;
    // DIF is made of pairs of lines; a header entry adds a third, an empty quoted string.
    const auto item = [&](const QString &first, const QString &second) {
        text += first + QLatin1String(kEol) + second + QLatin1String(kEol);
    };
    item(QStringLiteral("TABLE"), QStringLiteral("0,1"));
    text += QStringLiteral("\"\"") + QLatin1String(kEol);
    item(QStringLiteral("VECTORS"), QStringLiteral("0,%1").arg(columns));
    text += QStringLiteral("\"\"") + QLatin1String(kEol);
    item(QStringLiteral("TUPLES"), QStringLiteral("0,%1").arg(records.size()));
    text += QStringLiteral("\"\"") + QLatin1String(kEol);
    item(QStringLiteral("DATA"), QStringLiteral("0,0"));
    text += QStringLiteral("\"\"") + QLatin1String(kEol);
    for (const ExportRecord &record : records) {
        // This pair opens a row, so a reader finds where records begin even if their cell counts
        // differ.
        item(QStringLiteral("-1,0"), QStringLiteral("BOT"));
        for (const RecordCell &cell : record.cells) {
            // A number carries its value in the first line and "V" in the second; anything else,
            // dates included, is the shown text in quotes.
            if (isNumber(cell.value) && !cell.value.isNull())
                item(QStringLiteral("0,") + plainNumber(cell.value), QStringLiteral("V"));
            else
                item(QStringLiteral("1,0"), enclosed(shownText(cell), QStringLiteral("\"")));
        }
    }
    item(QStringLiteral("-1,0"), QStringLiteral("EOD"));
    return QByteArray(kBom) + text.toUtf8();
}

QByteArray xmlFile(const std::vector<ExportRecord> &records, const QString &title)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Raport"));
    if (!title.isEmpty())
        xml.writeAttribute(QStringLiteral("tytul"), title);
    for (const ExportRecord &record : records) {
        xml.writeStartElement(QStringLiteral("Rekord"));
        for (const RecordCell &cell : record.cells) {
            xml.writeStartElement(QStringLiteral("Pole"));
            xml.writeAttribute(QStringLiteral("nazwa"), cell.object->Name);
            // The attribute holds the value in a form free of the report's formatting, and the
            // element's text holds what the report shows. Nulls and texts get no attribute. It has
            // to come before writeCharacters, since the writer takes attributes only right after a
            // start tag.
            if (isNumber(cell.value) && !cell.value.isNull())
                xml.writeAttribute(QStringLiteral("wartosc"), plainNumber(cell.value));
            else if (isDate(cell.value) && !cell.value.isNull())
                xml.writeAttribute(QStringLiteral("wartosc"), plainDate(cell.value));
            xml.writeCharacters(shownText(cell));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace reporting
