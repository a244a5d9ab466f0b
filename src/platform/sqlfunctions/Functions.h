#pragma once
// The Jet functions the program's SQL uses (IIf, Nz, Format, ...), the Like
// matcher and the Polish text collation, registered on a SQLite connection.
#include <QDateTime>

struct sqlite3;

namespace db {

// The collation every text column is declared with.
inline constexpr const char *kTextCollation = "PL";

void registerJetFunctions(sqlite3 *connection);

// The functions report their errors as "[number] text" (3464 type mismatch,
// 5 invalid argument, 6 overflow, 11 division by zero, 94 invalid use of Null);
// this reads the number back from SQLite's message, 0 when it carries none.
int jetErrorNumber(const char *sqliteMessage);

// The local date and time that Date(), Now() and Time() read (once per run of
// a statement) and that a date text without its year completes. A test pins it
// here; nullptr gives back the system's clock.
using LocalClock = QDateTime (*)();
void setLocalClock(LocalClock clock);

} // namespace db
