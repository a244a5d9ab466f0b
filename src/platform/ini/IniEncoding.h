#pragma once
// How an INI file's bytes become text and back (internal to the ini layer).
#include <QByteArray>
#include <QString>

#include <optional>

namespace ini::detail {

enum class Codec { Cp1250, Utf8, Utf16Le, Utf16Be };

struct Encoding {
    Codec codec = Codec::Cp1250;
    // The bytes found ahead of the text (a byte-order mark), written back ahead of it.
    QByteArray signature;
};

struct DecodedText {
    Encoding encoding;
    QString text;
};

// Nothing when the file needs a code page this system cannot convert.
std::optional<DecodedText> decode(const QByteArray &bytes);

// A decoder for the file's text as decode() reads it, found by reading the file in pieces (nothing
// of it is kept); `skip` is the number of signature bytes ahead of the text. Nothing when the file
// cannot be read or needs a code page this system lacks.
struct StreamDecoding {
    Codec codec = Codec::Cp1250;
    qsizetype skip = 0;
};
std::optional<StreamDecoding> detectEncoding(const QString &path);
const char *codecName(Codec codec);

// The text in the given encoding; when the encoding cannot hold every character, the encoding
// becomes UTF-8 with a byte-order mark and the text is written so.
QByteArray encode(const QString &text, Encoding &encoding);

} // namespace ini::detail
