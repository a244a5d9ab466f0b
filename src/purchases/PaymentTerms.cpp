/*
 * Converts between payment days and due dates, and reads from the swfpl table what a payment form
 * implies. dueDateFor relies on daysOf to keep the day count within bounds, and AutoRozliczOdczyt
 * relies on OdczytBezTerminu for the settling flag.
 */
#include "purchases/PaymentTerms.h"

#include "connection/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

namespace purchases {

namespace {

constexpr int kDaysLimit = 36600; // a century: any date plus this many days is still a date

} // namespace

int daysOf(const QString &text)
{
    const QString plain = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < plain.size() && (plain[i] == QLatin1Char('-') || plain[i] == QLatin1Char('+')))
        negative = plain[i++] == QLatin1Char('-');
    int days = 0;
    // Stops at the first character that is not an ASCII digit, so "-14 dni" gives -14. Limiting at
    // each digit keeps long input from overflowing: "99999" reaches 9999 and then becomes 36600,
    // not 99999.
    for (; i < plain.size() && plain[i].isDigit() && plain[i].unicode() < 128; ++i)
        days = qMin(kDaysLimit, days * 10 + (plain[i].unicode() - u'0'));
    return negative ? -days : days;
}

std::optional<QDate> dueDateFor(const std::optional<QDate> &issue, const QString &daysText)
{
    if (!issue || !issue->isValid())
        return std::nullopt;
    return issue->addDays(daysOf(daysText));
}

std::optional<int> daysBetween(const QDate &issue, const QDate &due)
{
    if (!issue.isValid() || !due.isValid() || due <= issue)
        return std::nullopt;
    return int(issue.daysTo(due));
}

bool OdczytBezTerminu(qint32 par_indfpl, bool &par_autorozlicz)
{
    if (par_indfpl <= 0)
        return false;
    ui::HourglassGuard hourglass;
    try {
        db::Recordset row = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT BezTerminu, AutoRozlicz FROM swfpl WHERE Indfpl = ?"), db::RecordsetType::Snapshot,
            {par_indfpl});
        if (row.eof())
            return false;
        // The output is written only once a row was found, so a caller must set it beforehand.
        par_autorozlicz = row.value(1).toBool();
        return row.value(0).toBool();
    } catch (...) {
        return false;
    }
}

bool AutoRozliczOdczyt(const QVariant &issueDate, qint16 days, const QVariant &paymentForm)
{
    (void)issueDate;
    if (paymentForm.isNull() || paymentForm.toString().isEmpty() || days != 0)
        return false;
    // Starts as false because the read may leave it untouched; the returned "no term" answer is
    // not needed here.
    bool settles = false;
    OdczytBezTerminu(paymentForm.toInt(), settles);
    return settles;
}

} // namespace purchases
