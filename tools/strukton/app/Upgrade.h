#pragma once
// The upgrade that the program asks for with "A|" + path: runs it, asking for
// the database password when the file has one, and answers through the status
// value.
#include <QString>

#include <optional>

class QWidget;

namespace schema {

// The password the program passed on the standard input (see kPasswordOnInput);
// nothing when it passed none.
std::optional<QString> passedPassword();

// Returns true when the database was brought up to date. The status value
// reads "Ok" or "Error" afterwards. With a password passed, that one is used
// and none is asked for: the program opened the file with it.
bool runRequestedUpgrade(const QString &path, QWidget *parent, const std::optional<QString> &passed = {});

} // namespace schema
