#include "sales/DocumentDelete.h"

#include "framework/SaveTalk.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "shell/PrgStan.h"

#include <optional>

namespace sales {

namespace {

const QString kTitle = QStringLiteral("Komunikat");

bool writesCash(const DocumentDeletion &document)
{
    return document.kasaObecna && document.kasaIndrka > 0;
}

// The number the register's numbering gives its last document of the document's year (or month);
// empty when it cannot be known, which counts as a difference.
QString lastNumber(const DocumentDeletion &document)
{
    try {
        qint32 counter = 0;
        QDate lastDate;
        return registers::NumerOstatni(QStringLiteral("fadok"), QStringLiteral("swrsp"), QStringLiteral("datawyst"),
                                       document.indrsp, document.datawyst, counter, lastDate);
    } catch (...) {
        framework::save::passQuestion();
        return {};
    }
}

// The closed mark as it stands in the database now, not as the list read it; none when the
// document is no longer stored.
std::optional<bool> closedNow(db::Database &database, const DocumentDeletion &document)
{
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT Wskzam FROM fadok WHERE indrsp = ? AND numer = ?"),
                               db::RecordsetType::Snapshot, {document.indrsp, document.numer});
    std::optional<bool> closed;
    if (!row.eof())
        closed = row.value(0).toBool();
    row.close();
    return closed;
}

// Orders and transport orders made into the document lose the link; a row that cannot be changed
// is passed over.
void releaseLinks(db::Database &database, const DocumentDeletion &document)
{
    QStringList tables;
    if (document.zamowieniaObecne)
        tables << QStringLiteral("zmdok");
    if (document.transportObecny)
        tables << QStringLiteral("trdok");
    for (const QString &table : tables)
        database.execute(QStringLiteral("UPDATE ") + table +
                             QStringLiteral(" SET indrsp = Null, numrsp = '' WHERE indrsp = ? AND numrsp = ?"),
                         {document.indrsp, document.numer}, db::OnError::Skip);
}

DeleteOutcome deleteUnderLock(QWidget *parent, db::Database &database, const DocumentDeletion &document)
{
    db::Transaction transaction(database);
    // What the list was read with may have changed since: a document deleted, a month closed.
    const std::optional<bool> closed = closedNow(database, document);
    if (!closed) {
        transaction.rollback();
        return DeleteOutcome::Gone;
    }
    if (*closed) {
        transaction.rollback();
        ui::message(parent, kClosedMonthMessage, ui::Icon::Exclamation, kTitle);
        return DeleteOutcome::Kept;
    }
    releaseLinks(database, document);
    if (writesCash(document) && !document.cash(database, document.kasaIndrka, document.indrsp, document.numer)) {
        transaction.rollback();
        return DeleteOutcome::Kept;
    }
    const QVariantList key{document.indrsp, document.numer};
    database.execute(QStringLiteral("DELETE FROM fapoz WHERE indrsp = ? AND numer = ?"), key);
    // Left behind, they would show on the next document given this number.
    database.execute(QStringLiteral("DELETE FROM dblnk WHERE Tablica = 'FADOK' AND Rejestr = ? AND numer = ?"), key);
    database.execute(QStringLiteral("DELETE FROM fadok WHERE indrsp = ? AND numer = ?"), key);
    transaction.commit();
    return DeleteOutcome::Deleted;
}

} // namespace

DocumentDeletion currentDeletion(qint32 indrsp, const QString &numer, const QDate &datawyst, bool wskzam)
{
    const shell::ProgramState &state = shell::PrgStan();
    DocumentDeletion document;
    document.indrsp = indrsp;
    document.numer = numer;
    document.datawyst = datawyst;
    document.wskzam = wskzam;
    document.numEdycja = state.SpNumerSzablon.NumEdycja;
    document.kasaIndrka = state.SpRejestr.KasaIndrka;
    document.zamowieniaObecne = state.ZamowieniaObecne;
    document.transportObecny = state.TransportObecny;
    document.kasaObecna = state.KasaObecna;
    document.cash = UsunDokumentKasowySp();
    return document;
}

DeleteAnswer UsunPytania(QWidget *parent, const DocumentDeletion &document)
{
    if (document.wskzam) {
        ui::message(parent, kClosedMonthMessage, ui::Icon::Exclamation, kTitle);
        return DeleteAnswer::Stop;
    }
    if (lastNumber(document) != document.numer) {
        if (!document.numEdycja) {
            const ui::Answer edit = ui::ask(
                parent,
                QStringLiteral("Usunięty może zostać tylko ostatni dokument. Możesz poprawić dokument z niezamkniętego "
                               "miesiąca. Chcesz poprawić dokument teraz?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No, kTitle);
            return edit == ui::Answer::Yes ? DeleteAnswer::Edit : DeleteAnswer::Stop;
        }
        if (ui::ask(parent,
                    QStringLiteral("Ustawiona jest opcja edycji numeru przez użytkownika. Program nie może stwierdzić "
                                   "czy usuwany dokument jest ostatnim dokumentem w rejestrze. Usunąć dokument?"),
                    ui::Buttons::YesNo, ui::Icon::Information, ui::Answer::No, kTitle) != ui::Answer::Yes)
            return DeleteAnswer::Stop;
    }
    // Without the cash routine the linked cash document would be left behind, naming a document
    // that no longer exists.
    if (writesCash(document) && !document.cash) {
        ui::message(parent,
                    QStringLiteral("Dokument jest powiązany z dokumentem kasowym, którego program nie może teraz "
                                   "usunąć. Dokument nie został usunięty."),
                    ui::Icon::Exclamation, kTitle);
        return DeleteAnswer::Stop;
    }
    if (ui::ask(parent,
                QStringLiteral("Dokument: ") + document.numer + QStringLiteral(" zostanie usunięty. Usunąć dokument?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::Yes, kTitle) != ui::Answer::Yes)
        return DeleteAnswer::Stop;
    return DeleteAnswer::Delete;
}

bool DokumentZapisany(db::Database &database, const DocumentDeletion &document)
{
    return closedNow(database, document).has_value();
}

DeleteOutcome UsunDokument(QWidget *parent, db::Database &database, const DocumentDeletion &document)
{
    if (writesCash(document) && !document.cash)
        return DeleteOutcome::Kept;
    // The cash routine's questions are asked before the transaction that deletes.
    return framework::save::run([&] { return deleteUnderLock(parent, database, document); });
}

} // namespace sales
