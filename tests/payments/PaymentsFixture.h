/*
 * Lets tests of the payments code save cash documents against a known database and read back what
 * the tables then hold. SetUp connects the database, seeds it and copies the generated keys into
 * the members and into link, which saveSales and savePurchase pass on with a CashSource built by
 * sales or purchase. The add helpers bypass that code to prepare earlier rows, while value,
 * moneyOf, balances and linkedNumbers query the results. Connection, user and program state lie
 * outside the fixture, so TearDown has to put them back.
 */
#pragma once
// A fresh strukton database as the program's one connection, user "JK", scripted answers and
// recorded error reports, with a cash register (yearly numbering "Numer/Rok[4]", PLN), its two
// operations, a sales and a purchase register linked to it and the periods of 2023 and 2024. Rows
// of documents and cash documents are written straight into the tables.
#include "support/ModalDrivers.h"
#include "support/Profile.h"
#include "support/TestDatabase.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "payments/CashDocuments.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"

#include <QDate>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

using num::Currency;

namespace num {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in Currency's
// own namespace; a failed comparison then shows the amount as its SQL text.
inline void PrintTo(const Currency &value, std::ostream *out)
{
    *out << value.toSqlString().toStdString();
}
} // namespace num

inline Currency amount(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

class PaymentsFixture : public ::testing::Test, protected testing_support::ModalDrivers {
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
        connection::InstallDatabaseLink();
        // Drops a connection that may still be open, so that the test's own file becomes the
        // current one.
        connection::BaseDisconnect();
        ASSERT_TRUE(connection::BaseConnect(file.path(), {}, false, false));
        connection::currentUser().UserId = QStringLiteral("JK");
        connection::currentUser().UserPoziom = QStringLiteral("E+W");
        install();
        for (int year : {2023, 2024})
            for (int month = 1; month <= 12; ++month)
                base().execute("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (?, ?, ?)",
                               {month, year, QDate(year, month, 1).toString("MM.yyyy")});
        cashRegister = addCashRegister("Kasa główna", "PLN");
        base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wpłata', 'KP')");
        base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wypłata', 'KW')");
        receiptOperation = value("SELECT indopk FROM swopk WHERE rodzaj = 'KP'").toInt();
        paymentOperation = value("SELECT indopk FROM swopk WHERE rodzaj = 'KW'").toInt();
        base().execute("INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, Startwal, PodstawaVAT, SposobVAT, NumAuto, "
                       "NumSzablon) VALUES ('Sprzedaż krajowa', 'FVAT;FWDT;', 'PLN', 'PLN', 'NETTO', 'POZYCJA', True, "
                       "'Numer/Rok[4]')");
        // No WHERE is needed while the table holds this single row; seeding a second sales
        // register before this line would make the key ambiguous.
        salesRegister = value("SELECT Indrsp FROM swrsp").toInt();
        base().execute("INSERT INTO swrza (Nazwa, Rodzaj, Dokumenty, Indwal, NumAuto, NumSzablon) "
                       "VALUES ('Zakupy', 'V', 'FZ;RK;', 'PLN', True, 'Numer/Rok[4]')");
        purchaseRegister = value("SELECT Indrza FROM swrza").toInt();
        link.KasaIndrka = cashRegister;
        link.KasaKPIndopk = receiptOperation;
        link.KasaKWIndopk = paymentOperation;
        link.KasaAutoMod = false;
        link.KasaWaluta = QStringLiteral("PLN");
        shell::PrgStan().KasaObecna = true;
    }
    // The user and program state outlive the fixture; left as they are, the next test would start
    // as user JK with KasaObecna set.
    void TearDown() override
    {
        uninstall();
        connection::BaseDisconnect();
        connection::currentUser() = connection::UserState{};
        shell::PrgStan() = shell::ProgramState{};
        shell::setDatabaseLink(nullptr);
        testing_support::leaveProfile();
    }

    static db::Database &base() { return connection::BaseCurrent(); }
    // Gives the first column of the first row. Without a row it returns an invalid QVariant, for
    // which isNull is true as well.
    static QVariant value(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot, params);
        return rows.eof() ? QVariant() : rows.value(0);
    }
    static Currency moneyOf(const QString &sql, const QVariantList &params = {})
    {
        const QVariant v = value(sql, params);
        // No row and a NULL both end here as a default Currency, so a test that must tell them
        // apart has to count the rows too.
        if (v.isNull())
            return {};
        return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                               : Currency::fromDouble(v.toDouble());
    }
    // The query must select the number itself, as in SELECT Count(*); one that gives no row yields
    // 0.
    static int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // The template is a QVariant so that a null can be passed to store NULL. The new key is looked
    // up by name, so a repeated name could bring back the key of an earlier register.
    static qint32 addCashRegister(const QString &name, const QString &currency,
                                  const QVariant &numberTemplate = QStringLiteral("Numer/Rok[4]"))
    {
        base().execute("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumEdycja, NumMiesieczna) "
                       "VALUES (?, ?, ?, True, False, False)",
                       {name, currency, numberTemplate});
        return value("SELECT indrka FROM swrka WHERE nazwa = ?", {name}).toInt();
    }

    // A cash document of the register written as the cash program would have written it.
    struct CashRow {
        QString number;
        QDate date;
        QString kind = "KP";
        Currency ma;
        Currency wn;
        Currency opening;
        QString linkKind;
        qint32 linkRegister = 0;
        QString linkNumber;
        QString report;
        bool closed = false;
    };
    // The closing balance is computed from the row alone: opening 100, ma 50 and wn 0 give 150.
    // Other rows are not adjusted, so for an unbroken chain the caller passes the previous
    // document's closing balance as opening. A cashKey of 0 means the fixture's own register.
    void addCash(const CashRow &row, qint32 cashKey = 0)
    {
        // A zero ma or wn is stored as NULL, whereas both balances are written even when they are
        // zero.
        const auto money = [](Currency c) { return c.isZero() ? QVariant() : QVariant::fromValue(c); };
        base().execute(
            "INSERT INTO kadok (indrka, numer, data, Inddok, Ma, Wn, SaldoPocz, SaldoKonc, miesiac, rok, ZRodzaj, "
            "ZRejestr, ZNumer, Numrap, Wskzam) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {cashKey ? cashKey : cashRegister, row.number, QDateTime(row.date, QTime(0, 0)), row.kind, money(row.ma),
             money(row.wn), QVariant::fromValue(row.opening), QVariant::fromValue(row.opening + row.ma - row.wn),
             row.date.month(), row.date.year(), row.linkKind.isEmpty() ? QVariant() : QVariant(row.linkKind),
             row.linkRegister ? QVariant(row.linkRegister) : QVariant(),
             row.linkNumber.isEmpty() ? QVariant() : QVariant(row.linkNumber),
             row.report.isEmpty() ? QVariant() : QVariant(row.report), row.closed});
    }
    void addSales(const QString &number, const QDate &date, Currency gross, const QString &kind = "FVAT")
    {
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, WartBrutto, Miesiac, Rok) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {salesRegister, kind, number, QDateTime(date, QTime(0, 0)), QVariant::fromValue(gross),
                        date.month(), date.year()});
    }
    // The supplier's number and issue date follow from the arguments: number 5/2023 of 1 March
    // 2023 gives F/5/2023 issued on 27 February, while Miesiac and Rok stay with March. purchase
    // derives the same two values, so both can describe one document.
    void addPurchase(const QString &number, const QDate &date, Currency gross, const QVariant &paymentForm = {},
                     const QString &kind = "FZ")
    {
        base().execute("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Numdok, Datawyst, WartBrutto, Indfpl, "
                       "Indkon, Nazkon, Adrkon, Miesiac, Rok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 'Hurtownia', "
                       "'Polna 1', ?, ?)",
                       {purchaseRegister, kind, number, QDateTime(date, QTime(0, 0)), "F/" + number,
                        QDateTime(date.addDays(-2), QTime(0, 0)), QVariant::fromValue(gross), paymentForm, date.month(),
                        date.year()});
    }

    // The source document of a sales save of the FVAT number.
    payments::CashSource sales(const QString &number, const QDate &date, Currency gross,
                               const QString &mode = "Nowy") const
    {
        payments::CashSource source;
        source.mode = mode;
        source.sourceRegister = salesRegister;
        source.kind = "FVAT";
        source.number = number;
        source.date = date;
        source.amount = gross;
        source.currency = "PLN";
        source.contractor = 0;
        source.contractorText = "Firma, Długa 5";
        source.remarks = "uwagi";
        return source;
    }
    payments::CashSource purchase(const QString &number, const QDate &date, Currency gross,
                                  const QString &mode = "Nowy") const
    {
        // Starts from the sales values and replaces what differs, so a change to the currency,
        // contractor or remarks in sales reaches purchases too.
        payments::CashSource source = sales(number, date, gross, mode);
        source.sourceRegister = purchaseRegister;
        source.kind = "FZ";
        source.supplierNumber = "F/" + number;
        source.issueDate = date.addDays(-2);
        return source;
    }
    bool saveSales(const payments::CashSource &source)
    {
        return payments::ZapiszDokumentKasowySp(base(), link, source);
    }
    bool savePurchase(const payments::CashSource &source)
    {
        return payments::ZapiszDokumentKasowyZak(base(), link, source);
    }

    // Opening and closing balance of a cash document.
    std::pair<Currency, Currency> balances(const QString &number) const
    {
        // Looks only in the fixture's cash register; an unknown number gives two default amounts,
        // not a failure.
        return {moneyOf("SELECT SaldoPocz FROM kadok WHERE indrka = ? And numer = ?", {cashRegister, number}),
                moneyOf("SELECT SaldoKonc FROM kadok WHERE indrka = ? And numer = ?", {cashRegister, number})};
    }
    // The numbers of the cash documents linked to a source document.
    QStringList linkedNumbers(const QString &kind, qint32 reg, const QString &number) const
    {
        QStringList numbers;
        // The search is not limited to one cash register, and the order is that of text, so
        // 10/2023 comes before 2/2023.
        db::Recordset rows = base().openRecordset(
            "SELECT numer FROM kadok WHERE ZRodzaj = ? And ZRejestr = ? And ZNumer = ? ORDER BY numer",
            db::RecordsetType::Snapshot, {kind, reg, number});
        for (; !rows.eof(); rows.moveNext())
            numbers << rows.value(0).toString();
        return numbers;
    }

    // Members are destroyed in reverse order, so this directory outlives the database file and the
    // recorders declared below it.
    QTemporaryDir profile;
    testing_support::TestDatabase file;
    ui::Script script;
    shell::ErrorRecorder errors;
    qint32 cashRegister = 0;
    qint32 receiptOperation = 0;
    qint32 paymentOperation = 0;
    qint32 salesRegister = 0;
    qint32 purchaseRegister = 0;
    payments::CashLink link;
};
