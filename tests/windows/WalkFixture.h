/*
 * Prepares the data and main window for each test and acts itself as the Context passed to an
 * entry's open. Windows made by an entry come back through keep, which owns them until kept is
 * cleared, either by a test between two windows or by TearDown. SetUp must have run before an
 * entry is opened, since mainWindow() dereferences the window it creates.
 */
#pragma once
// The database and the main window every window of the catalogue is opened over, and the context
// the catalogue's entries open their windows with.
#include "WindowCatalogue.h"

#include "registers/RegistersFixture.h"

#include "shell/PrgStan.h"
#include "shell/ValueCombo.h"

#include <QApplication>
#include <QPrinter>

namespace walk {

class WalkFixture : public RegistersFixture, public Context {
public:
    // Every entry of the catalogue, for a parameterised test.
    static std::vector<const Entry *> catalogue()
    {
        // These pointers lead into the catalogue's own vector, so an entry added after this call
        // could reallocate it and leave them dangling.
        std::vector<const Entry *> all;
        for (const Entry &entry : WindowCatalogue::entries())
            all.push_back(&entry);
        return all;
    }

protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        addCurrency("PLN");
        addPurchaseKind("FZ", "Faktura VAT zakupu", true);
        addPeriod(3, 2024);
        const qint32 sales = addSalesRegister("Sprzedaż krajowa");
        const qint32 purchase = addPurchaseRegister("Zakupy krajowe");
        mainWindow(sales, purchase);
        window->cmbBaza()->addEntry(file.path(), "Firma testowa");
        window->cmbBaza()->setValue(file.path());
        shell::ParametryProgramuOdczyt();
        window->cmbOkres()->setValue("3.2024");
        script.always("", ui::Answer::No);
        settle();
    }
    void TearDown() override
    {
        // Clearing here destroys the opened windows before the base fixture tears down; left to
        // the member's destructor, they would outlive that step.
        kept.clear();
        RegistersFixture::TearDown();
    }

    static void settle()
    {
        // Handling one event can post others, such as a layout request after a show, so a single
        // pass may not be enough. The fixed count also keeps a repeating timer from holding the
        // test here.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    // This override hides the base fixture's mainWindow(sales, purchase), which SetUp calls; the
    // using declaration below makes it visible again.
    shell::mdiMenu &mainWindow() override { return *window; }
    using RegistersFixture::mainWindow;
    db::Database &database() override { return base(); }
    QWidget *keep(std::unique_ptr<QWidget> shown) override
    {
        // The vector may reallocate as it grows, but only the owning pointers move, so addresses
        // returned earlier stay valid.
        kept.push_back(std::move(shown));
        return kept.back().get();
    }
    QPrinter &printer() override { return printer_; }

    std::vector<std::unique_ptr<QWidget>> kept;
    QPrinter printer_;
};

} // namespace walk
