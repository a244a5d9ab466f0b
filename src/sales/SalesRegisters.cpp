/*
 * Builds the SQL text, filter conditions, totals and column visibility for the two sales
 * registers; nothing here runs a query. Each select fixes the order of its columns, and the sums
 * and column rules address those columns by position, through the constants in doc and line or
 * through local numbers. Moving a column in a select therefore means moving the matching positions
 * too. The filters come back as lists of condition and wording pairs, with the register first and
 * the period last.
 */
#include "sales/SalesRegisters.h"

#include "platform/db/Database.h"
#include "registers/VatColumns.h"

namespace sales {

using masterdata::QuickFilter;

namespace {

// The period of the document header; nothing unless both parts are chosen.
// A line keeps its document's period (the save writes both), so the lines register takes it from the
// line, where an index serves it.
QuickFilter periodFilter(const QString &table, int month, int year)
{
    // A month without a year, or a year without a month, gives an empty filter, so half a period
    // does not narrow the list.
    if (month <= 0 || year <= 0)
        return {};
    const QString m = QString::number(month);
    const QString y = QString::number(year);
    // Month 5 and year 2024 for fadok give the condition "fadok.miesiac = 5 AND fadok.rok = 2024"
    // and the words "Okres obliczeniowy = 5.2024; ".
    return {table + QStringLiteral(".miesiac = ") + m + QStringLiteral(" AND ") + table + QStringLiteral(".rok = ") + y,
            QStringLiteral("Okres obliczeniowy = ") + m + QLatin1Char('.') + y + QStringLiteral("; ")};
}

// The second part stays empty, so the register narrows the rows without adding words to the
// description of the filter. A key of 0 is not skipped: it asks for register 0.
QuickFilter registerFilter(const QString &field, qint32 indrsp)
{
    return {field + QStringLiteral(" = ") + QString::number(indrsp), {}};
}

} // namespace

QString documentsSelect()
{
    // The amount still to pay is written out again inside "Poter": the engine cannot reuse an alias
    // of the same select list.
    return QStringLiteral(
        "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, swkon.Symbol, "
        "fadok.Idekon, fadok.Nazkon, fadok.Adrkon, fadok.WartNetto, fadok.WartVAT, fadok.WartBrutto, 'PLN' As [pln], "
        "fadok.WartNettoWal, fadok.WartVATWal, fadok.WartBruttoWal, fadok.Indwal, fadok.Kurs, fadok.Zaplacono, "
        "fadok.WartBrutto - fadok.Zaplacono As [DoZaplaty], fadok.TerDni, fadok.TerPlat, "
        "iif(fadok.WartBrutto - fadok.Zaplacono > 0, Date() - fadok.TerData, null) As [Poter], swfpl.Nazwa, "
        "fadok.TerData, fadok.Datazaplaty, fadok.Podstawa, fadok.Wydane, fadok.Uwagi, fadok.Indsds, fadok.Miesiac, "
        "fadok.Rok, fadok.Indoso, fadok.Wskzam, fadok.Indrch "
        "FROM (fadok LEFT JOIN swkon ON fadok.Indkon = swkon.Indkon) LEFT JOIN swfpl ON fadok.Indfpl = swfpl.Indfpl");
}

QList<QuickFilter> documentFilters(const DocumentFilter &filter)
{
    using masterdata::codeFilter;
    using masterdata::keyFilter;
    using masterdata::prefixFilter;
    // One box serves two searches, told apart by its first character alone: "526" looks in
    // swkon.numide, "Alfa 5" in swkon.nazwa. The emptiness test has to come first, because at(0)
    // needs a character to read.
    const bool taxNumber = !filter.nazwa.isEmpty() && filter.nazwa.at(0) >= u'0' && filter.nazwa.at(0) <= u'9';
    return {
        registerFilter(QStringLiteral("fadok.indrsp"), filter.indrsp),
        prefixFilter(QStringLiteral("fadok.numer"), QStringLiteral("Numer"), filter.numer),
        taxNumber ? prefixFilter(QStringLiteral("swkon.numide"), QStringLiteral("NIP"), filter.nazwa)
                  : prefixFilter(QStringLiteral("swkon.nazwa"), QStringLiteral("Nazwa kontrahenta"), filter.nazwa),
        codeFilter(QStringLiteral("fadok.inddok"), filter.inddok, QStringLiteral("Dokument"), filter.inddokText),
        keyFilter(QStringLiteral("fadok.indfpl"), filter.indfpl, QStringLiteral("Forma płatności"), filter.indfplText),
        periodFilter(QStringLiteral("fadok"), filter.month, filter.year),
    };
}

QString documentLinesQuery(qint32 indrsp, const QString &numer)
{
    // Where both versions of a corrected line share a position, WskKor orders them. With True held
    // as -1, the descending order puts the current line (0, "Jest") above the earlier one (-1,
    // "Było").
    return QStringLiteral("SELECT Pozycja, iif(Wskkor, 'Było', 'Jest') As [Korekta], Indpro, Symbol, Nazwa, Ilosc, "
                          "Indjed, Cenanet, WartNetto, Cenabr, Indvat, WartBrutto, WartVAT, Indksp, Symksp, Indwks "
                          "FROM fapoz WHERE indrsp = ") +
           QString::number(indrsp) + QStringLiteral(" AND Numer = ") + db::textLiteral(numer) +
           QStringLiteral(" ORDER BY Pozycja, WskKor DESC");
}

QStringList documentSums()
{
    // One entry for each column of documentsSelect; those not set below stay empty and give no
    // total.
    QStringList sums(doc::Count);
    sums[doc::Dokument] = QStringLiteral("Count(*)");
    // Positions 10 to 12 are the zloty amounts, which have no constant in doc. DoZaplaty is an
    // alias made by documentsSelect, so the sums have to be taken over the result of that select
    // and not over fadok itself.
    for (const auto &[column, field] : {std::pair{10, "WartNetto"},
                                        {11, "WartVAT"},
                                        {12, "WartBrutto"},
                                        {doc::NettoWal, "WartNettoWal"},
                                        {doc::VatWal, "WartVATWal"},
                                        {doc::BruttoWal, "WartBruttoWal"},
                                        {doc::Zaplacono, "Zaplacono"},
                                        {doc::DoZaplaty, "DoZaplaty"}})
        sums[column] = QStringLiteral("Sum([%1])").arg(QLatin1String(field));
    return sums;
}

QString linesSelect()
{
    // The join to fadok is an inner one on register and number together, so a line without its
    // header is not listed. WartNetto is selected twice, at positions 12 and 17, which lets
    // lineRegisterColumns show or hide each copy by its own rule.
    return QStringLiteral(
        "SELECT fapoz.inddok, fapoz.datawyst, fapoz.numer, fapoz.Pozycja, swkon.symbol, fapoz.Wskkor, fapoz.Indpro, "
        "fapoz.Symbol, fapoz.Nazwa, fapoz.Ilosc, fapoz.Indjed, fapoz.Cenanet, fapoz.WartNetto, fapoz.Indvat, "
        "fapoz.cenabr, fapoz.WartBrutto, fapoz.WartVAT, fapoz.WartNetto As [WartNetto2], fapoz.Indksp, fapoz.Symksp, "
        "fapoz.indwks FROM (fapoz INNER JOIN fadok ON fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer) "
        "LEFT JOIN swkon ON fadok.indkon = swkon.indkon");
}

QList<QuickFilter> lineFilters(const LineFilter &filter)
{
    using masterdata::codeFilter;
    using masterdata::prefixFilter;
    // One condition names swkon, so these filters need a query that joins it, as linesSelect does.
    return {
        registerFilter(QStringLiteral("fapoz.indrsp"), filter.indrsp),
        prefixFilter(QStringLiteral("fapoz.numer"), QStringLiteral("Numer"), filter.numer),
        prefixFilter(QStringLiteral("fapoz.nazwa"), QStringLiteral("Nazwa produktu"), filter.nazwa),
        prefixFilter(QStringLiteral("swkon.symbol"), QStringLiteral("Nazwa kontrahenta"), filter.symbol),
        codeFilter(QStringLiteral("fapoz.inddok"), filter.inddok, QStringLiteral("Dokument"), filter.inddokText),
        codeFilter(QStringLiteral("fapoz.indjed"), filter.indjed, QStringLiteral("J.m."), filter.indjedText),
        codeFilter(QStringLiteral("fapoz.indvat"), filter.indvat, QStringLiteral("Stawka VAT"), filter.indvatText),
        codeFilter(QStringLiteral("fapoz.indwks"), filter.indwks, QStringLiteral("Wyróżnik"), filter.indwksText),
        periodFilter(QStringLiteral("fapoz"), filter.month, filter.year),
    };
}

QStringList lineSums()
{
    QStringList sums(line::Count);
    sums[line::Dokument] = QStringLiteral("Count(*)");
    sums[line::Nazwa] = QStringLiteral("'RAZEM'");
    // Each quantity as a four-decimal amount, the total kept to four decimals as well.
    sums[line::Ilosc] = QStringLiteral("Round(Sum(CCur(Nz([Ilosc], 0))), 4)");
    sums[line::WartNetto] = QStringLiteral("Sum([WartNetto])");
    sums[line::WartBrutto] = QStringLiteral("Sum([WartBrutto])");
    sums[line::KwotaVat] = QStringLiteral("Sum([WartVAT])");
    sums[line::WartNetto2] = QStringLiteral("Sum([WartNetto2])");
    return sums;
}

QList<ColumnRule> documentLineColumns(const QString &podstawaVAT, const QString &sposobVAT)
{
    // Positions in the select of documentLinesQuery, counted from 0 at Pozycja. Position 10,
    // between the gross price and the gross value, is the VAT rate, which has no rule here.
    constexpr int cenaNetto = 7, wartNetto = 8, cenaBrutto = 9, wartBrutto = 11, kwotaVat = 12;
    const registers::VatColumns shown = registers::KolumnyVAT(podstawaVAT, sposobVAT);
    return {{cenaNetto, shown.cenaNetto},
            {wartNetto, shown.wartNetto},
            {cenaBrutto, shown.cenaBrutto},
            {kwotaVat, shown.kwotaVat},
            {wartBrutto, shown.wartBrutto}};
}

QList<ColumnRule> documentCurrencyColumns(const QString &dokumenty)
{
    // A substring test, so a list holding FWDT or KFWDT passes alike. Position 13 is the constant
    // 'PLN' beside the zloty amounts; it is hidden along with the currency amounts.
    const bool shown = dokumenty.contains(QLatin1String("WDT"));
    return {{doc::Waluta, shown}, {doc::NettoWal, shown}, {doc::VatWal, shown}, {doc::BruttoWal, shown}};
}

QList<ColumnRule> lineRegisterColumns(const QString &podstawaVAT, const QString &sposobVAT)
{
    const registers::VatColumns shown = registers::KolumnyVAT(podstawaVAT, sposobVAT);
    // A gross register also shows the net value worked out of the gross one.
    return {{line::CenaNetto, shown.cenaNetto},   {line::WartNetto, shown.wartNetto},
            {line::CenaBrutto, shown.cenaBrutto}, {line::WartBrutto, shown.wartBrutto},
            {line::KwotaVat, shown.kwotaVat},     {line::WartNetto2, shown.cenaBrutto}};
}

DeliveryColumn deliveryColumn(const shell::SalesRegister &reg, const QString &monthFormat)
{
    // With MiesiacVAT set the column stands for a month: the caller's format is used, or
    // FormatMiesiaca when that is empty. The daily form below ignores monthFormat.
    if (reg.MiesiacVAT)
        return {QStringLiteral("Mies.sprz."), monthFormat.isEmpty() ? shell::FormatMiesiaca() : monthFormat};
    return {QStringLiteral("Data sprz."), QStringLiteral("Short Date")};
}

} // namespace sales
