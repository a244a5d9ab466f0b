/*
 * Reduces HTML to its plain text with Qt's rich-text parser.
 */
#include "platform/mail/Mail.h"

#include <QTextDocumentFragment>

namespace mail {

QString plainTextOfHtml(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

} // namespace mail
