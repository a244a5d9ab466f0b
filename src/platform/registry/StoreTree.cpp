#include "platform/registry/StoreTree.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace reg::detail {

namespace {

// As deep as Qt's own JSON reader goes, so a file is refused by the one as by the other.
constexpr int MaxNesting = 1024;

bool validKeyName(const QString &name)
{
    return !name.isEmpty() && name.size() <= MaxKeyNameLength && !name.contains(QLatin1Char('\\'));
}

Values valuesFromJson(const QJsonArray &array)
{
    Values values;
    for (const QJsonValue &entry : array) {
        const QJsonObject value = entry.toObject();
        const QJsonValue valueName = value.value(QLatin1String("name"));
        if (!valueName.isString())
            continue;
        values.try_emplace(
            fold(valueName.toString()),
            StoredValue{valueName.toString(), value.value(QLatin1String("type")), value.value(QLatin1String("data"))});
    }
    return values;
}

Values valuesFromFile(const Node &node)
{
    if (!node.file)
        return {};
    const QByteArray text =
        QByteArray::fromRawData(node.file->constData() + node.valuesBegin, node.valuesEnd - node.valuesBegin);
    return valuesFromJson(QJsonDocument::fromJson(text).array());
}

std::mutex &buildLock()
{
    static std::mutex lock;
    return lock;
}

// The number of bytes of the UTF-8 sequence at p (at most `left` bytes there), 0 when it is none
// Qt would read: overlong forms, surrogates and code points past U+10FFFF are refused.
int utf8Length(const unsigned char *p, qsizetype left)
{
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the JSON of a store file as Qt's reader does (what one accepts the other does), building
// the keys and noting where each key's values are; everything else is checked and passed over.
class TreeReader {
public:
    explicit TreeReader(std::shared_ptr<const QByteArray> file)
        : file_(std::move(file)), begin_(file_->constData()), p_(begin_), end_(begin_ + file_->size())
    {
    }

    std::optional<Node> read()
    {
        if (std::string_view(p_, std::size_t(end_ - p_)).starts_with("\xEF\xBB\xBF"))
            p_ += 3;
        space();
        Node root;
        if (p_ == end_ || *p_ != '{' || !key(root))
            return std::nullopt;
        root.name.clear();
        space();
        if (p_ != end_)
            return std::nullopt;
        return root;
    }

private:
    void space()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }

    bool take(char c)
    {
        space();
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }

    bool peek(char c)
    {
        space();
        return p_ < end_ && *p_ == c;
    }

    // An array or object: "{" or "[" already taken. onItem reads one member or element.
    template <class F>
    bool items(char close, F onItem)
    {
        if (++depth_ > MaxNesting)
            return false;
        if (take(close)) {
            --depth_;
            return true;
        }
        do {
            if (!onItem())
                return false;
        } while (take(','));
        --depth_;
        return take(close);
    }

    // An object's members; onMember reads the value of the member it is given the name of.
    template <class F>
    bool members(F onMember)
    {
        return items('}', [&] {
            QString name;
            return peek('"') && string(&name) && take(':') && onMember(name);
        });
    }

    // Any value, checked and passed over.
    bool value()
    {
        space();
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            ++p_;
            return items('}', [&] { return peek('"') && string(nullptr) && take(':') && value(); });
        case '[':
            ++p_;
            return items(']', [&] { return value(); });
        case '"':
            return string(nullptr);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number();
        }
    }

    bool literal(std::string_view word)
    {
        if (!std::string_view(p_, std::size_t(end_ - p_)).starts_with(word))
            return false;
        p_ += word.size();
        return true;
    }

