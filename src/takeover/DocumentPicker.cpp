/*
 * Builds the SQL and the messages of the document picker as plain text; nothing here runs a query.
 * pickerDocumentsSelect and pickerConditions make one statement together: the first ends after
 * FROM, the second supplies what follows WHERE. correctionFits judges a source document by its
 * kind alone, and the two message functions word the refusals.
 */
#include "takeover/DocumentPicker.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace takeover {

QString pickerDocumentsSelect()
{
    // Without the join from pickerConditions this would pair each document with each contractor:
    // 100 documents and 50 contractors would give 5000 rows.
    return QStringLiteral("SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.indkon, swkon.nazwa, "
                          "fadok.WartNetto, fadok.WartBrutto, fadok.Zaplacono, fadok.terplat, fadok.Podstawa, "
                          "fadok.Wydane, fadok.miesiac, fadok.rok FROM fadok, swkon");
}

QString pickerConditions(const PickerFilter &filter)
{
    using masterdata::codeFilter;
    using masterdata::prefixFilter;
    // The register condition is added whatever indrsp holds; leaving the query out at 0 or less is
    // up to the caller.
    QList<masterdata::QuickFilter> filters{
        {QStringLiteral("fadok.indkon = swkon.indkon"), {}},
        {QStringLiteral("fadok.indrsp = ") + QString::number(filter.indrsp), {}},
        prefixFilter(QStringLiteral("fadok.numer"), QStringLiteral("Numer"), filter.numer),
        prefixFilter(QStringLiteral("swkon.nazwa"), QStringLiteral("Nazwa kontrahenta"), filter.nazwa),
        codeFilter(QStringLiteral("fadok.inddok"), filter.inddok, QStringLiteral("Dokument"), QString()),
    };
    // The date goes in as a date value, whatever the box's text looks like.
    if (filter.datawyst.isValid())
        filters.push_back(
            {QStringLiteral("fadok.datawyst = #") + filter.datawyst.toString(Qt::ISODate) + QLatin1Char('#'), {}});
    return masterdata::conditionsOf(filters);
}

QString pickerKindsQuery(qint32 indrsp)
{
    return QStringLiteral("SELECT DISTINCT inddok, inddok FROM fadok WHERE indrsp = ") + QString::number(indrsp);
}

QString pickerLinesQuery(qint32 indrsp, const QString &numer)
{
    // The number is text and goes through db::textLiteral, while the register key is a plain
    // integer. With True held as -1, as in Access, descending WskKor puts Jest (0) before Było
    // (-1).
    return QStringLiteral("SELECT Pozycja, iif(Wskkor, 'Było', 'Jest') As [Korekta], Indpro, Symbol, Nazwa, Ilosc, "
                          "Indjed, Cenanet, WartNetto, Cenabr, Indvat, WartBrutto, WartVAT, Indksp, Symksp FROM fapoz "
                          "WHERE indrsp = ") +
           QString::number(indrsp) + QStringLiteral(" AND Numer = ") + db::textLiteral(numer) +
           QStringLiteral(" ORDER BY Pozycja, WskKor DESC ");
}

bool correctionFits(const QString &correctionKind, const QString &sourceKind)
{
    // KFV fits FV, since K + FV is KFV, and fits KFV by equality; it does not fit FA. The
    // comparison is case-sensitive.
    return sourceKind == correctionKind || QLatin1Char('K') + sourceKind == correctionKind;
}

QString unfitCorrectionMessage(const QString &sourceKind, const QString &sourceNumber, const QString &correctionKind)
{
    return QStringLiteral("Dokument: ") + sourceKind + QStringLiteral(" Numer ") + sourceNumber +
           QStringLiteral(" nie może być korygowany dokumentem: ") + correctionKind + QLatin1Char('.');
}

QString alreadyCorrectedMessage(const QString &sourceKind, const QString &sourceNumber, const QString &correctionKind,
                                const QString &correctionNumber)
{
    return QStringLiteral("Dokument: ") + sourceKind + QStringLiteral(" Numer ") + sourceNumber +
           QStringLiteral(" był już korygowany dokumentem: ") + correctionKind + QStringLiteral(" Numer ") +
           correctionNumber + QStringLiteral(". Wystaw korektę do ostatniej korekty.");
}

// The extern declaration in the header gives this const external linkage. It is built during
// static initialisation, so initialisers in other source files must not read it.
const QString kOtherVatRulesQuestion = QStringLiteral(
    "W aktualnym rejestrze sprzedaży kwota VAT obliczana jest wg innej zasady niż we wczytywanym dokumencie. "
    "Zamiana sposobu oblicznia podatku VAT może spowodować nieznaczną zmianę wartości netto, kwoty VAT oraz wartości "
    "brutto. Wczytać pozycje dokumentu?");

} // namespace takeover
