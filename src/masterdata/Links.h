#pragma once
// A contractor's web page and e-mail handed to the desktop: no shell and no command line of ours.
// A web address without a scheme gets "http://"; only an http or https address is opened. A
// message starts as one "mailto:" link whose parts are percent-encoded, so an address cannot add
// recipients or fields, whatever the mail mode setting says. Failures are ignored.
#include <QString>
#include <QUrl>

#include <optional>

namespace masterdata {

// The page the text names, or nothing when it is no http(s) address.
std::optional<QUrl> webPage(const QString &typed);
void openWebPage(const QString &typed);
// Nothing for an empty address.
void startMail(const QString &address);

} // namespace masterdata
