#pragma once
// The Jet functions the program's SQL uses (IIf, Nz, Format, ...), the Like
// matcher and the Polish text collation, registered on a SQLite connection.
struct sqlite3;

namespace db {

// The collation every text column is declared with.
inline constexpr const char *kTextCollation = "PL";

void registerJetFunctions(sqlite3 *connection);

} // namespace db
