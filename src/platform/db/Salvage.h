#pragma once
// Rebuilding a damaged file: its schema and every row that can still be read
// are copied into a new file with the same password.
#include <QString>

namespace db::detail {

class Connection;

void salvage(Connection &source, const QString &target);

} // namespace db::detail
