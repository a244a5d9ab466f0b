#pragma once
// A desktop without a mail program of its own, for the real desktop mail tool: it hands the mailto
// link to BROWSER, here a script that records the link in a file. The tool may still be running
// when the program has handed the message over, so the link is waited for.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <utility>
#include <vector>

namespace testing_support {

class MailDesktop {
public:
    // extra: further variables to set (an empty value unsets) while the desktop is in use.
    explicit MailDesktop(std::vector<std::pair<const char *, QString>> extra = {})
    {
        QFile script(browser());
        if (script.open(QIODevice::WriteOnly))
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(linksFile()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::vector<std::pair<const char *, QString>> environment{{"BROWSER", browser()},
                                                                  {"XDG_CONFIG_HOME", dir_.filePath("c")},
                                                                  {"XDG_DATA_HOME", dir_.filePath("d")},
                                                                  {"XDG_DATA_DIRS", dir_.filePath("dd")},
                                                                  {"DISPLAY", QString()},
                                                                  {"WAYLAND_DISPLAY", QString()},
                                                                  {"XDG_CURRENT_DESKTOP", QString()},
                                                                  {"MAILER", QString()}};
        environment.insert(environment.end(), extra.begin(), extra.end());
        for (const auto &[name, setting] : environment) {
            saved_.emplace_back(name, qgetenv(name));
            setting.isEmpty() ? qunsetenv(name) : qputenv(name, setting.toUtf8());
        }
    }
    ~MailDesktop()
    {
        restore();
        // The tool must not find its handler gone when this folder goes.
        waitForLink(5000);
    }
    MailDesktop(const MailDesktop &) = delete;
    MailDesktop &operator=(const MailDesktop &) = delete;

    // The program's own environment back, once the message is handed over.
    void restore()
    {
        for (const auto &[name, setting] : saved_)
            setting.isNull() ? qunsetenv(name) : qputenv(name, setting);
        saved_.clear();
    }

    // The link the tool handed over, waiting up to `ms` for it; empty when none came.
    QString waitForLink(int ms = 60000) const
    {
        QFile links(linksFile());
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (links.open(QIODevice::ReadOnly)) {
                const QByteArray text = links.readAll();
                links.close();
                if (text.endsWith('\n'))
                    return QString::fromUtf8(text).trimmed();
            }
            QCoreApplication::processEvents();
            QThread::msleep(50);
        }
        return {};
    }

private:
    QString browser() const { return dir_.filePath(QStringLiteral("browser.sh")); }
    QString linksFile() const { return dir_.filePath(QStringLiteral("links.txt")); }

    QTemporaryDir dir_;
    std::vector<std::pair<const char *, QByteArray>> saved_;
};

} // namespace testing_support
