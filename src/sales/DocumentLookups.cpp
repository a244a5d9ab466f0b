/*
 * Answers single questions about products, VAT rates and correcting documents by parameterised
 * queries, and deletes a pro forma with its lines. The lookups read through firstRow and hand
 * results back through reference parameters, whose state after a miss differs: NazwaProduktu
 * leaves them alone, while the VAT and classification lookups clear them. BylKorygowany wraps
 * correctingDocument and turns its exceptions into a third answer.
 */
#include "sales/DocumentLookups.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "sales/Lookups.h"

#include <optional>
#include <stdexcept>

namespace sales {

namespace {

// A value the caller cannot do without.
QString required(const QVariant &value)
{
    // textOf is used where a null may pass; here it stops the lookup, and the exception reaches
    // NazwaProduktu's caller.
    if (value.isNull())
        throw std::invalid_argument("Null where a text is needed");
    return value.toString();
}

} // namespace

QString NazwaProduktu(db::Database &database, qint32 indpro, QString &symbol, QString &indjed, num::Currency &cenasp,
                      num::Currency &cenabr)
{
    const auto row = firstRow(database,
                              QStringLiteral("SELECT swpro.nazwa, swpro.Symbol, swpro.Indjed, swpro.cenanet, "
                                             "swpro.cenabr FROM swpro WHERE swpro.indpro = ?"),
                              {indpro});
    // An unknown product gives an empty name and leaves all four outputs as the caller had them.
    if (!row)
        return {};
    // Checked before any output is written, so a null name changes nothing. A null unit throws
    // later, when symbol is already set.
    const QString name = required(row->at(0));
    symbol = textOf(row->at(1));
    indjed = required(row->at(2));
    cenasp = priceOf(row->at(3));
    cenabr = priceOf(row->at(4));
    return name;
}

void StawkaProduktu(db::Database &database, qint32 indpro, QString &indvat, float &wartvat)
{
    // The join needs a match in both tables: a product whose rate code is absent from swvat gives
    // an empty code and 0, just like an unknown product.
    const auto row = firstRow(database,
                              QStringLiteral("SELECT swpro.indvat, swvat.wartosc FROM swpro, swvat "
                                             "WHERE swpro.indpro = ? And swpro.indvat = swvat.indvat"),
                              {indpro});
    indvat = row ? textOf(row->at(0)) : QString();
    wartvat = row ? row->at(1).toFloat() : 0.0f;
}

float WartoscStawkiVAT(db::Database &database, const QString &indvat)
{
    const auto row = firstRow(database, QStringLiteral("SELECT wartosc FROM swvat WHERE indvat = ?"), {indvat});
    return row ? row->at(0).toFloat() : 0.0f;
}

void KlasyfikacjaProduktu(db::Database &database, qint32 indpro, QString &indksp, QString &symksp, QString &indwks)
{
    // A product without a matching group row loses all three values, not just indwks.
    const auto row = firstRow(database,
                              QStringLiteral("SELECT swpro.indksp, swpro.symksp, swgpr.indwks FROM swpro, swgpr "
                                             "WHERE swpro.indpro = ? And swpro.indgpr = swgpr.indgpr"),
                              {indpro});
    indksp = row ? textOf(row->at(0)) : QString();
    symksp = row ? textOf(row->at(1)) : QString();
    indwks = row ? textOf(row->at(2)) : QString();
}

std::optional<CorrectingDocument> correctingDocument(db::Database &database, qint32 indrsp, const QString &inddok,
                                                     const QString &numer)
{
    // The order must follow the placeholders of the condition, which both queries share.
    const QVariantList corrected{indrsp, inddok, numer};
    const QString condition = QStringLiteral(" FROM fadok WHERE KorIndrsp = ? And KorInddok = ? And KorNumer = ?");
    // Asked on every save and almost always answered no. Most documents correct nothing, so in a
    // file whose statistics were gathered the correction index looks useless for reading whole
    // rows; a question about its own columns is still answered from it alone.
    if (!firstRow(database, QStringLiteral("SELECT TOP 1 KorNumer") + condition, corrected))
        return std::nullopt;
    const auto row = firstRow(database, QStringLiteral("SELECT Inddok, Numer") + condition, corrected);
    // The correction may have been deleted between the two reads.
    if (!row)
        return std::nullopt;
    return CorrectingDocument{textOf(row->at(0)), textOf(row->at(1))};
}

// The two outputs are written only together with Tak; after Nie or Nieznane they hold what the
// caller put there.
Korekta BylKorygowany(db::Database &database, qint32 indrsp, const QString &inddok, const QString &numer,
                      QString &zrodok, QString &zronum)
{
    if (indrsp <= 0)
        return Korekta::Nie;
    try {
        const std::optional<CorrectingDocument> correction = correctingDocument(database, indrsp, inddok, numer);
        if (!correction)
            return Korekta::Nie;
        zrodok = correction->kind;
        zronum = correction->number;
        return Korekta::Tak;
    } catch (...) {
        // A failed query is kept apart from "not corrected", so the caller can tell the two.
        return Korekta::Nieznane;
    }
}

void UsunProForme(db::Database &database, qint32 indrsp, const QString &inddok, const QString &numer)
{
    db::Transaction transaction(database);
    // The lines go first: EXISTS looks for the document with this inddok, and once that row was
    // deleted it would match nothing and the lines would stay. The transaction keeps both
    // deletions together.
    database.execute(QStringLiteral("DELETE FROM fapoz WHERE Indrsp = ? And Numer = ? And EXISTS "
                                    "(SELECT * FROM fadok WHERE fadok.Indrsp = ? And fadok.Numer = ? "
                                    "And fadok.Inddok = ?)"),
                     {indrsp, numer, indrsp, numer, inddok});
    database.execute(QStringLiteral("DELETE FROM fadok WHERE Indrsp = ? And Numer = ? And Inddok = ?"),
                     {indrsp, numer, inddok});
    transaction.commit();
}

} // namespace sales
