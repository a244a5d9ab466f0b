#pragma once
// One seeded database for the analyses: two sales and two purchase registers, VAT rates, markers of
// the three lists (one code only in the purchase list), two payment forms and the periods from
// November 2023 to April 2024. Sales (lines with and without markers, three rates, both payment
// forms, an "SPROF" and an "FPRO" document, one in December 2023) and purchases (in and out of the
// VAT register, one dated December 2023 with its VAT period in January 2024, one without payment
// form, marker or subject). March 2024 sells exactly as much net as it buys.
#include "registers/RegistersFixture.h"

#include "analyses/Install.h"
#include "analyses/Money.h"
#include "framework/Commands.h"
#include "platform/numbers/Currency.h"
#include "shell/Settings.h"

#include <QApplication>

#include <vector>

namespace analyses_test {

struct Amounts {
    double netto;
    double vat;
    double brutto;
};

struct Line {
    const char *name;
    const char *rate;
    const char *marker; // null: none
    Amounts amounts;
};

} // namespace analyses_test

class AnalysesFixture : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        shell::RegPakietKeyCreate(); // a fresh parameter cache: no sort order of an earlier test
        framework::InstallCommands();
        analyses::InstallCommands();
        seed();
        mainWindow(krajowa, zakupy);
        window->resize(1200, 800);
        window->show();
        settle();
    }

    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void seed()
    {
        using analyses_test::Amounts;
        krajowa = addSalesRegister(QStringLiteral("Sprzedaż krajowa"));
        eksport = addSalesRegister(QStringLiteral("Sprzedaż eksport"));
        zakupy = addPurchaseRegister(QStringLiteral("Zakupy krajowe"));
        koszty = addPurchaseRegister(QStringLiteral("Koszty"));
        for (const auto &[code, name] :
             {std::pair{"23", "Stawka 23%"}, std::pair{"8", "Stawka 8%"}, std::pair{"zw", "Zwolniona"}})
            base().execute("INSERT INTO swvat (Indvat, nazwa, wartosc) VALUES (?, ?, 0)",
                           {QString::fromUtf8(code), QString::fromUtf8(name)});
        for (const auto &[list, code, name] :
             {std::tuple{"VJ", "H", "Handel"}, std::tuple{"VJ", "U", "Usługi"}, std::tuple{"JV", "K", "Koszty"},
              std::tuple{"JV", "T", "Towary"}, std::tuple{"J2", "A", "Administracja"}})
            base().execute("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES (?, ?, ?)",
                           {QString::fromUtf8(list), QString::fromUtf8(code), QString::fromUtf8(name)});
        base().execute("INSERT INTO swfpl (nazwa) VALUES ('Gotówka')");
        gotowka = value("SELECT Max(Indfpl) FROM swfpl").toInt();
        base().execute("INSERT INTO swfpl (nazwa) VALUES ('Przelew')");
        przelew = value("SELECT Max(Indfpl) FROM swfpl").toInt();
        for (int month : {11, 12})
            addPeriod(month, 2023);
        for (int month = 1; month <= 4; ++month)
            addPeriod(month, 2024);

        sale(krajowa, "FVAT", "1/2024", 1, 2024, gotowka,
             {{"Towar A", "23", "H", {60.05, 13.81, 73.86}}, {"Usługa B", "23", nullptr, {40.05, 9.21, 49.26}}});
        sale(eksport, "FVAT", "2/2024", 3, 2024, przelew, {{"Towar A", "8", "U", {200.00, 16.00, 216.00}}});
        sale(krajowa, "FVAT", "3/2024", 3, 2024, przelew, {{"Towar C", "zw", "K", {0.30, 0.07, 0.37}}});
        sale(krajowa, "FVAT", "12/2023", 12, 2023, gotowka, {{"Towar A", "23", "H", {50.00, 11.50, 61.50}}});
        sale(krajowa, "SPROF", "P/1", 3, 2024, gotowka, {{"Towar A", "23", "H", {1000.00, 230.00, 1230.00}}});
        sale(krajowa, "FPRO", "PRO/1", 1, 2024, gotowka, {{"Towar A", "23", "H", {500.00, 115.00, 615.00}}});

        purchase(zakupy, "1/2024", 1, 2024, {true, 1, 2024}, "K", "A", gotowka, "Materiały", "23",
                 {80.00, 18.40, 98.40});
        purchase(koszty, "2/2024", 3, 2024, {false, 0, 0}, nullptr, nullptr, 0, "Czynsz", "zw", {50.00, 0.00, 50.00});
        purchase(zakupy, "12/2023", 12, 2023, {true, 1, 2024}, "T", nullptr, przelew, "Materiały", "23",
                 {10.10, 2.32, 12.42});
        purchase(zakupy, "3/2024", 3, 2024, {true, 3, 2024}, "K", nullptr, przelew, nullptr, "23",
                 {150.30, 34.57, 184.87});
    }

    // A sales document with its lines; the header holds the lines' totals.
    static void sale(qint32 reg, const char *kind, const char *number, int month, int year, qint32 paymentForm,
                     const std::vector<analyses_test::Line> &lines)
    {
        analyses_test::Amounts total{0, 0, 0};
        int position = 0;
        for (const analyses_test::Line &line : lines) {
            base().execute(
                "INSERT INTO fapoz (Indrsp, Inddok, Numer, Pozycja, Nazwa, Indvat, Indwks, WartNetto, WartVAT, "
                "WartBrutto, Miesiac, Rok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {reg, QString::fromLatin1(kind), QString::fromLatin1(number), ++position, QString::fromUtf8(line.name),
                 QString::fromLatin1(line.rate), line.marker ? QVariant(QString::fromLatin1(line.marker)) : QVariant(),
                 line.amounts.netto, line.amounts.vat, line.amounts.brutto, month, year});
            total = {total.netto + line.amounts.netto, total.vat + line.amounts.vat,
                     total.brutto + line.amounts.brutto};
        }
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Indfpl, WartNetto, WartVAT, WartBrutto, "
                       "Miesiac, Rok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {reg, QString::fromLatin1(kind), QString::fromLatin1(number), QDate(year, month, 10),
                        paymentForm, total.netto, total.vat, total.brutto, month, year});
    }

    struct VatPeriod {
        bool inRegister;
        int month;
        int year;
    };

    // A purchase document with its one rate's amounts; 0 and null stand for no payment form,
    // marker or subject.
    static void purchase(qint32 reg, const char *number, int month, int year, VatPeriod vat, const char *marker,
                         const char *marker2, qint32 paymentForm, const char *subject, const char *rate,
                         analyses_test::Amounts amounts)
    {
        auto text = [](const char *each) { return each ? QVariant(QString::fromUtf8(each)) : QVariant(); };
        base().execute("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok, RejVAT, MiesVAT, RokVAT, Indwks, "
                       "Indwks2, Indfpl, Dotyczy, WartNetto, WartVAT, WartBrutto) "
                       "VALUES (?, 'FZ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {reg, QString::fromLatin1(number), QDate(year, month, 10), month, year, vat.inRegister,
                        vat.month, vat.year, text(marker), text(marker2),
                        paymentForm > 0 ? QVariant(paymentForm) : QVariant(), text(subject), amounts.netto, amounts.vat,
                        amounts.brutto});
        base().execute(
            "INSERT INTO zapoz (Indrza, Numer, Indvat, WartNetto, WartVAT, WartBrutto, RejVAT, MiesVAT, RokVAT) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {reg, QString::fromLatin1(number), QString::fromLatin1(rate), amounts.netto, amounts.vat, amounts.brutto,
             vat.inRegister, vat.month, vat.year});
    }

    // An amount as the tables below write it: plain, with "." ("350.4"); Null as "".
    static QString plain(const QVariant &amount)
    {
        if (amount.isNull())
            return {};
        return analyses::moneyOf(amount).toSqlString();
    }

    qint32 krajowa = 0;
    qint32 eksport = 0;
    qint32 zakupy = 0;
    qint32 koszty = 0;
    qint32 gotowka = 0;
    qint32 przelew = 0;
};
