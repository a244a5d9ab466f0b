#pragma once
// The desktop's own services: opening a file with the application the desktop has for its type,
// and handing a web address to the browser or a "mailto:" link to the mail program.
//
// Nothing goes through a shell: the desktop's opener gets the address as one argument, web
// addresses must be http or https, and every part of a mail link is percent-encoded. A test
// installs its own Desktop (setDesktop) to see what was opened and to answer the type questions.
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace os {

// Whether the desktop can open a file of some type.
enum class Opener {
    Registered,   // an application is registered for the type
    Unregistered, // the desktop knows no application for it
    Unavailable,  // the desktop's opener itself is missing
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Whether an application opens the file, judged by its type.
    virtual Opener opener(const QString &path);
    // Hands the local file to the desktop; false when it could not be handed over. The call does
    // not wait for the application.
    virtual bool openFile(const QString &path);
    // Hands an http, https or mailto address to the desktop; any other scheme is refused (false).
    virtual bool openAddress(const QUrl &address);
};

// The desktop in use: the real one unless a test set another.
Desktop &desktop();
// Installs a desktop (null: back to the real one).
void setDesktop(std::unique_ptr<Desktop> replacement);

// The text as a web address when it is an absolute http or https address with a host.
std::optional<QUrl> webAddress(const QString &text);

// "mailto:" + the address + "?subject=" + the subject (+ "&body=" + the body when there is one),
// each part percent-encoded so that none of them can add recipients or fields.
QUrl mailtoLink(const QString &address, const QString &subject, const QString &body = {});

} // namespace os