    // Qt's number: an optional minus, digits without a leading zero, a fraction whose digits may
    // be missing, an exponent with its digits; at least one digit somewhere, and within range.
    bool number()
    {
        const char *start = p_;
        if (p_ < end_ && *p_ == '-')
            ++p_;
        bool digits = false;
        if (p_ < end_ && *p_ == '0') {
            ++p_;
            digits = true;
        } else {
            for (; p_ < end_ && isDigit(*p_); ++p_)
                digits = true;
        }
        if (p_ < end_ && *p_ == '.') {
            for (++p_; p_ < end_ && isDigit(*p_); ++p_)
                digits = true;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '-' || *p_ == '+'))
                ++p_;
            if (p_ == end_ || !isDigit(*p_))
                return false;
            while (p_ < end_ && isDigit(*p_))
                ++p_;
        }
        if (!digits || p_ == end_)
            return false;
        bool ok = false;
        QByteArray::fromRawData(start, p_ - start).toDouble(&ok); // out of range is refused
        return ok;
    }

    // A string, the opening quote next; decoded into text when given. As Qt's reader: escapes
    // other than \uXXXX stand for their character when unknown, control characters are kept, the
    // bytes must be UTF-8.
    bool string(QString *text)
    {
        ++p_;
        const char *run = p_;
        auto flush = [&] {
            if (text && p_ > run)
                text->append(QString::fromUtf8(run, p_ - run));
        };
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                flush();
                ++p_;
                return true;
            }
            if (c == '\\') {
                flush();
                if (!escape(text))
                    return false;
                run = p_;
            } else if (c >= 0x80) {
                const int length = utf8Length(reinterpret_cast<const unsigned char *>(p_), end_ - p_);
                if (length == 0)
                    return false;
                p_ += length;
            } else {
                ++p_;
            }
        }
        return false;
    }

    bool escape(QString *text)
    {
        ++p_;
        if (p_ == end_)
            return false;
        const char c = *p_++;
        char16_t character = char16_t(c);
        switch (c) {
        case 'b':
            character = u'\b';
            break;
        case 'f':
            character = u'\f';
            break;
        case 'n':
            character = u'\n';
            break;
        case 'r':
            character = u'\r';
            break;
        case 't':
            character = u'\t';
            break;
        case 'u': {
            if (end_ - p_ < 4)
                return false;
            int code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexDigit(p_[i]);
                if (digit < 0)
                    return false;
                code = code * 16 + digit;
            }
            p_ += 4;
            character = char16_t(code);
            break;
        }
        default:
            // Any other character stands for itself; a byte above 127 for its Latin-1 letter, as
            // in Qt's reader, which then refuses the rest of a UTF-8 sequence.
            character = char16_t(static_cast<unsigned char>(c));
            break;
        }
        if (text)
            text->append(QChar(character));
        return true;
    }

    // A key's object, "{" next: its name, its subkeys, and where its values are. A member given
    // twice counts with its last value, as in Qt's reader.
    bool key(Node &node)
    {
        ++p_;
        std::vector<Node> subkeys;
        return members([&](const QString &member) {
                   space();
                   if (member == QLatin1String("name")) {
                       node.name.clear();
                       return peek('"') ? string(&node.name) : value();
                   }
                   if (member == QLatin1String("keys")) {
                       subkeys.clear();
                       return peek('[') ? keys(subkeys) : value();
                   }
                   if (member == QLatin1String("values")) {
                       node.file.reset();
                       if (!peek('['))
                           return value();
                       const char *start = p_;
                       if (!value())
                           return false;
                       node.file = file_;
                       node.valuesBegin = start - begin_;
                       node.valuesEnd = p_ - begin_;
                       return true;
                   }
                   return value();
               }) &&
               adopt(node, subkeys);
    }

    bool keys(std::vector<Node> &subkeys)
    {
        ++p_;
        return items(']', [&] {
            if (!peek('{'))
                return value();
            Node child;
            if (!key(child))
                return false;
            subkeys.push_back(std::move(child));
            return true;
        });
    }

    // Of keys with one name the first counts; nameless ones and names no key can have are passed over.
    static bool adopt(Node &node, std::vector<Node> &subkeys)
    {
        for (Node &child : subkeys) {
            if (validKeyName(child.name))
                node.keys.try_emplace(fold(child.name), std::move(child));
        }
        if (!node.file)
            node.values = std::make_shared<const Values>();
        return true;
    }

    std::shared_ptr<const QByteArray> file_;
    const char *begin_;
    const char *p_;
    const char *end_;
    int depth_ = 0;
};

} // namespace

QString fold(const QString &name)
{
    return name.toUpper();
}

const Values &valuesOf(const Node &node)
{
    const std::lock_guard guard(buildLock());
    if (!node.values)
        node.values = std::make_shared<const Values>(valuesFromFile(node));
    return *node.values;
}

Values &valuesToChange(Node &node)
{
    auto own = std::make_shared<Values>(valuesOf(node));
    Values &values = *own;
    const std::lock_guard guard(buildLock());
    node.values = std::move(own);
    node.file.reset();
    return values;
}

std::optional<Node> readTree(const std::shared_ptr<const QByteArray> &file)
{
    return TreeReader(file).read();
}

QJsonObject keyToJson(const Node &node)
{
    QJsonObject object;
    if (!node.name.isEmpty())
        object.insert(QLatin1String("name"), node.name);
    QJsonArray values;
    for (const auto &[folded, value] : valuesOf(node)) {
        QJsonObject entry{{QLatin1String("name"), value.name}, {QLatin1String("type"), value.type}};
        if (!value.data.isUndefined())
            entry.insert(QLatin1String("data"), value.data);
        values.append(entry);
    }
    if (!values.isEmpty())
        object.insert(QLatin1String("values"), values);
    QJsonArray keys;
    for (const auto &[folded, child] : node.keys)
        keys.append(keyToJson(child));
    if (!keys.isEmpty())
        object.insert(QLatin1String("keys"), keys);
    return object;
}

} // namespace reg::detail
