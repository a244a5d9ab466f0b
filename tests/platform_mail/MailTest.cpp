// Mail through the desktop's mail tool: the argument list a message becomes, and a tool that
// cannot hand the message on being a failure.
#include "platform/mail/Mail.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MailTest, AMessageBecomesOneArgumentPerValue)
{
    const struct {
        mail::Message message;
        QStringList arguments;
    } cases[] = {
        {{"Dokument.pdf", {}, {}, {"/tmp/a b/Dokument.pdf"}},
         {"--utf8", "--subject", "Dokument.pdf", "--attach", "/tmp/a b/Dokument.pdf"}},
        {{"Faktura; łódź & co", "jan@example.com", "Poczta z załącznikiem", {"/x/1.pdf", "/x/2.pdf"}},
         {"--utf8", "--subject", "Faktura; łódź & co", "--body", "Poczta z załącznikiem", "--attach", "/x/1.pdf",
          "--attach", "/x/2.pdf", "mailto:jan@example.com"}},
        // A value that looks like an option stays a value.
        {{"--help", "-x", {}, {}}, {"--utf8", "--subject", "--help", "mailto:-x"}},
        // Nothing of an addressee or a subject adds a field to the link.
        {{"Raport\r\nBcc: x@y.pl", "a@b.pl?cc=c@d.pl&bcc=e@f.pl#g\nBcc: h@i.pl", {}, {}},
         {"--utf8", "--subject", "Raport Bcc: x@y.pl",
          "mailto:a@b.pl%3Fcc%3Dc@d.pl%26bcc%3De@f.pl%23g%20Bcc%3A%20h@i.pl"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mail::xdgEmailArguments(c.message), c.arguments) << c.message.subject.toStdString();
}

TEST(MailTest, AToolThatFindsNoMailProgramIsAFailureOfItsOwnKind)
{
    QTemporaryDir desktop;
    QFile attachment(desktop.filePath("a.pdf"));
    ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
    attachment.close();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "MAILER"})
        qunsetenv(name);
    qputenv("XDG_CONFIG_HOME", desktop.filePath("c").toUtf8());
    qputenv("XDG_DATA_HOME", desktop.filePath("d").toUtf8());
    qputenv("XDG_DATA_DIRS", desktop.filePath("dd").toUtf8());
    qputenv("BROWSER", "false");
    EXPECT_THROW(mail::mailClient().send({"Raport.pdf", {}, {}, {desktop.filePath("a.pdf")}}), mail::NoMailProgram);
    // A missing attachment is a refusal, not a missing mail program.
    qputenv("BROWSER", "true");
    EXPECT_NO_THROW(mail::mailClient().send({"Raport.pdf", {}, {}, {desktop.filePath("a.pdf")}}));
    try {
        mail::mailClient().send({"Raport.pdf", {}, {}, {desktop.filePath("brak.pdf")}});
        ADD_FAILURE() << "a missing attachment was sent";
    } catch (const mail::NoMailProgram &) {
        ADD_FAILURE() << "a missing attachment taken for a missing mail program";
    } catch (const mail::MailError &) {
    }
}

} // namespace
