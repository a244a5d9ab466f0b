#pragma once
// The header lines every printout carries: the company's three header lines, and on document
// printouts its bank, account number and tax number. Read once when a print job is made, the lines
// of each printout are made from what was read.
#include <QStringList>
#include <QVariant>

namespace db {
class Database;
}

namespace reports {

// What the header lines are made of: the company data and the own bank account a document names.
struct CompanyHeader {
    bool found = false;  // the company data has a row
    QStringList lines;   // its header lines 1 to 3, at index 0 to 2
    QStringList seller;  // its name, street with house and flat, postal code and town
    QVariant nip;        // as stored, Null when none
    QString nipUe;       // the EU number
    QString bankLine;    // "Bank: " and the bank; empty without an account or a bank
    QString accountLine; // "Nr rach.: " and the account number
};

// The company data, and the own bank account `bankKey` (key of swrch; none when it is not a
// number above 0 or the bank is empty). A read that fails leaves its part empty; nothing is
// reported.
CompanyHeader RepHeaderRead(db::Database &database, const QVariant &bankKey);

// Lines 1 to 3 (index 0 unused, all empty without company data): the company header lines; a
// document whose company has none of them written gets the company's name, street and town in
// their place. For the kind "dokument" lines 4 to 6 too: the bank and the account number, and the
// tax number. The NIP is labelled "NIP: " when it reads as a number above 0, and printed as stored
// when it begins with letters; an intra-community document prints the EU number in its place
// ("NIP UE: " when the NIP reads as a number) where the company has one.
QStringList headerLines(const CompanyHeader &company, const QString &kind, bool wdt);

} // namespace reports
