#pragma once
// The header lines every printout carries: the company's three header lines, and on document
// printouts its bank, account number and tax number.
#include <QStringList>
#include <QVariant>

namespace db {
class Database;
}

namespace reports {

// Lines 1 to 3 (index 0 unused, all empty when unread): the company header lines of dbfir; a
// document whose company has none of them written gets the company's name, street and town from
// the company data in their place. For the kind "dokument" lines 4 to 6 too: "Bank: " and "Nr rach.: " with the own
// bank account `bankKey` (key of swrch; none when it is not a number above 0 or the bank is empty), and the tax number.
// The NIP is labelled "NIP: " (intra-community documents: "NIP UE: " with the EU number) when it reads as a number
// above 0, and printed as stored (or the EU number) when it begins with letters. A read that fails leaves its lines
// empty; nothing is reported.
QStringList RepHeaderRead(db::Database &database, const QString &kind, const QVariant &bankKey, bool wdt);

} // namespace reports
