// A save that meets another workstation's hold on the file waits for it rather than being refused,
// and after a moment says on the status bar what it waits for; the word goes once the program is
// idle again.
#include "UsersFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <thread>

namespace {

// Calls `painted` with the label's text each time it is painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QLabel *label, std::function<void(const QString &)> painted)
        : m_label(label), m_painted(std::move(painted))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            m_painted(m_label->text());
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_label;
    std::function<void(const QString &)> m_painted;
};

} // namespace

TEST_F(UsersFixture, ASaveThatWaitsForAnotherWorkstationSaysSoOnTheStatusBar)
{
    mainWindow().show();
    QApplication::processEvents(); // shown on the screen
    QLabel *status = window->statusPanel(1);
    status->setText(QStringLiteral("Filtr: brak"));
    QProcess other; // holds the file's write lock until it is told to go on
    other.start(QStringLiteral(VENDRO_PROBE), {"rights", path, "UPRU9swrsp"});
    while (!other.canReadLine())
        ASSERT_TRUE(other.waitForReadyRead(30000)) << other.readAllStandardError().toStdString();
    ASSERT_EQ(other.readLine().trimmed(), "holding");

    QStringList shown;
    PaintWatch watch(status, [&](const QString &text) {
        shown << text;
        if (text.startsWith(QStringLiteral("Czekam"))) { // the word is up: the other workstation commits
            other.write("go\n");
            other.waitForBytesWritten(30000);
        }
    });
    {
        db::Transaction saving(base());
        base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES ('Znak', '1')");
        saving.commit();
    }
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("Czekam na dostęp do pliku bazy danych, który jest teraz zajęty przez "
                                            "zapis lub odczyt na innym stanowisku..."));
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.readAllStandardOutput().trimmed(), "done");

    // The program waits for the user again.
    QEventLoop idle;
    QTimer::singleShot(50, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_EQ(status->text(), QStringLiteral("Filtr: brak"));
    EXPECT_EQ(value("SELECT Count(*) FROM dbpar WHERE Indpar IN ('Znak', 'UPRU9swrsp')").toInt(), 2);
}

// A list's keys read in a thread of their own may wait for the file too: the user waits on nothing
// there, and the status bar, a window of the program's thread, is never touched from it.
TEST_F(UsersFixture, AWaitOutsideTheProgramsThreadSaysNothing)
{
    mainWindow().show();
    QLabel *status = window->statusPanel(1);
    status->setText(QStringLiteral("Filtr: brak"));
    std::thread reading([] {
        QElapsedTimer waited;
        waited.start();
        // Past the moment a wait is told, then done.
        EXPECT_TRUE(db::detail::waitUntil([&] { return waited.elapsed() > 1500; }));
    });
    reading.join();
    EXPECT_EQ(status->text(), QStringLiteral("Filtr: brak"));
}
