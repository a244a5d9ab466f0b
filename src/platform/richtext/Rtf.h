#pragma once
// Rich text kept as RTF: footers and templates are stored and loaded in it, and shown and edited in
// a QTextDocument. The reader understands what the program's own rich text holds (groups, the font
// table, code pages with \'xx, \uN with \ucN, bold, italic, underline, strike-out, sizes, alignment,
// \li and \fi indents, paragraphs, line breaks, tabs, and bullets and numbering in the \pn form) and
// passes over the rest (colours, tables, pictures, unknown words and {\*...} destinations).
//
// It is bounded against hostile input: the input's size, the depth of its groups and every escape
// are checked; nothing recurses, every character is looked at once, and a document it cannot read
// stops the reading with a result the caller tests. What was read before the fault stays in the
// document.
//
// The writer writes Windows-1250 RTF (\ansicpg1250): letters of the code page as \'xx, other
// characters as \uN?, font names plain and each ended by ";", sizes in half points, indents in
// twips, bullets in the \pn form. Its output is plain ASCII.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace richtext {

struct Limits {
    qsizetype maxSize = 16 * 1024 * 1024; // characters of RTF text
    int maxDepth = 200;                   // groups open at once
};

enum class ReadStatus {
    Ok,
    NotRtf,        // does not begin with "{\rtf"
    TooLarge,      // longer than the limit: nothing read
    TooDeep,       // more groups open at once than the limit
    Unbalanced,    // ends with groups still open
    BadBinary,     // \binN with N negative or past the end of the data
    BadEscape,     // \' without two hex digits, or "\" at the very end
    BadUnicode,    // \uN outside -32768..65535
    BadControlWord // a control word or its number too long for any real document
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    qsizetype position = 0; // where the reading stopped, in characters of the input
    bool ok() const { return status == ReadStatus::Ok; }
    // A short English description for logs.
    QString describe() const;
};

// Clears the document and reads the RTF into it. Bytes of the input above 127 are characters of
// the document's code page; characters of the text overload above 127 are themselves (RTF kept in
// a text field whose bytes were already turned into characters).
ReadResult readRtf(const QByteArray &rtf, QTextDocument &document, const Limits &limits = {});
ReadResult readRtf(const QString &rtf, QTextDocument &document, const Limits &limits = {});

// True when the text begins, after white space, as an RTF document does.
bool looksLikeRtf(const QString &text);

// The document as RTF.
QByteArray writeRtf(const QTextDocument &document);
// The same as text, as a text field keeps it.
QString writeRtfText(const QTextDocument &document);

} // namespace richtext
