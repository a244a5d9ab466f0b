#pragma once
// The upgrade that the program asks for with "A|" + path: runs it, asking for
// the database password when the file has one, and answers through the status
// value.
#include <QString>

class QWidget;

namespace schema {

// Returns true when the database was brought up to date. The status value
// reads "Ok" or "Error" afterwards.
bool runRequestedUpgrade(const QString &path, QWidget *parent);

} // namespace schema
