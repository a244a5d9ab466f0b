#include "Support.h"

#include "platform/ui/Ui.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace ui;

TEST(FileFilters, PipeFiltersBecomeQtNameFilters)
{
    const struct {
        const char *pipe;
        QStringList expected;
    } cases[] = {
        {"Bazy danych (*.mdb)|*.mdb|Wszystkie pliki (*.*)|*.*", {"Bazy danych (*.mdb)", "Wszystkie pliki (*)"}},
        {"Pliki grafiki (*.bmp;*.ico;*.jpg)|*.bmp;*.ico;*.jpg", {"Pliki grafiki (*.bmp *.ico *.jpg)"}},
        {"Pliki csv (*.csv)|*.csv|Wszystkie pliki(*.*)|*.*", {"Pliki csv (*.csv)", "Wszystkie pliki (*)"}},
        // A description without patterns of its own gets them; one with other words in parentheses keeps them.
        {"Dokumenty|*.pdf", {"Dokumenty (*.pdf)"}},
        {"Raport (PDF)|*.pdf", {"Raport (PDF) (*.pdf)"}},
        {"|*.txt", {"*.txt (*.txt)"}},
        // Entries without patterns, and a description left without its patterns, offer nothing.
        {"Puste||Teksty|*.txt|Samotny opis", {"Teksty (*.txt)"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.pipe)), c.expected) << c.pipe;
}

TEST(Hourglass, CountedSoNestedUsesRestoreTheNormalPointerOnlyAtTheEnd)
{
    auto shape = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    };
    ASSERT_FALSE(hourglassShown());
    {
        HourglassGuard outer;
        EXPECT_EQ(shape(), Qt::WaitCursor);
        {
            HourglassGuard inner;
            hourglass(true);
            hourglass(false);
        }
        EXPECT_TRUE(hourglassShown());
        EXPECT_EQ(shape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(hourglassShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // An off without its on changes nothing, and the next on still shows the hourglass.
    hourglass(false);
    hourglass(true);
    EXPECT_EQ(shape(), Qt::WaitCursor);
    hourglass(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
