#include "masterdata/Links.h"

#include "platform/os/Desktop.h"
#include "platform/ui/Ui.h"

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
    try {
        if (const std::optional<QUrl> page = webPage(typed))
            os::desktop().openAddress(*page);
    } catch (...) {
    }
}

void startMail(const QString &address)
{
    if (address.trimmed().isEmpty())
        return;
    ui::HourglassGuard hourglass;
    try {
        os::desktop().openAddress(os::mailtoLink(address, QString()));
    } catch (...) {
    }
}

} // namespace masterdata
