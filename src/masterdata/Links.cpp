/*
 * Turns the web or e-mail text typed for a contractor into an address the desktop opens, dropping
 * blank input first.
 */
#include "masterdata/Links.h"

#include "platform/os/Desktop.h"
#include "platform/ui/Ui.h"
#include "shell/SkipFailure.h"

namespace masterdata {

std::optional<QUrl> webPage(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return os::webAddress(text.contains(QStringLiteral("://")) ? text : QStringLiteral("http://") + text);
}

void openWebPage(const QString &typed)
{
    shell::skipFailure([&] {
        if (const std::optional<QUrl> page = webPage(typed))
            os::desktop().openAddress(*page);
    });
}

void startMail(const QString &address)
{
    if (address.trimmed().isEmpty())
        return;
    ui::HourglassGuard hourglass;
    shell::skipFailure([&] { os::desktop().openAddress(os::mailtoLink(address, QString())); });
}

} // namespace masterdata
