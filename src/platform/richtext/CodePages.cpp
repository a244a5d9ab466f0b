#include "platform/richtext/CodePages.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace richtext::detail {

namespace {

// The pages documents are written in; any other number reads as Windows-1252, so a document naming
// many odd pages never makes the system look up a converter for each.
bool isKnown(int number)
{
    static const int known[] = {437,  708,  720,  737,  775,  850,  852,  855,  857,  860,  861,
                                862,  863,  864,  865,  866,  869,  874,  932,  936,  949,  950,
                                1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361, 10000};
    return std::find(std::begin(known), std::end(known), number) != std::end(known);
}

// The names the system's converters know a code page by, tried in order.
QStringDecoder decoderFor(int number)
{
    if (number == 10000)
        return QStringDecoder("macintosh", QStringDecoder::Flag::Stateless);
    for (const char *prefix : {"windows-", "cp", "ibm-"}) {
        QStringDecoder decoder((prefix + QByteArray::number(number)).constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid())
            return decoder;
    }
    return QStringDecoder();
}

bool isDoubleByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950 || number == 1361;
}

// One character a byte, looked up in a table made once.
class SingleByte : public CodePage {
public:
    explicit SingleByte(QStringDecoder decoder)
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char bytes[1] = {char(byte)};
            const QString text = decoder.decode(QByteArrayView(bytes, 1));
            table_[byte] = byte < 0x80 ? char16_t(byte) : text.size() == 1 ? text.at(0).unicode() : char16_t(0xFFFD);
        }
    }
    void decode(QByteArrayView bytes, QString &out) const override
    {
        for (char byte : bytes)
            out.append(QChar(table_[static_cast<unsigned char>(byte)]));
    }

private:
    std::array<char16_t, 256> table_{};
};

// Lead and trail bytes: the system's converter reads them together.
class MultiByte : public CodePage {
public:
    explicit MultiByte(int number) : number_(number) {}
    void decode(QByteArrayView bytes, QString &out) const override { out += decoderFor(number_).decode(bytes); }

private:
    int number_;
};

std::unique_ptr<CodePage> makeCodePage(int number)
{
    if (!isKnown(number))
        return nullptr;
    QStringDecoder decoder = decoderFor(number);
    if (!decoder.isValid())
        return nullptr;
    if (isDoubleByte(number))
        return std::make_unique<MultiByte>(number);
    return std::make_unique<SingleByte>(std::move(decoder));
}

// Called with the lock held. A page this system does not know reads as Windows-1252, as most
// writers' fallback does; without even that, as Latin-1.
const CodePage &findCodePage(int number)
{
    static std::map<int, std::unique_ptr<CodePage>> owned;
    static std::map<int, const CodePage *> byNumber;
    if (const auto found = byNumber.find(number); found != byNumber.end())
        return *found->second;
    const CodePage *page = nullptr;
    if (std::unique_ptr<CodePage> made = makeCodePage(number)) {
        page = made.get();
        owned.emplace(number, std::move(made));
    } else if (number != 1252) {
        page = &findCodePage(1252);
    } else {
        auto latin1 =
            std::make_unique<SingleByte>(QStringDecoder(QStringDecoder::Latin1, QStringDecoder::Flag::Stateless));
        page = latin1.get();
        owned.emplace(number, std::move(latin1));
    }
    byNumber.emplace(number, page);
    return *page;
}

} // namespace

const CodePage &codePage(int number)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    return findCodePage(number);
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    default:
        return 0;
    }
}

int cp1250Byte(char16_t character)
{
    static const QHash<char16_t, int> bytes = [] {
        QHash<char16_t, int> map;
        QString text;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            text.clear();
            const char one[1] = {char(byte)};
            codePage(1250).decode(QByteArrayView(one, 1), text);
            // Unassigned bytes read as control characters or the replacement mark: never written.
            if (text.size() == 1 && text.at(0).unicode() >= 0xA0 && text.at(0) != QChar::ReplacementCharacter)
                map.insert(text.at(0).unicode(), byte);
        }
        return map;
    }();
    return bytes.value(character, -1);
}

} // namespace richtext::detail
