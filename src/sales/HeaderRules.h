#pragma once
// The rules behind the sales editor's header: the due date kept by the issue date, the payment
// days and the term text, and which items the take-over menu "Wczytaj" offers. Plain values in
// and out; the editor applies them to its boxes.
#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace sales {

// A term text that is a date is written so; "[data]" stands for the due date worked out.
inline const QString kTermDateFormat = QStringLiteral("dd.MM.yyyy");
inline const QString kTermDatePlaceholder = QStringLiteral("[data]");

// The date a term text names ("dd.MM.yyyy" exactly), or none.
std::optional<QDate> termDate(const QString &text);
// The days a days text stands for: its leading number, 0 when it has none; a fraction counts as
// the day it falls in.
qint64 daysOf(const QString &daysText);

// The three header values the due date lives in.
struct DueDate {
    QString days;
    QString term;
    QDate due; // null when none
};

// Due date from the days: a term text that is empty, a date or "[data]" becomes issue + days, and
// the due date with it (a term text such as "od daty otrzymania faktury" and a missing issue date
// leave both alone); then, when the days box is disabled (a payment form without a due date), the
// days are emptied and the due date is the issue date.
DueDate TerminZDni(const QDate &issue, const DueDate &now, bool daysEnabled);
// Days from a term text the user typed: a date gives its distance from the issue date in days;
// anything else, or no issue date, gives none.
std::optional<QString> DniZTerminu(const QDate &issue, const QString &term);
// The first item of the term list once the user picked item `picked`: picking "[data]" (item 0)
// writes the due date the days give into it (none when they give none); picking the next item
// puts "[data]" back; any other leaves it.
std::optional<QString> firstTermItem(int picked, const QDate &issue, const QString &days);

// The take-over menu "Wczytaj": each item shown and usable.
struct MenuItemState {
    bool visible = true;
    bool enabled = true;
};
struct WczytajMenuState {
    MenuItemState faktura;    // "Dokument sprzedaży"
    MenuItemState magazyn;    // "Dokument magazynowy"
    MenuItemState zamowienie; // "Zamówienie"
    MenuItemState zlecenie;   // "Zlecenie transportowe"
};
// The other programs of the suite present in the database.
struct Presence {
    bool magazyn = false;
    bool zamowienia = false;
    bool transport = false;
};
// The names of the pickers the items open.
inline const QString kPickerFaktura = QStringLiteral("dajFADOK");
inline const QString kPickerMagazyn = QStringLiteral("dajMGDOK");
inline const QString kPickerZamowienie = QStringLiteral("dajZMDOK");
inline const QString kPickerZlecenie = QStringLiteral("dajTRDOK");
// A correction takes no warehouse document or order; an item of another program needs that
// program; an item whose picker the program does not have is never enabled.
WczytajMenuState wczytajMenu(const QString &kind, const Presence &presence,
                             const std::function<bool(const QString &picker)> &pickerBuilt);

} // namespace sales
