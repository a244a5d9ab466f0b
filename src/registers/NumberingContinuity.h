#pragma once
// The numbers of one register in one month checked for running one by one, when a stored sales
// document is saved again after editing (its date may have taken it out of its month).
#include <QString>

namespace registers {

// True: the document must not be saved (the user refused after a question, or the check failed).
// month is the month number as text; month 0 or year 0 (a new document) checks nothing. monthly
// (the register's monthly numbering) does not change the outcome.
bool CiagloscNumeracji(const QString &documentTable, const QString &keyColumn, qint32 key, const QString &month,
                       qint16 year, bool monthly, const QString &documentNumber);

} // namespace registers
