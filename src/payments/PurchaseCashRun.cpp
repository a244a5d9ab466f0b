/*
 * Walks the purchase documents of the current register by year, month and number, and writes a
 * cash document for each one whose payment form is marked for automatic settlement. The register
 * settings are copied once and the user confirms once. Each row then passes the payment form check
 * and the required-field check, is turned into a CashSource and is written in its own transaction.
 * A write that returns false leads to a question whether to go on, while a missing field or an
 * exception ends the run. Only a run that reaches the end shows the count.
 */
#include "payments/PurchaseCashRun.h"

#include "connection/Connection.h"
#include "framework/SaveTalk.h"
#include "payments/CashDocuments.h"
#include "payments/CashRows.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"

namespace payments {

namespace {

// The fields a cash document needs and the program cannot do without.
bool complete(const db::Recordset &row)
{
    // purchaseSource converts these values without looking for null. A null date would quietly
    // become an invalid date and a null Indkon the contractor key 0, so this check has to come
    // first.
    for (const char *field : {"Data", "Datawyst", "Indkon", "WartBrutto"})
        if (row.value(field).isNull())
            return false;
    return true;
}

CashSource purchaseSource(const db::Recordset &row, const shell::PurchaseRegister &purchases)
{
    // A null text column becomes an empty string here, which is why the text fields are not among
    // those complete() demands.
    const auto text = [&row](const char *field) { return row.value(field).toString(); };
    CashSource source;
    source.mode = QStringLiteral("Nowy");
    source.sourceRegister = purchases.Indrza;
    source.kind = text("Inddok");
    source.number = text("Numer");
    source.date = row.value("Data").toDateTime().date();
    source.amount = money(row.value("WartBrutto"));
    source.currency = purchases.Indwal;
    source.contractor = row.value("Indkon").toInt();
    source.contractorText = text("Nazkon") + QStringLiteral(", ") + text("Adrkon");
    source.remarks = text("Uwagi");
    source.supplierNumber = text("Numdok");
    source.issueDate = row.value("Datawyst").toDateTime().date();
    return source;
}

bool autoSettled(const QVariant &indfpl)
{
    // Has to start as false: a null form is passed on as key 0, for which OdczytBezTer returns
    // without touching the flag. Its return value, about the due date, plays no part here.
    bool autoSettle = false;
    OdczytBezTer(indfpl.isNull() ? 0 : indfpl.toInt(), autoSettle);
    return autoSettle;
}

// One document's cash document in a transaction of its own, kept only when it was written; its
// questions are asked before that transaction.
bool writeOne(db::Database &database, const shell::PurchaseRegister &purchases, const CashSource &source)
{
    return framework::save::run([&] {
        db::Transaction transaction(database);
        // Returning here skips the commit, so nothing of a refused document is kept.
        if (!ZapiszDokumentKasowyZak(database, purchases, source))
            return false;
        transaction.commit();
        return true;
    });
}

} // namespace

bool OdczytBezTer(qint32 indfpl, bool &autoSettle)
{
    if (indfpl <= 0)
        return false;
    try {
        db::Recordset row = connection::BaseCurrent().openRecordset(
            "SELECT BezTerminu, AutoRozlicz FROM swfpl WHERE indfpl = " + QString::number(indfpl),
            db::RecordsetType::Snapshot);
        if (row.eof())
            return false;
        autoSettle = row.value("AutoRozlicz").toBool();
        return row.value("BezTerminu").toBool();
    } catch (...) {
        framework::save::passQuestion();
        return false;
    }
}

void WystawKWZakupy()
{
    const shell::ProgramState &state = shell::PrgStan();
    // A copy, not a reference: the register stays the same for the whole run even if the program
    // state changes while a question is on screen.
    const shell::PurchaseRegister purchases = state.ZakRejestr;
    if (!state.KasaObecna || purchases.KasaIndrka <= 0) {
        ui::message(nullptr, QStringLiteral("Nie przyporządkowano rejestru kasowego do rejestru zakupów."));
        return;
    }
    if (!ui::askYesNo(nullptr,
                      "Program wystawi dokumenty KW do wszystkich dokumentów rejestru zakupów z teminem płatności "
                      "oznaczonym parametrem Automatycznie rozlicz. Zaleca się przetestowanie funkcji na kopii bazy. "
                      "Wystawić dokumenty KW do wszystkich dokumentów zakupu rejestru: " +
                          purchases.nazwa + "?"))
        return;
    db::Database &database = connection::BaseCurrent();
    int written = 0;
    ui::hourglass(true);
    try {
        // Val(Numer) sorts the numbers by value, so 9 comes before 10; sorted as text, "10" would
        // come first.
        db::Recordset documents = database.openRecordset(
            QStringLiteral("SELECT * FROM zadok WHERE indrza = ? ORDER BY rok, Miesiac, Val(Numer) "),
            db::RecordsetType::Snapshot, {purchases.Indrza});
        for (; !documents.eof(); documents.moveNext()) {
            if (!autoSettled(documents.value("Indfpl")))
                continue;
            // Tested after the payment form, so an incomplete document that is not settled
            // automatically is passed over and does not end the run.
            if (!complete(documents)) {
                ui::hourglass(false);
                shell::ErrorReport(shell::programError(shell::progerr::InvalidUseOfNull,
                                                       QStringLiteral("Nieprawidłowe użycie wartości Null")),
                                   QStringLiteral("WystawKWZakupy"));
                return;
            }
            if (writeOne(database, purchases, purchaseSource(documents, purchases))) {
                ++written;
                continue;
            }
            // The hourglass is off while the question is open and comes back only when the user
            // goes on; a refusal leaves with it already off.
            ui::hourglass(false);
            if (!ui::askYesNo(nullptr, QStringLiteral("Kontynuować wystawianie dokumentów KW?")))
                return;
            ui::hourglass(true);
        }
    } catch (...) {
        framework::save::passQuestion();
        ui::hourglass(false);
        shell::ErrorReport(QStringLiteral("WystawKWZakupy"));
        return;
    }
    ui::hourglass(false);
    ui::message(nullptr, "Wystawiono: " + QString::number(written) + QStringLiteral(" dokumentów."),
                ui::Icon::Information);
}

} // namespace payments
