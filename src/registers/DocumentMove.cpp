/*
 * Moves a purchase document to another register and offers the targets in the grid's popup menu.
 * The window command finds the current row and passes its number to the move, which checks the
 * user's rights, then does the remaining checks, the numbering and three updates inside one
 * transaction. An empty text travels back through the layers as the sign of a refusal, and the
 * window is refreshed only when a new number comes back. The source register is taken from the
 * shared program state, both for the move and for the list of targets.
 */
#include "registers/DocumentMove.h"

#include "connection/Connection.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "framework/GridPopup.h"
#include "framework/RecordHelpers.h"
#include "framework/RowCommands.h"
#include "framework/SaveTalk.h"
#include "platform/controls/DataGrid.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "registers/Periods.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QMenu>

#include <exception>
#include <optional>

namespace registers {

namespace {

// Starts with a blank because it is appended to a finished sentence.
const QString kNotMoved = QStringLiteral(" Dokument nie został przeniesiony.");

// The result is false in every case, so a check can tell the user and give up in one return
// statement.
bool refuse(const QString &text)
{
    framework::save::tell(nullptr, text, ui::Icon::Exclamation);
    return false;
}

// The document's closed mark as the file has it now; none when it is no longer stored.
std::optional<bool> monthClosed(db::Database &database, qint32 source, const QString &number)
{
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT Wskzam FROM zadok WHERE Indrza = ? AND Numer = ?"),
                               db::RecordsetType::Snapshot, {source, number});
    if (row.eof())
        return std::nullopt;
    // A Null mark converts to false, so such a document counts as open.
    return row.value(0).toBool();
}

// A base without the "kadok" table has no cash documents to link. The table is looked for first,
// since a query on a missing one would fail and stop the move.
bool cashLinked(db::Database &database, qint32 source, const QString &number)
{
    if (!database.hasTable(QStringLiteral("kadok")))
        return false;
    db::Recordset row = database.openRecordset(
        QStringLiteral("SELECT Count(*) FROM kadok WHERE ZRodzaj = 'ZAK' AND ZRejestr = ? AND ZNumer = ?"),
        db::RecordsetType::Snapshot, {source, number});
    return row.value(0).toLongLong() > 0;
}

// Whether the user may change both registers.
bool mayChange(qint32 source, qint32 target)
{
    if (connection::UprReadOnly(QStringLiteral("swrza"), source) ||
        connection::UprReadOnly(QStringLiteral("swrza"), target))
        return refuse(QStringLiteral("Nie masz uprawnień do zmiany dokumentów rejestru.") + kNotMoved);
    return true;
}

// Whether the registers allow the move, looked at under the write lock: no month closes and no cash
// document comes before the commit. A refusal is told once the transaction has been rolled back.
bool movable(db::Database &database, qint32 source, const QString &number, qint32 target, const QDate &today)
{
    // Three answers are told apart: no value when the document is gone, true when its month is
    // closed, false when the move may go on.
    const std::optional<bool> closed = monthClosed(database, source, number);
    if (!closed)
        return refuse(framework::deletedRowText(QStringLiteral("Dokument")) + kNotMoved);
    if (*closed)
        return refuse(QStringLiteral("Dokument należy do zamkniętego miesiąca. Otwórz miesiąc (menu Narzędzia, "
                                     "polecenie Zamknięcie miesiąca) i spróbuj ponownie."));
    qint16 year = 0;
    quint8 month = 0;
    // Today's period is asked for, not the document's own, because the moved document will carry
    // today's date.
    if (!OkresCheck(today, year, month))
        return false;
    // The source side was judged by the document's own mark; the target is judged by the month the
    // document is about to enter.
    switch (ZamknietyRejestr(QStringLiteral("zadok"), QStringLiteral("swrza"), target, month, year)) {
    case MonthState::Open:
        break;
    case MonthState::Closed:
        return refuse(QStringLiteral("Dokument należy do zamkniętego miesiąca. Zapis zabroniony."));
    case MonthState::Failed:
        return false;
    }
    if (cashLinked(database, source, number))
        return refuse(QStringLiteral("Do dokumentu zapisany jest dokument kasowy.") + kNotMoved);
    return true;
}

// The target's next number; empty after telling the user why there is none.
QString targetNumber(qint32 target, const QDate &today)
{
    const NumeracjaOkresu numbers =
        NumeryOkresu(QStringLiteral("zadok"), QStringLiteral("swrza"), QStringLiteral("data"), target, today);
    // Only a register that was found and read, yet yields no next number, is reported as lacking
    // automatic numbering. The other cases are left to NumerNowyDostepny.
    if (numbers.defined && numbers.read && numbers.next.isEmpty()) {
        refuse(QStringLiteral("Rejestr docelowy nie numeruje dokumentów automatycznie.") + kNotMoved);
        return {};
    }
    return NumerNowyDostepny(numbers) ? numbers.next : QString();
}

// Nothing is written until both the checks and the numbering have succeeded. A return before the
// commit leaves the transaction uncommitted, and an exception from any update does the same, so
// header, lines and links move together or not at all.
QString moveUnderLock(db::Database &database, qint32 source, const QString &number, qint32 target, const QDate &today,
                      const QString &userId)
{
    db::Transaction transaction(database);
    if (!movable(database, source, number, target, today))
        return {};
    // Taken inside the same transaction that stores it, and after the checks, so a refused move
    // does not get as far as asking for a number.
    const QString moved = targetNumber(target, today);
    if (moved.isEmpty())
        return {};
    // The old register and number, appended to each update's values to fill its WHERE clause. The
    // order must match the question marks: the header update has six new values and then these
    // two, the lines five and two, the links two and two.
    const QVariantList keys{source, number};
    database.execute(
        QStringLiteral("UPDATE zadok SET Indrza = ?, Numer = ?, Data = ?, Miesiac = ?, Rok = ?, Indoso = ? "
                       "WHERE Indrza = ? AND Numer = ?"),
        QVariantList{target, moved, today, today.month(), today.year(), framework::TextToRst(userId)} + keys);
    database.execute(QStringLiteral("UPDATE zapoz SET Indrza = ?, Numer = ?, Data = ?, Miesiac = ?, Rok = ? "
                                    "WHERE Indrza = ? AND Numer = ?"),
                     QVariantList{target, moved, today, today.month(), today.year()} + keys);
    // The links name their owner by table, register and number, so the table test keeps links of
    // other tables with the same register and number untouched.
    database.execute(QStringLiteral("UPDATE dblnk SET Rejestr = ?, Numer = ? WHERE Tablica = 'ZADOK' AND Rejestr = ? "
                                    "AND Numer = ?"),
                     QVariantList{target, moved} + keys);
    transaction.commit();
    return moved;
}

} // namespace

