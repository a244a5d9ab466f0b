// The purchase documents' windows: both registers, and the document editor as a register opens it
// for a new document, then laid out for a register with every block.
#include "WindowCatalogue.h"

#include "platform/controls/OrvGrid.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "purchases/Install.h"
#include "purchases/dokZADOK.h"
#include "shell/PrgStan.h"
#include "shell/ValueCombo.h"
#include "shell/mdiMenu.h"

#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace walk {
namespace {

void everyBlock(QWidget &window)
{
    shell::PurchaseRegister &reg = shell::PrgStan().ZakRejestr;
    reg.termin = reg.StawkiVAT = reg.wyroznik = reg.wyroznik2 = reg.Zatwierdzanie = true;
    auto &editor = static_cast<purchases::dokZADOK &>(window);
    editor.RejestrChange();
    // Every rate of the dictionary shows without scrolling.
    const QTableWidget &rates = *editor.gridPoz;
    ASSERT_EQ(rates.rowCount(), 7);
    EXPECT_GE(rates.viewport()->height(), rates.rowViewportPosition(6) + rates.rowHeight(6))
        << "the rates grid shows fewer than its seven rates";
    // A window taller than its screen has taken all it could from the notes.
    const QWidget &notes = *editor.tabUwagi;
    if (editor.frameGeometry().height() > editor.screen()->availableGeometry().height()) {
        EXPECT_LE(notes.height(), notes.minimumSizeHint().height() + 1)
            << "the window outgrows its screen while its notes could give way";
    }
}

// The rates of a usual dictionary.
void sevenRates(db::Database &base)
{
    const char *rates[][2] = {{"23", "23"}, {"8", "8"}, {"5", "5"}, {"0", "0"}, {"zw", "0"}, {"np", "0"}, {"oo", "0"}};
    for (const auto &rate : rates)
        base.execute(
            "INSERT INTO swvat (Indvat, nazwa, wartosc, Wymksp) VALUES (?, ?, ?, False)",
            {QString::fromLatin1(rate[0]), QString::fromLatin1(rate[0]), QString::fromLatin1(rate[1]).toInt()});
}

// The walk's purchase register made current, as the main window's box does, then the window made.
QWidget *onCurrentRegister(Context &context, const char *name)
{
    db::Recordset reg = context.database().openRecordset("SELECT Indrza FROM swrza", db::RecordsetType::Snapshot);
    {
        const QSignalBlocker quiet(context.mainWindow().cmbZakRejestr());
        context.mainWindow().cmbZakRejestr()->setValue(reg.value(0));
    }
    shell::OdczytZakRejestr();
    return context.keep(std::unique_ptr<QWidget>(purchases::makeWindow(QString::fromLatin1(name))));
}

const WindowCatalogue::Add purchaseWindows({
    {"karZADOK", "Dokumenty zakupu", [](Context &context) { return onCurrentRegister(context, "karZADOK"); }},
    {"karZAPOZ", "Pozycje dokumentów zakupu", [](Context &context) { return onCurrentRegister(context, "karZAPOZ"); }},
    {"dokZADOK",
     "Dokument zakupu VAT [Nowy]",
     [](Context &context) {
         sevenRates(context.database());
         return onCurrentRegister(context, "dokZADOK");
     },
     {everyBlock}},
});

} // namespace
} // namespace walk
