/*
 * Decides whether a sales document may be stored, by running a fixed list of checks until one of
 * them objects. A check returns an empty Step to go on, or a CheckOutcome that stops the save and
 * may name the field to focus. The check that objects usually talks to the user itself, so the
 * caller has only to apply the outcome. The period check also fills in the year and month that a
 * passed outcome carries to the save.
 */
#include "sales/SaveChecks.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "dictionaries/ChangeRights.h"
#include "platform/db/Database.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "registers/Periods.h"
#include "sales/DocumentLookups.h"
#include "sales/Lookups.h"
#include "sales/SalesLayout.h"
#include "sales/Totals.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"

#include <functional>

namespace sales {

namespace {

// What one check found: nothing (go on), or the stop with the field to focus.
using Step = std::optional<CheckOutcome>;

// The passed flag keeps its default of false, which is what makes this outcome a stop.
CheckOutcome stop(Focus focus = Focus::None)
{
    CheckOutcome outcome;
    outcome.focus = focus;
    return outcome;
}

// Returns a stop whatever the icon, so a check can show its message and end in a single return
// statement.
Step tell(const QString &text, ui::Icon icon, Focus focus = Focus::None)
{
    ui::message(nullptr, text, icon);
    return stop(focus);
}

Step inform(const QString &text, Focus focus = Focus::None)
{
    return tell(text, ui::Icon::Information, focus);
}

// A question answered No stops the save with the focus given.
Step unlessYes(const QString &question, Focus focus = Focus::None)
{
    if (ui::askYesNo(nullptr, question, ui::Answer::No))
        return std::nullopt;
    return stop(focus);
}

// Empty when the text is no number; callers decide for themselves what that means.
std::optional<num::Currency> amountOf(const QString &text)
{
    return num::Currency::parse(text.trimmed());
}

Step rights()
{
    // The register comes from the program state and not from the document, so the right is tested
    // for the register now in use.
    const qint32 reg = shell::PrgStan().SpRejestr.Indrsp;
    if (connection::UprReadOnly(QStringLiteral("swrsp"), reg) || connection::BaseReadOnlyOpen())
        return inform(QString::fromUtf8(dictionaries::ChangeRefusedText));
    return std::nullopt;
}

Step numberAndDates(const SalesDocument &d)
{
    // The number is the one field here without a focus of its own; both dates send the user to
    // their boxes.
    if (d.number.isEmpty())
        return inform(QStringLiteral("Wprowadź numer dokumentu i spróbuj ponownie."));
    if (d.issueDate.isNull())
        return inform(QStringLiteral("Wprowadź datę wystawienia dokumentu i spróbuj ponownie."), Focus::Datawyst);
    if (d.deliveryDate.isNull())
        return inform(QStringLiteral("Wprowadź datę sprzedaży i spróbuj ponownie."), Focus::Datasprz);
    return std::nullopt;
}

// Works out the accounting period from the issue date and writes it into the outcome that
// SprawdzDokument returns on success. The order matters: the closed month test needs the year and
// month that OkresCheck has just set.
Step period(const SalesDocument &d, CheckOutcome &passed)
{
    if (!registers::OkresCheck(d.issued(), passed.year, passed.month))
        return stop();
    switch (registers::ZamknietyRejestr(QStringLiteral("fadok"), QStringLiteral("swrsp"),
                                        shell::PrgStan().SpRejestr.Indrsp, passed.month, passed.year)) {
    case registers::MonthState::Open:
        return std::nullopt;
    case registers::MonthState::Closed:
        return tell(QStringLiteral("Dokument należy do zamkniętego miesiąca. Zapis zabroniony."),
                    ui::Icon::Exclamation);
    // A state that could not be read stops the save just as a closed month does, but without a
    // message from here.
    case registers::MonthState::Failed:
        break;
    }
    return stop();
}

Step buyerAndPayment(const SalesDocument &d)
{
    if (d.konIndkon <= 0)
        return inform(QStringLiteral("Wprowadź nabywcę (kontrahenta) i spróbuj ponownie."));
    if (d.paymentForm.isNull()) {
        // The save stops on either answer; Yes only opens the list of payment forms first, so that
        // the user can define one and save again.
        if (ui::askYesNo(nullptr, QStringLiteral("Dokument nie ma określonego sposobu zapłaty. Chcesz zdefiniować "
                                                 "teraz formy płatności?")))
            shell::runCommand(QStringLiteral("mnuSloFormyPlat"));
        return stop();
    }
    // A term of 0 days is questioned only while the days box is enabled. Yes lets the remaining
    // tests of this check run, No stops with the focus on the box.
    if (d.daysEnabled && db::sqlfunctions::leadingNumber(d.daysText) == 0) {
        if (Step refused = unlessYes(QStringLiteral("Dokument nie ma ustalonego terminu płatności. Chcesz zapisać "
                                                    "dokument?"),
                                     Focus::Dni))
            return refused;
    }
    if (!d.lines.hasLines())
        return inform(QStringLiteral("Wprowadź pozycje dokumentu i spróbuj ponownie."));
    // BezTerminu needs this output, but the check uses only its return value. A form that needs a
    // term and has no term text leads to a question, not to a refusal.
    bool settles = false;
    if (!BezTerminu(d.paymentForm.toInt(), settles) && d.termText.isEmpty())
        return unlessYes(QStringLiteral("Dokument nie ma określonego terminu płatności. Zapisać dokument?"),
                         Focus::Terplat);
    return std::nullopt;
}

Step exchangeRate(const SalesDocument &d)
{
    const QString code = d.currencyText;
    // Zloty documents need no rate. PLN is compared exactly, while ZŁ is accepted in either case.
    if (code.isEmpty() || code == QLatin1String("PLN") || code.toUpper() == QStringLiteral("ZŁ"))
        return std::nullopt;
    const std::optional<num::Currency> vat = amountOf(d.totals.vat);
    // The rate serves to express the VAT in PLN, so no VAT means no demand for it. A EUR document
    // with VAT of 0 passes without a rate; with VAT of 23 it needs one that is neither Null nor 0.
    if (!vat || vat->isZero())
        return std::nullopt;
    if (!d.rate.isNull() && d.rate.toDouble() != 0)
        return std::nullopt;
    return tell(QStringLiteral("Dla dokumentów w walutach obcych wymagane jest wprowadznie kursu, celem obliczenia "
                               "wartości podatku VAT wyrażonego w PLN. Wprowadź kurs waluty i spróbuj ponownie"),
                ui::Icon::Exclamation, Focus::Kurs);
}

Step correctedAlready(const SalesDocument &d)
{
    QString kind, number;
    if (!BylKorygowany(shell::PrgStan().SpRejestr.Indrsp, d.kindCode(), d.number, kind, number))
        return std::nullopt;
    return inform(QStringLiteral("Dokument był korygowany dokumentem: ") + kind + QStringLiteral(" Numer ") + number +
                  QStringLiteral(". Dokument nie może zostać poprawiony. Popraw lub usuń korektę dokumentu."));
}

Step correctionFields(const SalesDocument &d)
{
    // No corrected kind at all is as good as an empty one: the correction would not name what it
    // corrects.
    if (d.correctedKind.isNull() || d.correctedKind.toString().isEmpty())
        return inform(QStringLiteral("Wprowadź nazwę dokumentu podlegającego korekcie i spróbuj ponownie."),
                      Focus::DokKor);
    if (d.correctedNumber.isEmpty())
        return inform(QStringLiteral("Wprowadź numer dokumentu podlegającego korekcie i spróbuj ponownie."),
                      Focus::KorNumer);
    if (d.correctedDate.isNull())
        return inform(QStringLiteral("Wprowadź datę wystawienia dokumentu podlegającego korekcie i spróbuj ponownie."),
                      Focus::KorDatawyst);
    // The prompt counts as no reason, with or without its trailing blank, since the user may have
    // left it as it was put in.
    if (d.remarks.isEmpty() || d.remarks == QStringLiteral("Powód korekty:") || d.remarks == kReasonPrompt) {
        Step refused = inform(QStringLiteral("W polu: Uwagi wpisz powód korekty i spróbuj ponownie."), Focus::Uwagi);
        // Hands the prompt back in the outcome, so that the remarks can be filled with the text
        // the reason is to follow.
        refused->remarks = kReasonPrompt;
        return refused;
    }
    return std::nullopt;
}

Step positiveLines(const SalesDocument &d)
{
    // The column tested follows the basis of the register: line values are judged gross in a gross
    // register and net otherwise.
    const QString column = grossBasis(shell::PrgStan().SpRejestr.PodstawaVAT) ? kol::WartBrutto : kol::WartNetto;
    // Strictly above 0 is required of the smallest value, so one zero or empty cell is enough to
    // raise the question. Yes still lets the document through.
    if (columnMinimum(d.lines, column) > num::Currency())
        return std::nullopt;
    return unlessYes(QStringLiteral("Dokument zawiera pozycje o zerowej lub ujemnej wartości. Zapisać dokument?"));
}

Step totals(const SalesDocument &d)
{
    if (d.totalsValid)
        return std::nullopt;
    return tell(kTotalsMessage, ui::Icon::Exclamation);
}

} // namespace

// Goes through the rows once, keeping the least amount so far. Cells of 5, blank and "abc" give 0:
// the blank counts as 0 and the text is passed over.
num::Currency columnMinimum(const LineGrid &grid, const QString &caption)
{
    std::optional<num::Currency> least;
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        const QString text = grid.cell(row, caption).trimmed();
        const std::optional<num::Currency> amount = text.isEmpty() ? num::Currency() : amountOf(text);
        if (amount && (!least || *amount < *least))
            least = amount;
    }
    return least.value_or(num::Currency());
}

