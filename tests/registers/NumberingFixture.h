/*
 * Gives each test an empty database of its own, reached through the program's global connection.
 * SetUp installs the link and connects, the helpers insert rows through base(), and the code under
 * test then reads them over that same connection. Questions and error reports raised on the way
 * are caught by the script and the recorder, where a test can inspect them. TearDown clears the
 * global state, because it would otherwise outlive the fixture and reach the next test.
 */
#pragma once
// A fresh database as the program's one connection, with scripted answers and recorded error reports,
// and the few rows the numbering tests need: registers with a template and documents dated in a period.
#include "support/TestDatabase.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Script.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"

#include <QDate>

#include <gtest/gtest.h>

class NumberingFixture : public ::testing::Test {
public:
    // The defaults let a test write just {"Numer"} for monthly, automatic numbering. A null
    // template is stored as Null and an empty one as an empty text, two cases that tests tell
    // apart.
    struct Numbering {
        QString numberTemplate;
        bool monthly = true;
        bool automatic = true;
    };

protected:
    void SetUp() override
    {
        connection::InstallDatabaseLink();
        // Drops a connection that may be left from before, so that the connect below opens this
        // test's file.
        connection::BaseDisconnect();
        // A fatal failure here skips the test body; TearDown still runs.
        ASSERT_TRUE(connection::BaseConnect(file.path(), {}, false, false));
        connection::currentUser().UserId = QStringLiteral("JK");
    }
    void TearDown() override
    {
        connection::BaseDisconnect();
        connection::currentUser() = connection::UserState{};
        shell::PrgStan() = shell::ProgramState{};
        shell::setDatabaseLink(nullptr);
    }

    static db::Database &base() { return connection::BaseCurrent(); }

    // A register of the table ("swrsp", "swrza" or "swrka") with that numbering; its key.
    static qint32 addRegister(const QString &table, const QString &name, const Numbering &numbering)
    {
        // The key column comes from the last three letters of the table: "swrsp" gives "indrsp".
        const QString key = "ind" + table.right(3);
        const QString extra = table == "swrza"   ? ", Rodzaj, Indwal"
                              : table == "swrsp" ? ", PodstawaVAT, SposobVAT"
                                                 : "";
        const QString extraValues = table == "swrza" ? ", 'V', 'PLN'" : table == "swrsp" ? ", 'NETTO', 'POZYCJA'" : "";
        base().execute("INSERT INTO " + table + " (Nazwa, NumSzablon, NumMiesieczna, NumAuto" + extra +
                           ") VALUES (?, ?, ?, ?" + extraValues + ")",
                       {name, numbering.numberTemplate.isNull() ? QVariant() : QVariant(numbering.numberTemplate),
                        numbering.monthly, numbering.automatic});
        // Finds the new row by its name, so a name must be used once per table within a test.
        db::Recordset row = base().openRecordset("SELECT " + key + " FROM " + table + " WHERE Nazwa = ?",
                                                 db::RecordsetType::Snapshot, {name});
        return row.value(0).toInt();
    }
    // Month and year come from the date, not from the number's text: "1/2024" dated 3 March lies
    // in March.
    static void addSales(qint32 reg, const QString &number, const QDate &date, bool closed = false)
    {
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Wskzam) "
                       "VALUES (?, 'FVAT', ?, ?, ?, ?, ?)",
                       {reg, number, date, date.month(), date.year(), closed});
    }
    static void addPurchase(qint32 reg, const QString &number, const QDate &date)
    {
        base().execute("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok) VALUES (?, 'FZ', ?, ?, ?, ?)",
                       {reg, number, date, date.month(), date.year()});
    }

    // Declared first and so destroyed last, after TearDown has closed the connection to it.
    testing_support::TestDatabase file;
    ui::Script script;
    shell::ErrorRecorder errors;
};
