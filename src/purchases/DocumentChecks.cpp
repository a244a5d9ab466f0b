/*
 * Checks a purchase document in two stages: first the editor's values, then the rows already
 * stored in the database. A check stops at its first obstacle and returns a result with passed
 * false, which may name a control for the focus. Small helpers build these results and send
 * messages and yes/no questions through framework::save, so both stages share them. A refusal is
 * only a return value: nothing is thrown or undone for it here, and the caller has to look at
 * passed.
 */
#include "purchases/DocumentChecks.h"

#include "connection/Login.h"
#include "connection/Rights.h"
#include "framework/SaveTalk.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "registers/Periods.h"
#include "shell/mdiMenu.h"

namespace purchases {

namespace {

using ui::Answer;
using ui::Buttons;
using ui::Icon;

// Shared by checkFields() and checkMonthOpen(), so a month closed between the two stages is
// refused in the same words.
const QString kClosedMonthRefusal = QStringLiteral("Dokument należy do zamkniętego miesiąca. Zapis zabroniony.");

// A template because FieldChecks carries a period that a plain CheckResult lacks. It says nothing
// to the user; refusedWith() adds the message.
template <typename Result>
Result refused(const QString &focus = {})
{
    Result result;
    result.passed = false;
    result.focus = focus;
    return result;
}

// The checks inside the save's transaction tell and ask through framework::save: no box is up while
// the transaction holds the write lock.
template <typename Result>
Result refusedWith(QWidget *parent, const QString &text, Icon icon, const QString &focus = {})
{
    framework::save::tell(parent, text, icon);
    return refused<Result>(focus);
}

CheckResult passed()
{
    CheckResult result;
    result.passed = true;
    return result;
}

bool askedYes(QWidget *parent, const QString &text, Answer defaultButton)
{
    return framework::save::ask(parent, text, Buttons::YesNo, Icon::Question, defaultButton) == Answer::Yes;
}

} // namespace

FieldChecks checkFields(QWidget *parent, const EditorValues &values, const shell::PurchaseRegister &reg)
{
    // Comes first, so a user who may not write is not led through field messages towards a save
    // that cannot succeed.
    if (connection::UprReadOnly(QStringLiteral("swrza"), reg.Indrza))
        return refused<FieldChecks>();
    if (values.Numer.isEmpty())
        return refusedWith<FieldChecks>(parent, QStringLiteral("Wprowadź lp rejestru i spróbuj ponownie."),
                                        Icon::Information, QStringLiteral("txtNumer"));
    if (values.Numdok.isEmpty())
        return refusedWith<FieldChecks>(parent, QStringLiteral("Wprowadź numer dokumentu i spróbuj ponownie."),
                                        Icon::Information, QStringLiteral("txtNumdok"));
    if (values.Data.isNull())
        return refusedWith<FieldChecks>(parent, QStringLiteral("Wprowadź datę dokumentu i spróbuj ponownie."),
                                        Icon::Information, QStringLiteral("txtData"));
    // Refused whatever the answer: Yes only opens the dictionary, and the document still has no
    // kind until the user picks one and saves again.
    if (values.Inddok.isNull()) {
        if (askedYes(parent,
                     QStringLiteral("Dokument nie ma określej nazwy dokumentu zakupu. Chcesz zdefiniować teraz "
                                    "dokumenty zakupu?"),
                     Answer::No))
            shell::runCommand(QStringLiteral("mnuSloDokZak"));
        return refused<FieldChecks>();
    }
    if (values.Datawyst.isNull())
        return refusedWith<FieldChecks>(parent,
                                        QStringLiteral("Wprowadź datę wystawienia dokumentu i spróbuj ponownie."),
                                        Icon::Information, QStringLiteral("txtDatawyst"));
    // passed stays false until the last check is through. OkresCheck() fills year and month, which
    // the closed-month test below needs, so it has to run before it.
    FieldChecks result;
    if (!registers::OkresCheck(values.Data.toDate(), result.year, result.month))
        return refused<FieldChecks>();
    switch (registers::ZamknietyRejestr(QStringLiteral("zadok"), QStringLiteral("swrza"), reg.Indrza, result.month,
                                        result.year)) {
    case registers::MonthState::Open:
        break;
    case registers::MonthState::Closed:
        return refusedWith<FieldChecks>(parent, kClosedMonthRefusal, Icon::Exclamation);
    // The month's state is not known here, so the save is refused without claiming that the month
    // is closed.
    case registers::MonthState::Failed:
        return refused<FieldChecks>();
    }
    // An empty subject can be accepted: Yes goes on to the remaining checks, No refuses and names
    // the field.
    if (values.Dotyczy.isEmpty() &&
        !askedYes(parent, QStringLiteral("Dokument nie ma wypełnionego pola: Dotyczy. Chcesz zapisać dokument?"),
                  Answer::No))
        return refused<FieldChecks>(QStringLiteral("txtDotyczy"));
    // A payment form is required only where the register has termin set; elsewhere a Null one
    // passes. As with the document kind, either answer refuses.
    if (reg.termin && values.Indfpl.isNull()) {
        if (askedYes(parent,
                     QStringLiteral("Dokument nie ma wypełnionego pola: Sposób zapłaty. Wymagane jest wprowadzenie "
                                    "danych do słownika. Chcesz wprowadzić nazwy form płatności teraz?"),
                     Answer::Yes))
            shell::runCommand(QStringLiteral("mnuSloFormyPlat"));
        return refused<FieldChecks>();
    }
    if (values.Indwal.isNull())
        return refusedWith<FieldChecks>(
            parent, QStringLiteral("Dokument nie ma określonej waluty. Uzupełnij dane i spróbuj ponownie"),
            Icon::Exclamation, QStringLiteral("cmbIndwal"));
    // A refusal after OkresCheck(), such as the one for a missing currency, already carries a year
    // and month, so the period means something only together with passed.
    result.passed = true;
    return result;
}

CheckResult checkMonthOpen(QWidget *parent, db::Database &database, qint32 indrza, quint8 month, qint16 year)
{
    // The database is handed over, unlike in checkFields(), so the look-up goes through the
    // connection that the save's transaction is on.
    if (registers::monthClosedIn(database, QStringLiteral("zadok"), QStringLiteral("swrza"), indrza, month, year))
        return refusedWith<CheckResult>(parent, kClosedMonthRefusal, Icon::Exclamation);
    return passed();
}

CheckResult checkChangedDocument(QWidget *parent, db::Database &database, qint32 indrza, const QString &lookupNumber,
                                 const QString &dokAutor)
{
    // Looks at the stored row, not at the new date. A document stored in a closed March and now
    // dated in an open April passes checkMonthOpen() and is stopped here.
    db::Recordset closed = database.openRecordset(
        QStringLiteral("SELECT Count(*) FROM zadok WHERE Indrza = ? AND Numer = ? AND Wskzam <> 0"),
        db::RecordsetType::Snapshot, {indrza, lookupNumber});
    // Count(*) gives one row even when nothing matches, so the value can be read without an eof()
    // test.
    if (closed.value(0).toLongLong() > 0)
        return refusedWith<CheckResult>(parent,
                                        QStringLiteral("Dokument nr ") + lookupNumber +
                                            QStringLiteral(" należy do zamkniętego miesiąca. Zapis zabroniony."),
                                        Icon::Exclamation);
    // The author is compared only when UserEdCheck() is true. An empty dokAutor differs from a
    // filled UserId and so counts as another user.
    if (connection::UserEdCheck() && connection::currentUser().UserId != dokAutor)
        return refusedWith<CheckResult>(parent,
                                        QStringLiteral("Nie masz uprawnień do edycji dokumentów wprowadzonych przez "
                                                       "innych użytkowników. Zapis zabroniony."),
                                        Icon::Information);
    return passed();
}

CheckResult checkRepeatedNumdok(QWidget *parent, db::Database &database, qint32 indrza, const QString &numdok,
                                const Contractor &supplier)
{
    // All three must match: the same number from another supplier, or in another register, raises
    // no question.
    db::Recordset earlier = database.openRecordset(
        QStringLiteral("SELECT Numer, Datawyst FROM zadok WHERE Indrza = ? AND Numdok = ? AND Indkon = ?"),
        db::RecordsetType::Snapshot, {indrza, numdok, supplier.Indkon});
    if (earlier.eof())
        return passed();
    const QVariant issued = earlier.value(1);
    // Names the first row the query gives, even if several match. A Null issue date leaves a blank
    // in the text.
    const QString question =
        QStringLiteral("Dokument o numerze: ") + numdok + QStringLiteral(" od kontrahenta: ") + supplier.Nazkon +
        QStringLiteral(" istnieje w bazie danych, został zapisany pod numerem rejestru: ") +
        earlier.value(0).toString() + QStringLiteral(", z dnia: ") +
        (issued.isNull() ? QString() : shortDate(issued.toDate())) + QStringLiteral(" - Zapisać dokument?");
    if (askedYes(parent, question, Answer::Yes))
        return passed();
    return refused<CheckResult>(QStringLiteral("txtData"));
}

CheckResult checkEarlierDate(QWidget *parent, qint32 indrza, const QDate &data)
{
    // last starts out invalid; if NumerOstatni() leaves it so, checkEarlierThan() passes without a
    // question.
    qint32 counter = 0;
    QDate last;
    registers::NumerOstatni(QStringLiteral("zadok"), QStringLiteral("swrza"), QStringLiteral("data"), indrza, data,
                            counter, last);
    return checkEarlierThan(parent, last, data);
}

CheckResult checkEarlierThan(QWidget *parent, const QDate &last, const QDate &data)
{
    // With a last date of 10 March, 10 and 11 March pass and 9 March asks. Without its validity
    // test, an invalid data would compare as earlier than every valid date and raise the question.
    if (!last.isValid() || !data.isValid() || data >= last)
        return passed();
    const QString question = QStringLiteral("Data dokumentu jest wcześniejsza od daty ostanio zapisanego dokumentu. "
                                            "Ostatni dokument zapisano z datą: ") +
                             shortDate(last) + QStringLiteral(". Zapisać dokument?");
    // No is the default here, while a repeated number defaults to Yes: Enter alone does not accept
    // a date out of order.
    if (askedYes(parent, question, Answer::No))
        return passed();
    return refused<CheckResult>(QStringLiteral("txtData"));
}

} // namespace purchases
