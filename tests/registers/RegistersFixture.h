/*
 * Supplies register tests with database rows and, when asked, a main window whose register boxes
 * reflect them. A test first adds its rows through the static helpers, which write straight to the
 * connected database, and then calls mainWindow, because the boxes are filled from the rows
 * present at that time. The current registers live in the shared program state, which is replaced
 * by a fresh one through an override, so that no choice carries over into another test.
 */
#pragma once
// The connected fixture with rows of registers, documents and periods added as a test needs them,
// and the main window with its register boxes.
#include "support/ConnectedFixture.h"

#include "connection/UserModal.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"

#include <QDate>
#include <QDialog>
#include <QDir>

#include <deque>
#include <functional>
#include <memory>

class RegistersFixture : public testing_support::ConnectedFixture {
protected:
    void closeWindows() override { window.reset(); }
    void resetProgramState() override { shell::PrgStan() = shell::ProgramState{}; }

    // The main window with its register boxes filled and these registers current (0: none).
    shell::mdiMenu &mainWindow(qint32 sales, qint32 purchase = 0)
    {
        // The window comes first because the boxes belong to it. They are filled before a value is
        // set, so that there is a row to select, and RejestryOdczyt runs last to read the
        // registers just chosen into the program state.
        window = std::make_unique<shell::mdiMenu>();
        shell::RejestryComboOdczyt();
        window->cmbSpRejestr()->setValue(sales);
        window->cmbZakRejestr()->setValue(purchase);
        shell::RejestryOdczyt();
        return *window;
    }
    static QStringList boxTexts(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    static qint32 addSalesRegister(const QString &name, const QString &kinds = "FVAT;",
                                   const QString &numberTemplate = "Numer/Miesiąc/Rok[2]")
    {
        base().execute("INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, Startwal, PodstawaVAT, SposobVAT, NumAuto, "
                       "NumSzablon) VALUES (?, ?, 'PLN', 'PLN', 'NETTO', 'POZYCJA', True, ?)",
                       {name, kinds, numberTemplate});
        // The key is found again by name, so a test has to give each register a name of its own.
        return value("SELECT Indrsp FROM swrsp WHERE Nazwa = ?", {name}).toInt();
    }
    static qint32 addPurchaseRegister(const QString &name, const QString &kind = "V")
    {
        base().execute("INSERT INTO swrza (Nazwa, Rodzaj, Dokumenty, Indwal, NumAuto, NumSzablon) "
                       "VALUES (?, ?, 'FZ;', 'PLN', True, 'Numer/Rok[4]')",
                       {name, kind});
        return value("SELECT Indrza FROM swrza WHERE Nazwa = ?", {name}).toInt();
    }
    static void addCurrency(const QString &code)
    {
        base().execute("INSERT INTO swwal (Indwal, nazwa) VALUES (?, ?)", {code, code});
    }
    static void addPurchaseKind(const QString &code, const QString &name, bool vat)
    {
        base().execute("INSERT INTO swdza (Inddok, nazwa, DokVAT) VALUES (?, ?, ?)", {code, name, vat});
    }
    static void addPeriod(int month, int year)
    {
        // The name is built from the first day of the month: month 3 of 2024 gives "03.2024". Note
        // that the helpers take the month before the year, while QDate wants the year first.
        base().execute("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (?, ?, ?)",
                       {month, year, QDate(year, month, 1).toString("MM.yyyy")});
    }
    // The document is dated the 10th of its month, with month and year also stored in columns of
    // their own. Its single line is tied to it by register and number, so a number may be used
    // once per register.
    static void addSalesDocument(qint32 reg, const QString &number, int month, int year, bool closed = false)
    {
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Wskzam) "
                       "VALUES (?, 'FVAT', ?, ?, ?, ?, ?)",
                       {reg, number, QDate(year, month, 10), month, year, closed});
        base().execute("INSERT INTO fapoz (Indrsp, Numer, Pozycja) VALUES (?, ?, 1)", {reg, number});
    }
    static void addPurchaseDocument(qint32 reg, const QString &number, int month, int year, bool closed = false)
    {
        base().execute("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok, Wskzam) "
                       "VALUES (?, 'FZ', ?, ?, ?, ?, ?)",
                       {reg, number, QDate(year, month, 10), month, year, closed});
        // The purchase line carries a VAT rate key, "23", which the sales line above does without.
        base().execute("INSERT INTO zapoz (Indrza, Numer, Indvat) VALUES (?, ?, '23')", {reg, number});
    }

    // Null until a test calls mainWindow; tests that need no main window never build one.
    std::unique_ptr<shell::mdiMenu> window;
};
