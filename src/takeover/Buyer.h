#pragma once
// What a sales document takes of its buyer from one contractor row: the key, the texts the
// document keeps (name, address, identifier), the price level of its lines, the contractor's own
// payment terms, and the two lines of the editor's buyer box. Also the contractor's contact
// persons, offered as the document's recipient.
//
// The editor applies these; nothing here reaches a window.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Database;
class Recordset;
}

namespace takeover {

struct Buyer {
    qint32 indkon = 0;
    QString nazkon;
    // Code, town, street and house number joined by blanks, trimmed at both ends only: an empty part
    // inside still leaves its blank.
    QString adrkon;
    // Kind and number of the identifier ("NIP: 123..."); empty when both are empty.
    QString idekon;
    quint8 poziom = 0;
    // The buyer box: the name, a blank and the identifier when it has a kind; then on the second
    // line the address parts joined by blanks, untrimmed.
    QString text;
    // The contractor's own payment form, due-date text and days.
    QVariant indfpl;
    QString terPlat;
    QString terDni;
};

// The buyer of the recordset's current swkon row; the recordset is neither moved nor closed. A
// field that cannot be read counts as empty (and is reported by the field reader); a key or a price
// level that is no whole number in range throws.
Buyer KontrahentNabywca(const db::Recordset &rst);

// The contractor's contact persons as "first name surname", ordered by surname and first name.
// None when the contractor has no persons or they could not be read.
std::optional<QStringList> OsobyKontrahenta(db::Database &database, qint32 indkon);

} // namespace takeover
