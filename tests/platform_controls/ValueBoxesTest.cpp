/*
 * Checks how stored values and typed text turn into each other, first in the free functions for
 * numbers, then in the widgets that hold a value. The boxes are driven by their setters, as a
 * program does it, and where the user's hand matters by key, mouse and focus events sent to them.
 * Signal counters made before the action tell which route raised what, so a counter has to exist,
 * or be cleared, before the step it measures. Expected texts have a decimal comma and spaced
 * thousands.
 */
#include "ControlsFixture.h"

#include "platform/controls/NumberFormat.h"
#include "platform/controls/RecordsetModel.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <optional>

using namespace controls;

TEST(NumberFormatTest, MasksAndReading)
{
    struct Case {
        double value;
        const char *mask;
        const char *text;
    };
    // Rounding comes before the sign: -0.00001 at four places is zero and shows no minus. "General
    // Number" shows just the decimals there are, so 12.5 gives 12,5 and 3 gives 3.
    const Case cases[] = {
        {0.23, "0.0000", "0,2300"},         {-0.00001, "0.0000", "0,0000"},   {1234567.4, "#,##0", "1 234 567"},
        {-1234.5, "#,##0.00", "-1 234,50"}, {12.5, "General Number", "12,5"}, {3, "General Number", "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.mask), c.text) << c.mask;

    // Money is shown exactly: a true half goes away from zero, optional decimals only when there.
    struct Money {
        // The amount is kept as text because 1.005 has no exact double: the nearest one lies just
        // below it and could round to 1,00 instead of 1,01.
        const char *amount;
        const char *mask;
        const char *text;
    };
    // In "0.00##" two decimals stand in any case and two more when needed: 12.3 gives 12,30, 0.125
    // gives 0,125. Rounding can also carry into a new group, as 999.995 does on its way to 1
    // 000,00.
    const Money money[] = {
        {"1.005", "0.00", "1,01"},
        {"-1.005", "0.00", "-1,01"},
        {"-0.004", "0.00", "0,00"},
        {"12.3", "0.00##", "12,30"},
        {"0.125", "0.00##", "0,125"},
        {"1.5184", "0.00##", "1,5184"},
        {"4.1234", "0.0000", "4,1234"},
        {"2.5", "General Number", "2,5"},
        {"1234.5", "#,##0.00", "1 234,50"},
        // Every window's amounts, whichever way its column names the grouped format.
        {"16.6", "# ##0.00", "16,60"},
        {"1000", "# ##0.00", "1 000,00"},
        {"1062", "#,##0.00", "1 062,00"},
        {"1770", "Standard", "1 770,00"},
        {"-1234567.891", "#,##0.00", "-1 234 567,89"},
        {"0", "# ##0.00", "0,00"},
        {"999.995", "#,##0.00", "1 000,00"},
        {"7", "Fixed", "7,00"},
    };
    // The result of parse is dereferenced at once, so a row added to the table needs an amount
    // that parse accepts.
    for (const Money &m : money)
        EXPECT_EQ(formatNumber(*num::Currency::parse(QString::fromLatin1(m.amount)), m.mask), m.text) << m.amount;

    EXPECT_TRUE(isAmountMask("# ##0.00") && isAmountMask("General Number") && isAmountMask("0.00##"));
    // Joined by ||, the line holds only if none of the three is an amount mask: a percent sign, a
    // quoted suffix and a date format each rule a mask out.
    EXPECT_FALSE(isAmountMask("0.00%") || isAmountMask("#,##0.00\" zł\"") || isAmountMask("Short Date"));

    // Both decimal signs are read, and the group space and outer blanks are dropped.
    EXPECT_EQ(parseNumber("1 234,50"), 1234.5);
    EXPECT_EQ(parseNumber(" 7.25 "), 7.25);
    EXPECT_FALSE(parseNumber("").has_value());
    // The whole text has to be a number here: 12a is not cut to 12, unlike in a box set to take a
    // leading number.
    EXPECT_FALSE(parseNumber("12a").has_value());
}

TEST(NumberFormatTest, GridColumnsShowAmountsGroupedAndTermDatesAsWritten)
{
    const num::Currency thousand = *num::Currency::parse(u"1000");
    // An exact amount and a plain double go through the same masks, so a column looks alike
    // whichever of the two its field delivers.
    EXPECT_EQ(formattedText(QVariant::fromValue(thousand), "# ##0.00"), "1 000,00");
    EXPECT_EQ(formattedText(16.6, "# ##0.00"), "16,60");
    EXPECT_EQ(formattedText(1062.0, "#,##0.00"), "1 062,00");
    // A payment term is text: a date shows as that date, anything else as written, nothing as nothing.
    EXPECT_EQ(formattedText(QString("29.12.2026"), "Short Date"), "29.12.2026");
    // The year-first spelling is recognised as a date too and turned into day, month, year.
    EXPECT_EQ(formattedText(QString("2026-12-29"), "Short Date"), "29.12.2026");
    EXPECT_EQ(formattedText(QString(""), "Short Date"), "");
    EXPECT_EQ(formattedText(QString("od daty otrzymania faktury"), "Short Date"), "od daty otrzymania faktury");
}

TEST(OrvNumberTest, KeyEventsOnlyForTheUsersKeysAndNullWhenEmpty)
{
    OrvNumber box;
    box.setMask("0.0000");
    SignalCount keys(&box, &OrvNumber::KeyUp);
    SignalCount changed(&box, &OrvNumber::ValueChanged);

    // A value set by the program raises ValueChanged but no KeyUp, and does not mark the box as
    // edited; the typing below does.
    box.setValue(0.23);
    EXPECT_EQ(box.Text(), "0,2300");
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(box.DataChanged());

    box.clear();
    box.setFocus();
    // Digit key codes follow one another, so '5' becomes Key_0 + 5; the comma has no digit value
    // and needs its own code. One release per character makes the three KeyUp signals counted
    // below.
    for (const QChar c : QString("1,5")) {
        QKeyEvent press(QEvent::KeyPress, c == ',' ? Qt::Key_Comma : Qt::Key_0 + c.digitValue(), Qt::NoModifier,
                        QString(c));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }
    EXPECT_EQ(keys.count(), 3);
    EXPECT_EQ(box.Value().toDouble(), 1.5);
    EXPECT_TRUE(box.DataChanged());

    changed.clear();
    // While blocked, the box still takes the null but keeps ValueChanged to itself.
    box.setBlockClick(true);
    box.setValue(QVariant());
    EXPECT_TRUE(box.Value().isNull());
    EXPECT_EQ(changed.count(), 0);
    box.setBlockClick(false);
    // Text set by the program is no keystroke either: KeyUp stays at the three from the typing
    // above.
    box.setText("abc");
    EXPECT_TRUE(box.Value().isNull());
    EXPECT_EQ(keys.count(), 3);
}

TEST(OrvNumberTest, ActionByDoubleClickOrF2LeavesTheValue)
{
    OrvNumber box;
    box.setValue(12.5);
    SignalCount actions(&box, &OrvNumber::NumberAction);
    SignalCount changed(&box, &OrvNumber::ValueChanged);
    const QPointF inside(2, 2);
    QMouseEvent twice(QEvent::MouseButtonDblClick, inside, box.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&box, &twice);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&box, &f2);
    // Shift with F2 is not the action key, so the count is two: one for the double click, one for
    // the plain F2.
    QKeyEvent shiftedF2(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);
    QApplication::sendEvent(&box, &shiftedF2);
    EXPECT_EQ(actions.count(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(box.Value().toDouble(), 12.5);
}

// Whatever is typed stays as typed, also once the box is left: a text that is no number, or one
// beyond the box's bounds (the largest amount where it has none), has no value and names its fault
// for the save to tell.
TEST(OrvNumberTest, ATextBeyondTheBoundsIsKeptAsTypedWithoutAValue)
{
    using F = NumberFault;
    struct Case {
        // An empty optional leaves that side of the range without a bound of the box's own.
        std::optional<double> minimum, maximum;
        QString typed, left; // the text, and the text once the box is left
        QVariant value;
        F fault;
    };
    const std::optional<double> none;
    const QVariant null;
    // clang-format off
    const Case cases[] = {
        {0.0,    100.0,  "100",                "100,00",             100.0,  F::None},
        {0.0,    100.0,  "101",                "101",                null,   F::TooLarge},
        {0.0,    100.0,  "-5",                 "-5",                 null,   F::TooSmall},
        {0.0,    100.0,  "99,5",               "99,50",              99.5,   F::None},
        {1900.0, 9999.0, "19",                 "19",                 null,   F::TooSmall},
        {none,   none,   "-11",                "-11,00",             -11.0,  F::None},
        {none,   none,   "123456789012345678", "123456789012345678", null,   F::TooLarge},
        {none,   none,   "-99999999999999,99", "-99 999 999 999 999,99", -99999999999999.99, F::None},
        {none,   none,   "Przelew",            "Przelew",            null,   F::NoNumber},
        {none,   none,   ",",                  ",",                  null,   F::NoNumber},
        {none,   none,   "inf",                "inf",                null,   F::NoNumber},
        {none,   none,   "",                   "",                   null,   F::None},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A new box for each row, so that no text, bound or fault carries over from the row
        // before.
        OrvNumber box;
        box.setMask("#,##0.00");
        box.setMinimum(c.minimum);
        box.setMaximum(c.maximum);
        // The keys arrive one at a time, so the box passes through unfinished texts: with a
        // minimum of 1900 even a good year begins as 1, then 19. That is why a bound may not
        // hinder typing.
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.typed);
        EXPECT_EQ(box.Value(), c.value);
        EXPECT_EQ(box.fault(), c.fault);
        // Only leaving the box puts the text into the mask's form, and only if it has a value: 100
        // becomes 100,00, while 101 over a maximum of 100 stays 101.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &left);
        EXPECT_EQ(box.text(), c.left);
    }
    OrvNumber box;
    box.setMaximum(100.0);
    box.setValue(250); // the program's value is shown, but is none the box takes
    EXPECT_EQ(box.text(), "250");
    EXPECT_TRUE(box.Value().isNull());
    EXPECT_EQ(box.fault(), NumberFault::TooLarge);

    // Days of a term: whole numbers, read as the number the text begins with.
    OrvNumber days;
    days.setWholeNumbers(true);
    days.setLeadingNumber(true);
    // With both settings on, 7,5 is read in full and then refused as not whole, not cut to 7. The
    // number must come first, so "dni 14" has none. The first row names the tuple type that the
    // other braces take.
    for (const auto &[typed, value, fault] : {std::tuple{"14 dni", QVariant(14.0), F::None},
                                              {"7,5", QVariant(), F::NotWhole},
                                              {"dni 14", QVariant(), F::NoNumber},
                                              {",", QVariant(), F::NoNumber}}) {
        days.setText(typed);
        EXPECT_EQ(days.Value(), value) << typed;
        EXPECT_EQ(days.fault(), fault) << typed;
    }
}

TEST(OrvDateTest, FormatsAndNull)
{
    OrvDate box;
    SignalCount changed(&box, &OrvDate::ValueChanged);
    EXPECT_TRUE(box.Value().isNull());
    box.setValue(QDate(2024, 3, 9));
    EXPECT_EQ(box.Text(), "09.03.2024");
    EXPECT_EQ(changed.count(), 1);
    // The new format has no day, and the value follows what is shown: 9 March is now read as 1
    // March.
    box.setFormat("MM.yyyy");
    EXPECT_EQ(box.Text(), "03.2024");
    EXPECT_EQ(box.Value().toDate(), QDate(2024, 3, 1));
    box.setValue(QVariant());
    EXPECT_EQ(box.Text(), "");
    EXPECT_TRUE(box.Value().isNull());
    box.setToday();
    // The month format is still set, so the day is lost and only the month is compared.
    EXPECT_EQ(box.Value().toDate().month(), QDate::currentDate().month());
}

TEST(OrvUpDownTest, MaxDigitsBoundTheMaximum)
{
    OrvUpDown box;
    box.setMax(999);
    // The tighter of the two limits counts: two digits allow 99 although the maximum is 999, and
    // 500 is brought down to 99, not refused.
    box.setMaxDigits(2);
    box.setValue(500);
    EXPECT_EQ(box.Value(), 99);
    // The maximum of 999 was kept beside the digit limit, so three digits let 500 through again.
    box.setMaxDigits(3);
    box.setValue(500);
    EXPECT_EQ(box.Value(), 500);
}

TEST(OrvClickAndColorTest, ButtonAndChooser)
{
    OrvClick click;
    SignalCount clicked(&click, &OrvClick::ButtonClick);
    click.setValue(7);
    click.setText("Kontrahent");
    click.button()->click();
    EXPECT_EQ(clicked.count(), 1);
    // Value and text are held apart: the number 7 stands behind a name, and pressing the button
    // changes neither.
    EXPECT_EQ(click.Value().toInt(), 7);
    EXPECT_EQ(click.Text(), "Kontrahent");

    OrvColor colour;
    SignalCount changed(&colour, &OrvColor::ValueChanged);
    ui::Script script;
    // The answer has to be ready before the click, because the chooser asks for its colour during
    // click().
    script.colour(QColor(Qt::red));
    colour.click();
    EXPECT_EQ(colour.Value(), QColor(Qt::red));
    EXPECT_EQ(changed.count(), 1);
}
