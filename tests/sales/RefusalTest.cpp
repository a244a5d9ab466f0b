// A save refused by the table's definition tells the user why only once its transaction is rolled
// back: another workstation's save goes through while the message is on the screen, instead of
// waiting out the busy time behind the write lock and failing.
#include "SaveFixture.h"

#include <QProcess>

using namespace sales;

TEST_F(SaveFixture, AnotherProcessWritesWhileTheRefusalIsShown)
{
    current();
    const QStringList before = dump();
    SalesDocument noKind = document();
    noKind.kind = QVariant();

    int exitCode = -1;
    QString said;
    ui::Script script;
    script.whenAsked([&](const ui::Request &) {
        // Another workstation closes a month of purchases, a write of its own.
        QProcess other;
        other.start(QStringLiteral(VENDRO_PROBE), {"close", base().name(), "Z", "1", "2024"});
        ASSERT_TRUE(other.waitForFinished(120000));
        exitCode = other.exitCode();
        said = QString::fromUtf8(other.readAllStandardOutput() + other.readAllStandardError()).trimmed();
    });
    EXPECT_EQ(save(noKind).status, SaveStatus::Refused);
    EXPECT_EQ(script.texts(),
              QStringList{"Wymagane jest wprowadzenie danych do pola [DOKUMENT]. Wprowadź dane i spróbuj ponownie."});
    EXPECT_EQ(exitCode, 0) << said.toStdString();
    EXPECT_EQ(said, "closed");
    EXPECT_EQ(dump(), before);
}
