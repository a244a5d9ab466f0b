#pragma once
// A fresh database connected as the program's one connection, a user of a chosen level, scripted
// answers and recorded error reports; rows of registers, documents and periods added as a test
// needs them. Windows shown modally go to the next scripted driver instead of a modal loop.
#include "support/ModalDrivers.h"
#include "support/Profile.h"
#include "support/TestDatabase.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "connection/UserModal.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>

class RegistersFixture : public ::testing::Test, protected testing_support::ModalDrivers {
protected:
    void SetUp() override
    {
        // A profile of its own: nothing the windows read or write reaches the user's settings.
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
        connection::InstallDatabaseLink();
        connect();
        become("E+W");
        install();
    }
    void TearDown() override
    {
        uninstall();
        window.reset();
        connection::BaseDisconnect();
        connection::currentUser() = connection::UserState{};
        shell::PrgStan() = shell::ProgramState{};
        shell::setDatabaseLink(nullptr);
        reg::setStoreFolder(QString());
        shell::setProgramFolder(QString());
        shell::setUserDataFolder(QString());
        shell::settings() = shell::Settings{};
    }

    // The main window with its register boxes filled and these registers current (0: none).
    shell::mdiMenu &mainWindow(qint32 sales, qint32 purchase = 0)
    {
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

    void connect(bool readOnly = false)
    {
        connection::BaseDisconnect();
        ASSERT_TRUE(connection::BaseConnect(file.path(), {}, readOnly, false));
    }
    static void become(const QString &level)
    {
        connection::currentUser().UserId = QStringLiteral("JK");
        connection::currentUser().UserPoziom = level;
    }
    static db::Database &base() { return connection::BaseCurrent(); }
    static QVariant value(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot, params);
        return rows.eof() ? QVariant() : rows.value(0);
    }
    static int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    static qint32 addSalesRegister(const QString &name, const QString &kinds = "FVAT;",
                                   const QString &numberTemplate = "Numer/Miesiąc/Rok[2]")
    {
        base().execute("INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, Startwal, PodstawaVAT, SposobVAT, NumAuto, "
                       "NumSzablon) VALUES (?, ?, 'PLN', 'PLN', 'NETTO', 'POZYCJA', True, ?)",
                       {name, kinds, numberTemplate});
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
        base().execute("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (?, ?, ?)",
                       {month, year, QDate(year, month, 1).toString("MM.yyyy")});
    }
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
        base().execute("INSERT INTO zapoz (Indrza, Numer, Indvat) VALUES (?, ?, '23')", {reg, number});
    }

    QTemporaryDir profile;
    testing_support::TestDatabase file;
    std::unique_ptr<shell::mdiMenu> window;
    ui::Script script;
    shell::ErrorRecorder errors;
};
