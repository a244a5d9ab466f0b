#pragma once
// The editor's look-ups on the master data for lines taken over from other documents (a product's
// name, unit and prices, its VAT rate, its classification), and its two checks on stored documents:
// whether a document has been corrected, and the removal of the pro forma a document was made from.
//
// Each reads afresh on the database given; keys and texts are bound, never written into the SQL.
// A failed read throws; the editor reports it under its caption.
#include "platform/numbers/Currency.h"

#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace sales {

// The product's name. With a product row: symbol (empty for Null), unit, net and gross price (0
// for Null) are written too. Without one: an empty name and the out values untouched. A Null name
// or unit throws, after what was read before it has been written.
QString NazwaProduktu(db::Database &database, qint32 indpro, QString &symbol, QString &indjed, num::Currency &cenasp,
                      num::Currency &cenabr);
// The product's VAT symbol and its rate in percent; an empty symbol and 0 when the product or its
// symbol's rate is missing.
void StawkaProduktu(db::Database &database, qint32 indpro, QString &indvat, float &wartvat);
// The rate in percent of a VAT symbol, matched literally; 0 when there is none.
float WartoscStawkiVAT(db::Database &database, const QString &indvat);
// The product's classification, its statistical number and its group's accounting mark; three
// empty texts when the product or its group is missing, an empty text for each Null.
void KlasyfikacjaProduktu(db::Database &database, qint32 indpro, QString &indksp, QString &symksp, QString &indwks);

// Whether a correction refers to the document (register, kind, number).
enum class Korekta {
    Nie,      // no correction refers to it
    Tak,      // one does: its kind and number are given
    Nieznane, // the look-up could not be made
};
// The first stored document whose correction fields name this register, kind and number; throws
// what the database throws.
struct CorrectingDocument {
    QString kind;
    QString number;
};
std::optional<CorrectingDocument> correctingDocument(db::Database &database, qint32 indrsp, const QString &inddok,
                                                     const QString &numer);
// A register key not above 0 gives Nie without a look-up. A failed look-up gives Nieznane: the save
// must refuse then, while the take-over of a document reads it as Nie.
Korekta BylKorygowany(db::Database &database, qint32 indrsp, const QString &inddok, const QString &numer,
                      QString &zrodok, QString &zronum);

// Deletes the document of that register, kind and number with its lines, in a transaction of its own
// (a savepoint inside the caller's transaction, so the caller's rollback brings it back). A document
// stored under that number with another kind is left alone. Throws after its own rollback.
void UsunProForme(db::Database &database, qint32 indrsp, const QString &inddok, const QString &numer);

} // namespace sales
