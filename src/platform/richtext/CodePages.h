#pragma once
// The code pages an RTF document's bytes are written in (internal to the rich-text layer).
#include <QByteArrayView>
#include <QString>

namespace richtext::detail {

class CodePage {
public:
    virtual ~CodePage() = default;
    // Appends the text of the bytes to out.
    virtual void decode(QByteArrayView bytes, QString &out) const = 0;
};

// The code page of that number (1250, 1252, 437, 10000...); Windows-1252 for one this system does
// not know. Made once per number and kept for the whole run.
const CodePage &codePage(int number);

// The code page a font's character set (\fcharsetN) stands for; 0 when the set names none of its
// own (ANSI, default, symbol, OEM), so the document's code page applies.
int codePageOfCharset(int charset);

// The Windows-1250 byte of a character, or -1 when the code page has none (ASCII included: callers
// write ASCII as it is).
int cp1250Byte(char16_t character);

} // namespace richtext::detail