QString moveDocument(db::Database &database, qint32 source, const QString &number, qint32 target, const QDate &today,
                     const QString &userId)
{
    // Rights are checked before the transaction is opened, so a user who may only view one of the
    // registers is turned away without starting it.
    if (!mayChange(source, target))
        return {};
    return framework::save::run([&] { return moveUnderLock(database, source, number, target, today, userId); });
}

void DokumentPrzeniesRejestr(const QString &windowName, const QString &targetKey)
{
    if (windowName != QLatin1String("karZADOK"))
        return;
    QWidget *found = shell::findWindow(windowName);
    auto *window = dynamic_cast<shell::RegisterWindow *>(found);
    // A window that is not found, or is not a register window, ends as a null data source here, so
    // the one test below covers these cases as well as a grid without a current row.
    controls::DataControl *data = window ? window->DataSource() : nullptr;
    if (!data || data->currentRow() < 0)
        return;
    try {
        if (framework::refuseDeletedRow(*window, QStringLiteral("Dokument")))
            return;
        db::Recordset &rows = data->Recordset();
        // The recordset has a position of its own, which must be set to the grid's current row
        // before the number is read.
        rows.setAbsolutePosition(data->currentRow());
        const QString number = rows.value(QStringLiteral("Numer")).toString();
        const QDate today = QDate::currentDate();
        db::Database database = connection::BaseCurrent();
        const QString moved = moveDocument(database, shell::PrgStan().ZakRejestr.Indrza, number, targetKey.toInt(),
                                           today, connection::currentUser().UserId);
        if (moved.isEmpty())
            return;
        // Set again before the neighbour is looked up, so the search starts from the moved
        // document's row whatever happened to the position meanwhile.
        rows.setAbsolutePosition(data->currentRow());
        // Must be read before the refresh, which needs the neighbour's number to know which row to
        // show. Without a neighbour an empty text is passed.
        const QVariant neighbour = framework::RstNeighbourValue(rows, QStringLiteral("Numer"));
        window->KarRefreshRow(QStringLiteral("Usun"),
                              framework::isNullOrEmpty(neighbour) ? QString() : neighbour.toString(), today);
    } catch (const std::exception &error) {
        shell::ErrorReport(shell::errInfo(error), QStringLiteral("DokumentPrzeniesRejestr"));
    }
}

