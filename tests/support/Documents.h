#pragma once
// Header only, for programs linking the sales and purchase subsystems (the probe's workstations, the
// benchmarks): the registers they save into, made current as the program makes them, and the invoices
// they save.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "sales/SalesDocument.h"
#include "sales/SalesLayout.h"
#include "shell/PrgStan.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace testing_support {

// Sales register `indrsp` ("FVAT;KFVAT;" in PLN, VAT on the net amount by line) made current, numbered
// automatically; `typedNumber`: the number typed in the editor is taken instead.
inline void useSalesRegister(qint32 indrsp, const QString &name, bool typedNumber)
{
    shell::SalesRegister &r = shell::PrgStan().SpRejestr;
    r.Indrsp = indrsp;
    r.nazwa = name;
    r.Indwal = QStringLiteral("PLN");
    r.Dokumenty = QStringLiteral("FVAT;KFVAT;");
    r.PodstawaVAT = QStringLiteral("NETTO");
    r.SposobVAT = QStringLiteral("POZYCJA");
    r.NumAuto = true;
    r.NumEdycja = typedNumber;
}

// Purchase register 1 ("Zakupy", kind "FVAT" in PLN, VAT lines kept, payment terms) made current,
// numbered as the sales register above.
inline void usePurchaseRegister(bool typedNumber)
{
    shell::PurchaseRegister &r = shell::PrgStan().ZakRejestr;
    r.Indrza = 1;
    r.nazwa = QStringLiteral("Zakupy");
    r.rodzaj = QStringLiteral("V");
    r.Dokumenty = QStringLiteral("FVAT;");
    r.Indwal = QStringLiteral("PLN");
    r.StawkiVAT = true;
    r.termin = true;
    r.NumAuto = true;
    r.NumEdycja = typedNumber;
}

// The payment form "przelew" (a transfer with a due date) of a database strukton made.
inline qint32 transferForm(db::Database database)
{
    return database
        .openRecordset(QStringLiteral("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'"), db::RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

// Line `lp` of an invoice as its grid shows it: 2 x 10,00 PLN net at 23%.
inline QHash<QString, QString> invoiceLine(int lp)
{
    using namespace sales;
    return {{kol::Lp, QString::number(lp)}, {kol::Indpro, ""},          {kol::Symbol, "TOW"},
            {kol::Nazwa, "Towar"},          {kol::Ilosc, "2"},          {kol::Jm, "szt."},
            {kol::CenaNetto, "10,00"},      {kol::CenaBrutto, "12,30"}, {kol::StVat, "23"},
            {kol::WartNetto, "20,00"},      {kol::KwotaVat, "4,60"},    {kol::WartBrutto, "24,60"},
            {kol::Klasyfikacja, ""},        {kol::NrStat, ""},          {kol::Wyroznik, ""}};
}

// An amount in grosze as the total boxes show it.
inline QString amountText(int grosze)
{
    return QStringLiteral("%1,%2").arg(grosze / 100).arg(grosze % 100, 2, 10, QLatin1Char('0'));
}

// A new invoice "FVAT" of `lines` lines to contractor 1 ("Abc"), issued and delivered on `issued`, paid
// by `form` in 14 days (`term` as the editor shows the due date), its totals those of its lines, as the
// editor hands it to the save.
inline sales::SalesDocument newInvoice(const QString &number, const QDate &issued, const QString &term, int lines,
                                       qint32 form)
{
    sales::SalesDocument d;
    d.caption = QStringLiteral("Dokument sprzedaży [Nowy]");
    d.tag = QStringLiteral("Nowy");
    d.konIndkon = 1;
    d.konNazkon = QStringLiteral("Abc");
    d.kind = QStringLiteral("FVAT");
    d.number = number;
    d.issueDate = d.deliveryDate = issued;
    d.paymentForm = form;
    d.daysText = QStringLiteral("14");
    d.termText = term;
    d.currency = d.currencyText = QStringLiteral("PLN");
    d.totals = {amountText(2000 * lines), amountText(460 * lines), amountText(2460 * lines), {}, {}, {}};
    for (int lp = 1; lp <= lines; ++lp)
        d.lines.rows.push_back(invoiceLine(lp));
    return d;
}

} // namespace testing_support
