#include "platform/ini/Ini.h"

#include "platform/ini/IniEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <utility>

#include <optional>

namespace ini {

namespace {

using detail::Encoding;

// Far beyond any file of texts or log the program keeps; a larger one is not read at all, so a
// stray huge file cannot exhaust memory, and it is never rewritten.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

const QString CrLf = QStringLiteral("\r\n");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString trimTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool isQuoted(const QString &text)
{
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

QString unquote(const QString &value)
{
    return isQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

// A buffer of bufferSize characters holds the terminator too; a surrogate pair is never split.
QString cutToBuffer(const QString &text, int bufferSize)
{
    if (bufferSize < 0 || text.size() < bufferSize)
        return text;
    qsizetype keep = qMax(bufferSize - 1, 0);
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Line {
    QString text;
    QString end; // "\r\n", "\n", "\r", or empty on a last line without one
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;
    QString value; // keys only: trimmed, quotes removed
};

ParsedLine parseLine(const QString &text)
{
    const QString line = trimBlanks(text);
    if (line.isEmpty() || line.front() == u';')
        return {};
    if (line.front() == u'[') {
        const qsizetype close = line.indexOf(u']');
        if (close < 0)
            return {};
        return {LineKind::Section, trimBlanks(QStringView(line).sliced(1, close - 1)), {}};
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    const QString name = trimBlanks(QStringView(line).first(equals));
    if (name.isEmpty())
        return {};
    return {LineKind::Key, name, unquote(trimBlanks(QStringView(line).sliced(equals + 1)))};
}

QList<Line> splitLines(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype endLength = (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        lines.append({text.mid(start, i - start), text.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < text.size())
        lines.append({text.mid(start), {}});
    return lines;
}

// A file as lines, each kept exactly as read so that a write changes only the lines it must.
struct Document {
    Encoding encoding;
    QList<Line> lines;

    // The line end new lines get: the file's first, or CR LF in a file without one.
    QString lineEnd() const
    {
        for (const Line &line : lines) {
            if (!line.end.isEmpty())
                return line.end;
        }
        return CrLf;
    }

    QString text() const
    {
        QString result;
        for (const Line &line : lines)
            result += line.text + line.end;
        return result;
    }
};

// The lines [header + 1, end) of the first section of the name; header is -1 when there is none.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const Document &document, const QString &section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < document.lines.size(); ++i) {
        const ParsedLine parsed = parseLine(document.lines[i].text);
        if (parsed.kind != LineKind::Section)
            continue;
        if (span.header >= 0)
            return {span.header, i};
        if (sameName(parsed.name, section))
            span.header = i;
    }
    if (span.header >= 0)
        span.end = document.lines.size();
    return span;
}

// The first line of the key in the span, or -1.
qsizetype findKey(const Document &document, SectionSpan span, const QString &key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const ParsedLine parsed = parseLine(document.lines[i].text);
        if (parsed.kind == LineKind::Key && sameName(parsed.name, key))
            return i;
    }
    return -1;
}

enum class LoadError { Missing, Unreadable };

struct Loaded {
    std::optional<Document> document;
    LoadError error = LoadError::Missing;
};

Loaded load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {std::nullopt, LoadError::Missing};
    if (file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return {std::nullopt, LoadError::Unreadable};
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxFileSize)
        return {std::nullopt, LoadError::Unreadable};
    std::optional<detail::DecodedText> decoded = detail::decode(bytes);
    if (!decoded)
        return {std::nullopt, LoadError::Unreadable};
    return {Document{decoded->encoding, splitLines(decoded->text)}, LoadError::Missing};
}

std::optional<Document> read(const QString &path)
{
    return load(path).document;
}

bool save(const QString &path, Document &document)
{
    const QByteArray bytes = detail::encode(document.text(), document.encoding);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// Replacing the file would succeed in a writable folder even when the file itself is read-only, so
// it is asked first. A file without any write permission bit counts as read-only even to a user who
// could write it anyway (the "user" permission says what this user may do, so it is not asked).
bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    constexpr QFile::Permissions anyWriteBit = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWriteBit);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool isWritableSection(const QString &section)
{
    return !section.isEmpty() && !section.contains(u']') && !hasLineBreak(section);
}

bool isWritableKey(const QString &key)
{
    return !key.isEmpty() && !key.contains(u'=') && !hasLineBreak(key) && key.front() != u';' && key.front() != u'[';
}

// The value as one line that reads back as the same text.
QString valueText(const QString &value)
{
    QString text = value;
    text.replace(CrLf, QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    const bool blankEnds = !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
    if (blankEnds || isQuoted(text))
        return u'"' + text + u'"';
    return text;
}

// Ends the last line, so that a line can follow it.
void endLastLine(Document &document)
{
    if (!document.lines.isEmpty() && document.lines.back().end.isEmpty())
        document.lines.back().end = document.lineEnd();
}

void appendSection(Document &document, const QString &section, const QString &keyLine)
{
    const QString end = document.lineEnd();
    endLastLine(document);
    if (!document.lines.isEmpty() && !trimBlanks(document.lines.back().text).isEmpty())
        document.lines.append({QString(), end});
    document.lines.append({u'[' + section + u']', end});
    document.lines.append({keyLine, end});
}

// After the section's last key, or right below its header when it has none.
void insertKey(Document &document, SectionSpan span, const QString &keyLine)
{
    qsizetype after = span.header;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        if (parseLine(document.lines[i].text).kind == LineKind::Key)
            after = i;
    }
    const QString end = document.lineEnd();
    if (after == document.lines.size() - 1)
        endLastLine(document);
    document.lines.insert(after + 1, {keyLine, end});
}

void setValue(Document &document, const QString &section, const QString &key, const QString &value)
{
    const SectionSpan span = findSection(document, section);
    if (span.header < 0) {
        appendSection(document, section, key + u'=' + valueText(value));
        return;
    }
    const qsizetype line = findKey(document, span, key);
    if (line < 0) {
        insertKey(document, span, key + u'=' + valueText(value));
        return;
    }
    // The key keeps the spelling the file gave it.
    document.lines[line].text = parseLine(document.lines[line].text).name + u'=' + valueText(value);
}

void appendOnce(QStringList &names, const QString &name)
{
    if (!names.contains(name, Qt::CaseInsensitive))
        names.append(name);
}

} // namespace

namespace {

// A line as a bounded read keeps it: at most a number of characters of its beginning, and whether
// it went on (with its last character that is not a blank, which tells whether a value cut short
// was quoted).
struct HeadLine {
    QString head;
    bool cut = false;
    QChar lastNonBlank;
};

// Reads the file line by line, a piece at a time, keeping at most `keep` characters of each line,
// and hands every line to `visit` until it answers false. False when the file is missing,
// unreadable or too large to be an INI file.
bool scanLines(const QString &path, qsizetype keep, const std::function<bool(const HeadLine &)> &visit)
{
    QFile file(path);
    if (!file.exists() || file.size() > MaxFileSize)
        return false;
    const std::optional<detail::StreamDecoding> decoding = detail::detectEncoding(path);
    if (!decoding || !file.open(QIODevice::ReadOnly) || !file.seek(decoding->skip))
        return false;
    QStringDecoder decoder(detail::codecName(decoding->codec));
    HeadLine line;
    bool afterCr = false;
    const auto take = [&](QStringView part) {
        for (qsizetype end = part.size(); end > 0; --end)
            if (!isBlank(part[end - 1])) {
                line.lastNonBlank = part[end - 1];
                break;
            }
        const qsizetype room = keep - line.head.size();
        line.head += part.first(std::min(room, part.size()));
        line.cut = line.cut || part.size() > room;
    };
    while (!file.atEnd()) {
        const QByteArray bytes = file.read(1 << 16);
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        const QString piece = decoder.decode(bytes);
        for (qsizetype i = 0; i < piece.size();) {
            if (std::exchange(afterCr, false) && piece[i] == u'\n') {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < piece.size() && piece[end] != u'\r' && piece[end] != u'\n')
                ++end;
            take(QStringView(piece).sliced(i, end - i));
            if (end == piece.size())
                break;
            afterCr = piece[end] == u'\r';
            if (!visit(line))
                return true;
            line = HeadLine{};
            i = end + 1;
        }
    }
    if (!line.head.isEmpty())
        visit(line);
    return true;
}

// What a bounded read takes from a line (as parseLine does with a whole one).
ParsedLine parseHead(const HeadLine &line)
{
    if (!line.cut)
        return parseLine(line.head);
    ParsedLine parsed = parseLine(line.head);
    if (parsed.kind != LineKind::Key)
        return parsed;
    // The value went on past what was kept: its closing quote, if any, is the line's last character.
    const QString value = trimBlanks(QStringView(line.head).sliced(line.head.indexOf(u'=') + 1));
    parsed.value =
        !value.isEmpty() && isQuote(value.front()) && line.lastNonBlank == value.front() ? value.mid(1) : value;
    return parsed;
}

// The first section of the name, line by line: each of its keys (first occurrence) to `key`, until it
// answers false. False when the file cannot be read.
bool scanSection(const QString &file, const QString &section, int bufferSize,
                 const std::function<bool(const QString &name, const QString &value)> &key)
{
    // What a buffer keeps of a value, and room for the name and blanks before it.
    const qsizetype keep = qsizetype(bufferSize) + 4096;
    bool inSection = false;
    QStringList seen;
    return scanLines(file, keep, [&](const HeadLine &line) {
        const ParsedLine parsed = parseHead(line);
        if (parsed.kind == LineKind::Section) {
            if (inSection)
                return false;
            inSection = sameName(parsed.name, section);
            return true;
        }
        if (!inSection || parsed.kind != LineKind::Key)
            return true;
        for (const QString &name : seen)
            if (sameName(name, parsed.name))
                return true;
        seen << parsed.name;
        return key(parsed.name, cutToBuffer(parsed.value, bufferSize));
    });
}

} // namespace

QHash<QString, QString> readSection(const QString &file, const QString &section, int bufferSize)
{
    QHash<QString, QString> values;
    const QString sectionName = trimBlanks(section);
    if (sectionName.isEmpty() || bufferSize < 0)
        return values;
    scanSection(file, sectionName, bufferSize, [&](const QString &name, const QString &value) {
        values.insert(name.toLower(), value);
        return true;
    });
    return values;
}

QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferSize)
{
    if (bufferSize >= 0) {
        // Bounded: no more of the file is held than the value keeps.
        const QString sectionName = trimBlanks(section);
        const QString keyName = trimBlanks(key);
        const QString fallback = cutToBuffer(trimTrailingBlanks(defaultValue), bufferSize);
        if (sectionName.isEmpty() || keyName.isEmpty())
            return fallback;
        std::optional<QString> found;
        scanSection(file, sectionName, bufferSize, [&](const QString &name, const QString &value) {
            if (!sameName(name, keyName))
                return true;
            found = value;
            return false;
        });
        return found.value_or(fallback);
    }

    const QString fallback = cutToBuffer(trimTrailingBlanks(defaultValue), bufferSize);
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return fallback;
    const std::optional<Document> document = read(file);
    if (!document)
        return fallback;
    const SectionSpan span = findSection(*document, sectionName);
    if (span.header < 0)
        return fallback;
    const qsizetype line = findKey(*document, span, keyName);
    if (line < 0)
        return fallback;
    return cutToBuffer(parseLine(document->lines[line].text).value, bufferSize);
}

bool writeString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (!isWritableSection(sectionName) || !isWritableKey(keyName))
        return false;
    Loaded loaded = load(file);
    if (!loaded.document && loaded.error == LoadError::Unreadable)
        return false;
    if (loaded.document && isReadOnly(file))
        return false;
    Document document = loaded.document.value_or(Document{});
    setValue(document, sectionName, keyName, value);
    return save(file, document);
}

QStringList sectionNames(const QString &file)
{
    QStringList names;
    const std::optional<Document> document = read(file);
    if (!document)
        return names;
    for (const Line &line : document->lines) {
        const ParsedLine parsed = parseLine(line.text);
        if (parsed.kind == LineKind::Section && !parsed.name.isEmpty())
            appendOnce(names, parsed.name);
    }
    return names;
}

QStringList keyNames(const QString &file, const QString &section)
{
    QStringList names;
    const std::optional<Document> document = read(file);
    if (!document)
        return names;
    const SectionSpan span = findSection(*document, trimBlanks(section));
    for (qsizetype i = span.header + 1; span.header >= 0 && i < span.end; ++i) {
        const ParsedLine parsed = parseLine(document->lines[i].text);
        if (parsed.kind == LineKind::Key)
            appendOnce(names, parsed.name);
    }
    return names;
}

} // namespace ini