bool BylKorygowany(qint32 indrsp, const QString &inddok, const QString &numer, QString &zroDok, QString &zroNum)
{
    if (indrsp <= 0)
        return false;
    ui::HourglassGuard hourglass;
    // The outputs are written only when a correction is found; on false they keep what the caller
    // put in them.
    const std::optional<CorrectingDocument> correction =
        correctingDocument(connection::BaseCurrent(), indrsp, inddok, numer);
    if (!correction)
        return false;
    zroDok = correction->kind;
    zroNum = correction->number;
    return true;
}

CheckOutcome SprawdzDokument(const SalesDocument &d)
{
    CheckOutcome passed;
    const bool correction = isCorrection(d.kindCode());
    // Kept as callables so that a check runs, and asks its question, only after the ones before it
    // have passed. A correction is asked for its own fields in place of the question about values
    // not above 0.
    const std::function<Step()> checks[] = {
        [&] { return rights(); },
        [&] { return numberAndDates(d); },
        [&] { return period(d, passed); },
        [&] { return buyerAndPayment(d); },
        [&] { return exchangeRate(d); },
        [&] { return correctedAlready(d); },
        [&] { return correction ? correctionFields(d) : positiveLines(d); },
        [&] { return totals(d); },
    };
    for (const auto &check : checks)
        if (Step refused = check())
            return *refused;
    passed.passed = true;
    return passed;
}

} // namespace sales
