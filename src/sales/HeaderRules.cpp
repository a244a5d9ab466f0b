/*
 * Works out the header's due date and the take-over menu from values passed in, keeping no state.
 * Days text goes through daysOf into issuePlusDays, which TerminZDni uses to fill the term and the
 * due date; DniZTerminu runs the other way, from a typed date to days. Dates given or worked out
 * pass keptDate before they are used.
 */
#include "sales/HeaderRules.h"

#include "sales/SalesLayout.h"

#include <QRegularExpression>

#include <cmath>

namespace sales {

namespace {

// Dates the program can keep.
bool keptDate(const QDate &date)
{
    return date.isValid() && date.year() >= 100 && date.year() <= 9999;
}

// Gives none when the sum leaves the kept years, so callers leave the term and due date as they
// were.
std::optional<QDate> issuePlusDays(const QDate &issue, const QString &daysText)
{
    const qint64 days = daysOf(daysText);
    // Far beyond any date the program keeps: no addition is made.
    if (std::llabs(days) > 4000000)
        return std::nullopt;
    const QDate due = issue.addDays(days);
    return keptDate(due) ? std::optional<QDate>(due) : std::nullopt;
}

} // namespace

std::optional<QDate> termDate(const QString &text)
{
    const QDate date = QDate::fromString(text, kTermDateFormat);
    return keptDate(date) ? std::optional<QDate>(date) : std::nullopt;
}

qint64 daysOf(const QString &daysText)
{
    // Trailing text is ignored, so "14 dni" gives 14. At most 12 digits are taken, which keeps the
    // value well within qint64.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?\\d{1,12}(\\.\\d*)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(daysText);
    if (!match.hasMatch())
        return 0;
    // Floor rounds downwards for negatives too: "14.9" gives 14 and "-1.5" gives -2.
    return qint64(std::floor(match.captured(1).toDouble()));
}

DueDate TerminZDni(const QDate &issue, const DueDate &now, bool daysEnabled)
{
    DueDate next = now;
    // The placeholder needs its own test because it does not parse as a date. With issue on the
    // 10th and "14" days, any of the three becomes the 24th.
    const bool termFollows = now.term.isEmpty() || termDate(now.term) || now.term == kTermDatePlaceholder;
    if (termFollows && keptDate(issue)) {
        if (const std::optional<QDate> due = issuePlusDays(issue, now.days)) {
            next.term = due->toString(kTermDateFormat);
            next.due = *due;
        }
    }
    // Must come after the step above, as it overrides the due date set there; the term text stays
    // as that step left it.
    if (!daysEnabled) {
        next.days.clear();
        next.due = issue;
    }
    return next;
}

std::optional<QString> DniZTerminu(const QDate &issue, const QString &term)
{
    const std::optional<QDate> due = termDate(term);
    if (!due || !keptDate(issue))
        return std::nullopt;
    // Negative when the term lies before the issue date: three days earlier gives "-3".
    return QString::number(issue.daysTo(*due));
}

std::optional<QString> firstTermItem(int picked, const QDate &issue, const QString &days)
{
    if (picked == 1)
        return kTermDatePlaceholder;
    if (picked != 0)
        return std::nullopt;
    // The empty term makes TerminZDni follow the days, and it stays empty when no date can be
    // worked out, which is read here as none.
    const DueDate due = TerminZDni(issue, {days, QString(), {}}, true);
    return due.term.isEmpty() ? std::nullopt : std::optional<QString>(due.term);
}

WczytajMenuState wczytajMenu(const QString &kind, const Presence &presence,
                             const std::function<bool(const QString &picker)> &pickerBuilt)
{
    const bool correction = isCorrection(kind);
    // An empty pickerBuilt counts as no picker built, so every item is then disabled.
    const auto built = [&pickerBuilt](const QString &picker) { return pickerBuilt && pickerBuilt(picker); };
    WczytajMenuState state;
    state.faktura = {true, built(kPickerFaktura)};
    state.magazyn = {!correction, presence.magazyn && built(kPickerMagazyn)};
    state.zamowienie = {!correction, presence.zamowienia && built(kPickerZamowienie)};
    state.zlecenie = {true, presence.transport && built(kPickerZlecenie)};
    return state;
}

} // namespace sales
