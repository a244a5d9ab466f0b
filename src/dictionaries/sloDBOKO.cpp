/*
 * Describes the periods table to the base window and fits the window's list to a key made of two
 * numbers. The list holds a period as one text, so keyOfList splits that text into month and year,
 * and showNewRow joins them again to select a row. A proposed period fills all three boxes, while
 * a month typed by hand brings in its name through the event filter once the box loses focus.
 */
#include "dictionaries/sloDBOKO.h"

#include "dictionaries/Periods.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/PrgStan.h"

#include <QEvent>

#include <cmath>

namespace dictionaries {

namespace {

// The cast is unchecked, so the name must be that of a box described with BoxKind::Number.
controls::OrvNumber *numberBox(const DictionaryWindow &window, const char *name)
{
    return static_cast<controls::OrvNumber *>(window.box(QString::fromLatin1(name)));
}

QLineEdit *nameBox(const DictionaryWindow &window)
{
    return static_cast<QLineEdit *>(window.box(QStringLiteral("txtNazwa")));
}

} // namespace

sloDBOKO::sloDBOKO(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    // The lookup needs the boxes to exist already, so this must follow the base constructor, which
    // receives the description.
    numberBox(*this, "txtMiesiac")->installEventFilter(this);
    // Virtual calls made from here reach this class's overrides; during the base constructor they
    // would not.
    load();
}

DictionaryDescription sloDBOKO::dictionary()
{
    PropertyBox month{QStringLiteral("txtMiesiac"),
                      QStringLiteral("Miesiac"),
                      QStringLiteral("Miesiąc"),
                      BoxKind::Number,
                      2,
                      1.0,
                      12.0};
    month.mask = QStringLiteral("#0");
    PropertyBox year{
        QStringLiteral("txtRok"), QStringLiteral("Rok"), QStringLiteral("Rok"), BoxKind::Number, 4, 1900.0, 9999.0};
    year.mask = QStringLiteral("#0");
    year.sameRow = true;

    DictionaryDescription d;
    d.windowName = QStringLiteral("sloDBOKO");
    d.caption = QStringLiteral("Okresy obliczeniowe");
    d.code = QStringLiteral("DBOKO");
    // Sorting goes by the two columns, not by the joined text, where descending order would put
    // "9.2024" above "12.2024".
    d.listSql = QStringLiteral("SELECT miesiac & '.' & rok, miesiac & '.' & rok & Chr(9)  & nazwa FROM dboko "
                               "ORDER BY rok DESC, miesiac DESC");
    d.keyKind = KeyKind::Number;
    d.keys = {month, year};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa okresu (miesiąca)"),
                BoxKind::Text, 20}};
    d.lockedByD = false;
    return d;
}

// Gives the key in the order of the description, month first. With no row selected both parts stay
// 0, which is below the boxes' minimums of 1 and 1900.
RowKey sloDBOKO::keyOfList() const
{
    quint8 month = 0;
    qint16 year = 0;
    if (lst->ListIndex() >= 0)
        shell::OkresSplit(lst->Value(), month, year);
    return {{description().keys[0].field, int(month)}, {description().keys[1].field, int(year)}};
}

// Rebuilds the text of the list query's first column, without padding: month 3 and year 2024
// select "3.2024".
void sloDBOKO::showNewRow(const RowKey &key)
{
    lst->setValue(key[0].value.toString() + QLatin1Char('.') + key[1].value.toString());
}

// Leaves the boxes as they are when there is no next period to propose. The name is set outright
// here, replacing whatever the box held.
void sloDBOKO::proposeNewRow()
{
    const std::optional<Period> next = nextPeriod(database());
    if (!next)
        return;
    numberBox(*this, "txtMiesiac")->setValue(next->month);
    nameBox(*this)->setText(monthName(next->month));
    numberBox(*this, "txtRok")->setValue(next->year);
}

void sloDBOKO::refreshOthers()
{
    DictionaryWindow::refreshOthers();
    shell::OkresComboOdswiez();
}

// Fills the name only while it is empty, so a name already entered survives a change of month. An
// empty month or a fraction such as 2.5 names nothing, since toInt would round it to a month
// nobody typed.
void sloDBOKO::nameAfterMonth()
{
    const QVariant month = numberBox(*this, "txtMiesiac")->Value();
    if (!nameBox(*this)->text().isEmpty() || month.isNull() || month.toDouble() != std::floor(month.toDouble()))
        return;
    nameBox(*this)->setText(monthName(month.toInt()));
}

// Only watches the focus leaving the month box; the event still goes on to the base window, whose
// result is returned.
bool sloDBOKO::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("txtMiesiac")))
        nameAfterMonth();
    return DictionaryWindow::eventFilter(watched, event);
}

} // namespace dictionaries
