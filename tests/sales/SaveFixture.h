/*
 * Gives the save tests a prepared database, a complete document and the means to look at what was
 * stored. SetUp adds the periods and the buyer and looks up the payment forms; a test then calls
 * current() to create a register and make it current, takes document(), changes it and passes it
 * to save() or to the checks. The key in reg is set by current() alone, while document() needs
 * just the keys from SetUp. For failure tests, failOn() breaks a chosen write and two results of
 * dump() are compared to show that the stored rows are unchanged.
 */
#pragma once
// A sales register made current, the periods of 2024 and of today, a buyer, and a complete invoice
// of March 2024 as the editor would hand it to the save, which a test then spoils or changes.
#include "SalesFixture.h"

#include "sales/SaveChecks.h"
#include "sales/SaveDocument.h"
#include "sales/SaveServices.h"

#include <sqlite3.h>

class SaveFixture : public SalesFixture {
protected:
    using Cells = QHash<QString, QString>;

    void SetUp() override
    {
        // The base fixture goes first, because everything below writes through base().
        SalesFixture::SetUp();
        for (int month = 1; month <= 12; ++month)
            addPeriod(month, 2024);
        const QDate today = QDate::currentDate();
        // In 2024 the current month is already among the twelve added above, and adding it again
        // would double the period.
        if (today.year() != 2024)
            addPeriod(today.month(), today.year());
        base().execute("INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
        // The buyer's row needs the key of its group, so the group is inserted first and its key
        // read back as the highest.
        base().execute("INSERT INTO swkon (Indgko, Symbol, Nazwa, Kod, Miejscowosc, Ulica, Nrdomu, Aktywny) "
                       "VALUES (?, 'ABC', 'Abc sp. z o.o.', '00-001', 'Warszawa', 'Prosta', '1', True)",
                       {count("SELECT Max(Indgko) FROM swgko")});
        buyer = count("SELECT Max(Indkon) FROM swkon");
        // These rows are not inserted here but looked up by name, so the base data must contain
        // both forms under exactly these names.
        transfer = count("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'");
        cash = count("SELECT Indfpl FROM swfpl WHERE nazwa = 'gotówka'");
    }
    void TearDown() override
    {
        // Both services are set through free functions and outlive the test. A test's lambda may
        // hold references to its local variables, so it must not stay registered after the test
        // ends.
        sales::setCashDocumentWriter({});
        sales::setReportPrinter({});
        SalesFixture::TearDown();
    }

    // The register made current; `settings` further changes its row first ("NumAuto = False").
    qint32 current(const Register &r = {}, const QString &settings = {})
    {
        reg = addRegister(r);
        // The text goes into the SQL as it stands, so it must be a valid SET list. It has to run
        // before mainWindow(), which then starts from the changed row.
        if (!settings.isEmpty())
            base().execute(QStringLiteral("UPDATE swrsp SET %1 WHERE Indrsp = ?").arg(settings), {reg});
        mainWindow(reg);
        return reg;
    }

    // A grid row as the texts a user would see, with decimal commas. Nothing is calculated: unit
    // prices stay 10,00 and 12,30, so the caller must keep the quantity and amounts in step, as 2
    // x 10,00 = 20,00.
    static Cells line(int lp, const QString &net, const QString &vat, const QString &gross, const QString &code = "23",
                      const QString &quantity = "2")
    {
        return {{sales::kol::Lp, QString::number(lp)},
                {sales::kol::Indpro, ""},
                {sales::kol::Symbol, "TOW"},
                {sales::kol::Nazwa, "Towar " + QString::number(lp)},
                {sales::kol::Ilosc, quantity},
                {sales::kol::Jm, "szt."},
                {sales::kol::CenaNetto, "10,00"},
                {sales::kol::CenaBrutto, "12,30"},
                {sales::kol::CenaEuro, ""},
                {sales::kol::StVat, code},
                {sales::kol::WartNetto, net},
                {sales::kol::KwotaVat, vat},
                {sales::kol::WartBrutto, gross},
                {sales::kol::Klasyfikacja, ""},
                {sales::kol::NrStat, ""},
                {sales::kol::Wyroznik, "T"},
                {sales::kol::NettoWal, ""},
                {sales::kol::VatWal, ""},
                {sales::kol::BruttoWal, ""}};
    }

    // A complete invoice of 15 March 2024 with one line of 20,00 net and 23 % VAT.
    sales::SalesDocument document(const QString &kind = "FVAT") const
    {
        sales::SalesDocument d;
        d.caption = "Dokument sprzedaży [Nowy]";
        d.tag = "Nowy";
        d.konIndkon = buyer;
        d.konNazkon = "Abc sp. z o.o.";
        d.konAdrkon = "00-001 Warszawa Prosta 1";
        d.konIdekon = "NIP: 123";
        // The issue date plus the 14 days below: 15 March + 14 = 29 March.
        d.terData = QDate(2024, 3, 29);
        d.kind = kind;
        d.number = "1/03/24";
        d.issueDate = QDate(2024, 3, 15);
        d.deliveryDate = QDate(2024, 3, 14);
        d.paymentForm = transfer;
        d.daysText = "14";
        d.termText = "29.03.2024";
        d.currency = "PLN";
        d.currencyText = "PLN";
        d.remarks = "Uwagi";
        // Net, VAT and gross, then the same three in the foreign currency, left blank for a
        // document in PLN.
        d.totals = {"20,00", "4,60", "24,60", "", "", ""};
        d.lines.rows = {line(1, "20,00", "4,60", "24,60")};
        // One row with a blank number stands for an empty grid, so there are no lines before a
        // correction.
        d.linesBefore.rows = {Cells{{sales::kol::Lp, ""}}};
        if (sales::isCorrection(kind)) {
            // Drops the leading letter, so KFVAT corrects FVAT.
            d.correctedKind = kind.mid(1);
            d.correctedNumber = "5/02/24";
            d.correctedDate = QDate(2024, 2, 10);
            // The checks refuse a correction whose remarks hold no reason after the prompt.
            d.remarks = "Powód korekty: zwrot";
        }
        return d;
    }
    // Goes straight to ZapiszDokument, without the editor.
    sales::SaveResult save(const sales::SalesDocument &d) { return sales::ZapiszDokument(base(), d); }

    // Every row of the tables a save writes, as text, to tell whether anything changed.
    static QStringList dump()
    {
        QStringList rows;
        // Each query has a fixed order, so two dumps can be compared as plain lists.
        for (const char *sql : {"SELECT Indrsp, Numer, Inddok, WartBrutto, Zaplacono FROM fadok ORDER BY Indrsp, Numer",
                                "SELECT Indrsp, Numer, Pozycja, WskKor, Ilosc FROM fapoz ORDER BY Indrsp, Numer, "
                                "Pozycja, WskKor",
                                "SELECT Indrzm, Numer, indrsp, numrsp FROM zmdok ORDER BY Numer",
                                "SELECT Indrtr, Numer, indrsp, numrsp FROM trdok ORDER BY Numer",
                                "SELECT Rejestr, numer, nazwa FROM dblnk ORDER BY serial"}) {
            db::Recordset all = base().openRecordset(sql, db::RecordsetType::Snapshot);
            for (; !all.eof(); all.moveNext()) {
                QStringList fields;
                for (int i = 0; i < all.fieldCount(); ++i) {
                    const QVariant v = all.value(i);
                    // Amounts are turned into text by their own method, which gives 49.2 for
                    // 49.20. The variant's toString() serves the other types.
                    fields << (v.metaType() == QMetaType::fromType<num::Currency>()
                                   ? v.value<num::Currency>().toSqlString()
                                   : v.toString());
                }
                rows << fields.join('|');
            }
        }
        return rows;
    }
    // A trigger of the connection that makes the next matching write fail, as a full disk would.
    static void failOn(const QString &name, const QString &event)
    {
        // `event` is the middle of a trigger definition, such as "BEFORE INSERT ON fadok", with an
        // optional WHEN. The trigger stays until dropTrigger() removes it, and its name cannot be
        // used twice at once.
        const QByteArray sql = QStringLiteral("CREATE TEMP TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, 'awaria'); END")
                                   .arg(name, event)
                                   .toUtf8();
        // Uses the SQLite handle directly. A failed ASSERT returns from this helper only and does
        // not stop the test that called it.
        ASSERT_EQ(sqlite3_exec(base().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(base().handle());
    }
    static void dropTrigger(const QString &name)
    {
        sqlite3_exec(base().handle(), QStringLiteral("DROP TRIGGER %1").arg(name).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
    }
    static QVariant field(const QString &sql, const QVariantList &params = {}) { return value(sql, params); }
    static num::Currency money(const QString &sql, const QVariantList &params = {})
    {
        const QVariant v = value(sql, params);
        // A value may arrive as something other than Currency, and is then converted from a
        // double.
        return v.metaType() == QMetaType::fromType<num::Currency>() ? v.value<num::Currency>()
                                                                    : num::Currency::fromDouble(v.toDouble());
    }

    // Stays 0 until current() has run.
    qint32 reg = 0;
    qint32 buyer = 0;
    qint32 transfer = 0;
    qint32 cash = 0;
};
