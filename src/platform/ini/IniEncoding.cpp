#include "platform/ini/IniEncoding.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ini::detail {

namespace {

const char *const Cp1250Name = "windows-1250";
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

bool isAscii(const QByteArray &bytes)
{
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

std::optional<QString> decodeStrictly(QStringDecoder decoder, const QByteArray &bytes)
{
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    return decodeStrictly(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless), bytes);
}

// Every byte has a character in Windows-1250 (the unassigned ones their C1 control), so this fails
// only without the code page, and unchanged lines are written back byte for byte.
std::optional<QString> decodeCp1250(const QByteArray &bytes)
{
    return decodeStrictly(QStringDecoder(Cp1250Name, QStringDecoder::Flag::Stateless), bytes);
}

// A UTF-16 file cut at an odd byte still reads; the broken character becomes a replacement mark.
QString decodeUtf16(QStringDecoder::Encoding codec, const QByteArray &bytes)
{
    return QStringDecoder(codec, QStringDecoder::Flag::Stateless).decode(bytes);
}

std::optional<DecodedText> asCp1250(const QByteArray &signature, const QByteArray &bytes)
{
    if (std::optional<QString> text = decodeCp1250(bytes))
        return DecodedText{{Codec::Cp1250, signature}, *text};
    return std::nullopt;
}

} // namespace

const char *codecName(Codec codec)
{
    switch (codec) {
    case Codec::Utf8:
        return "UTF-8";
    case Codec::Utf16Le:
        return "UTF-16LE";
    case Codec::Utf16Be:
        return "UTF-16BE";
    case Codec::Cp1250:
        break;
    }
    return Cp1250Name;
}

std::optional<StreamDecoding> detectEncoding(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.peek(3);
    if (head.startsWith(Utf16LeBom))
        return StreamDecoding{Codec::Utf16Le, 2};
    if (head.startsWith(Utf16BeBom))
        return StreamDecoding{Codec::Utf16Be, 2};
    const qsizetype skip = head.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    file.seek(skip);
    // Valid UTF-8 throughout is UTF-8 (plain ASCII reads the same either way); anything else is
    // the code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!file.atEnd()) {
        const QByteArray piece = file.read(1 << 16);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            return std::nullopt;
        // The decoded text must be taken: the conversion runs only when its result is read.
        const QString decoded = utf8.decode(piece);
        if (utf8.hasError())
            break;
    }
    if (!utf8.hasError())
        return StreamDecoding{Codec::Utf8, skip};
    if (!QStringDecoder(Cp1250Name).isValid())
        return std::nullopt;
    return StreamDecoding{Codec::Cp1250, skip};
}

std::optional<DecodedText> decode(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf16LeBom))
        return DecodedText{{Codec::Utf16Le, Utf16LeBom}, decodeUtf16(QStringDecoder::Utf16LE, bytes.mid(2))};
    if (bytes.startsWith(Utf16BeBom))
        return DecodedText{{Codec::Utf16Be, Utf16BeBom}, decodeUtf16(QStringDecoder::Utf16BE, bytes.mid(2))};
    if (bytes.startsWith(Utf8Bom)) {
        const QByteArray rest = bytes.mid(Utf8Bom.size());
        if (std::optional<QString> text = decodeUtf8(rest))
            return DecodedText{{Codec::Utf8, Utf8Bom}, *text};
        // A mark in front of text that is not UTF-8 after all: the text is the code page's, and the
        // mark stays where it was.
        return asCp1250(Utf8Bom, rest);
    }
    // Plain ASCII reads the same either way; it stays in the code page, so that Polish letters
    // written into it later keep the file readable to older tools.
    if (!isAscii(bytes)) {
        if (std::optional<QString> text = decodeUtf8(bytes))
            return DecodedText{{Codec::Utf8, {}}, *text};
    }
    return asCp1250({}, bytes);
}

QByteArray encode(const QString &text, Encoding &encoding)
{
    switch (encoding.codec) {
    case Codec::Cp1250: {
        QStringEncoder encoder(Cp1250Name, QStringEncoder::Flag::Stateless);
        if (encoder.isValid()) {
            QByteArray bytes = encoder.encode(text);
            if (!encoder.hasError())
                return encoding.signature + bytes;
        }
        encoding = {Codec::Utf8, Utf8Bom};
        return encode(text, encoding);
    }
    case Codec::Utf8:
        return encoding.signature + QStringEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless).encode(text);
    case Codec::Utf16Le:
        return encoding.signature +
               QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless).encode(text);
    case Codec::Utf16Be:
        return encoding.signature +
               QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::Stateless).encode(text);
    }
    return {};
}

} // namespace ini::detail