bool RejestrPrzeniesMenu(QWidget *window, QMenu &submenu)
{
    const shell::PurchaseRegister &reg = shell::PrgStan().ZakRejestr;
    if (shell::windowName(window) != QLatin1String("karZADOK") || !reg.Roboczy)
        return false;
    const QList<QAction *> entries = submenu.actions();
    // The first entry is reused if the submenu has one. It gets no connection here, because its
    // click is served by the "mnuRSRejestr" command, which reads the key from the entry's data.
    QAction *first = entries.isEmpty() ? submenu.addAction(QString()) : entries.first();
    try {
        // The user's own list of excluded registers. For a user id "7" the parameter is named
        // "WYK7swrza".
        const QString excluded = shell::databaseLink().parameter(
            QStringLiteral("WYK") + shell::databaseLink().userId() + QStringLiteral("swrza"), QString());
        QString sql = shell::excludeRegisters(QStringLiteral("SELECT indrza, nazwa FROM swrza ORDER BY nazwa"),
                                              QStringLiteral("indrza"), excluded);
        const QString sameKind = QStringLiteral("indrza <> ") + QString::number(reg.Indrza) +
                                 QStringLiteral(" And rodzaj = ") + db::textLiteral(reg.rodzaj) + QStringLiteral(" ");
        // The condition has to stand before ORDER BY, and its first word depends on whether the
        // exclusion has already added a WHERE. With no exclusion and register 4 the text becomes
        // "... FROM swrza WHERE indrza <> 4 And rodzaj = ... ORDER BY nazwa".
        sql.insert(sql.indexOf(QStringLiteral("ORDER BY")),
                   (sql.contains(QStringLiteral("WHERE")) ? QStringLiteral("And ") : QStringLiteral("WHERE ")) +
                       sameKind);
        db::Recordset rows = connection::BaseCurrent().openRecordset(sql, db::RecordsetType::Snapshot);
        if (rows.eof()) {
            first->setText(QStringLiteral("(brak)"));
            // Without a key the first entry's command does nothing, so a key left from an earlier
            // filling cannot be used.
            first->setData(QVariant());
            first->setEnabled(false);
            return true;
        }
        QAction *entry = first;
        for (; !rows.eof(); rows.moveNext()) {
            // Null from the second row on, because the first round used up the entry at hand.
            // Three registers thus give the first entry and two new ones.
            if (!entry) {
                entry = submenu.addAction(QString());
                const QString key = rows.value(0).toString();
                // The key is captured by value, since the recordset has moved on by the time of
                // the click. With the entry as context, the connection ends with it.
                QObject::connect(entry, &QAction::triggered, entry,
                                 [key] { DokumentPrzeniesRejestr(QStringLiteral("karZADOK"), key); });
            }
            entry->setText(rows.value(1).toString());
            entry->setData(rows.value(0).toString());
            entry->setEnabled(true);
            entry = nullptr;
        }
    } catch (...) {
        framework::save::passQuestion();
        // A failed list leaves the first entry as it was.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
    return true;
}

void InstallMoveCommand()
{
    framework::setMoveMenuFiller(&RejestrPrzeniesMenu);
    // Window and key are looked up at the moment of the click, so the command acts on the form
    // then active and on the latest filling of the menu.
    shell::setCommand(QStringLiteral("mnuRSRejestr"), [] {
        shell::mdiMenu *main = shell::mdiMenu::instance();
        QAction *entry = main ? main->menuItem(QStringLiteral("mnuRSRejestr")) : nullptr;
        if (entry && !entry->data().toString().isEmpty())
            DokumentPrzeniesRejestr(shell::windowName(main->activeForm()), entry->data().toString());
    });
}

} // namespace registers
