// The editor's web and e-mail buttons on the real desktop layer: the desktop's own opener
// (xdg-open) with a private profile whose http, https and mailto handler is a script writing its
// argument to a file. What arrives is exactly one well-formed address.
#include "MasterdataFixture.h"

#include "masterdata/Install.h"
#include "masterdata/dokSWKON.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/os/Desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>

namespace {

// Sets a variable for the test's life and gives the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

class DesktopHandOver : public MasterdataFixture {
protected:
    void SetUp() override
    {
        MasterdataFixture::SetUp();
        os::setDesktop(nullptr); // the real one
        ASSERT_TRUE(home.isValid());
        const QDir root(home.path());
        root.mkpath(QStringLiteral("data/applications"));
        root.mkpath(QStringLiteral("config"));
        arrived = root.filePath(QStringLiteral("arrived.txt"));
        const QString handler = root.filePath(QStringLiteral("handler.sh"));
        write(handler, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + arrived.toUtf8() + "'\n");
        QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(root.filePath(QStringLiteral("data/applications/vendro-test-handler.desktop")),
              "[Desktop Entry]\nType=Application\nName=Handler\nExec=" + handler.toUtf8() +
                  " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n");
        write(root.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/http=vendro-test-handler.desktop\n"
              "x-scheme-handler/https=vendro-test-handler.desktop\n"
              "x-scheme-handler/mailto=vendro-test-handler.desktop\n");
    }

    static void write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The lines the handler wrote, once `lines` of them are there (or the time is up).
    QStringList received(int lines, int waitMs = 20000) const
    {
        QStringList got;
        const QDeadlineTimer deadline(waitMs);
        while (!deadline.hasExpired()) {
            QFile file(arrived);
            if (file.open(QIODevice::ReadOnly))
                got = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (got.size() >= lines)
                break;
            QThread::msleep(50);
        }
        return got;
    }

    QTemporaryDir home;
    QString arrived;
};

TEST_F(DesktopHandOver, TheWebAndMailButtonsHandOneAddressToTheDesktopsHandler)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        GTEST_SKIP() << "xdg-open is not installed (scripts/install-deps.sh installs xdg-utils)";
    const QByteArray data = QDir(home.path()).filePath(QStringLiteral("data")).toUtf8();
    const ScopedVariable dataHome("XDG_DATA_HOME", data);
    const ScopedVariable dataDirs("XDG_DATA_DIRS", data);
    const ScopedVariable configHome("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    // The generic desktop, with a display to hand addresses to and no browser of its own.
    const ScopedVariable desktop("XDG_CURRENT_DESKTOP", "");
    const ScopedVariable session("DESKTOP_SESSION", "");
    const ScopedVariable display("DISPLAY", ":0");
    const ScopedVariable browser("BROWSER", "");

    masterdata::dokSWKON card;
    card.txtWww->setText(QStringLiteral("www.firma.example/oferta 2024"));
    card.txtWww->button()->click();
    ASSERT_EQ(received(1), QStringList{QStringLiteral("http://www.firma.example/oferta%202024")});

    // The address cannot add recipients or fields.
    const QString address = QStringLiteral("biuro@firma.example?cc=obcy@x.example&body=Ala");
    card.txtEmail->setText(address);
    card.txtEmail->button()->click();
    const QStringList both = received(2);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1], os::mailtoLink(address, QString()).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(both[1].startsWith(QStringLiteral("mailto:biuro@firma.example%3Fcc%3Dobcy@x.example%26body%3DAla")))
        << both[1].toStdString();

    // Nothing else is opened: a page that is no web address goes nowhere.
    card.txtWww->setText(QStringLiteral("file:///etc/passwd"));
    card.txtWww->button()->click();
    EXPECT_EQ(received(3, 1500).size(), 2);
}

} // namespace
