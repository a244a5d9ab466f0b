#pragma once
// Lists bound to a dictionary follow it: after a dictionary's rows change, every data-bound combo
// and list of every open window that carries the dictionary's name is filled again.
#include <QString>

namespace dictionaries {

// Refills every OrvCombo, OrvList and OrvListCheck of every open window whose dictionary name
// equals `name` (letter case ignored). A list that fails to refill is reported and the rest go on.
void ComboRefreshBySlownik(const QString &name);

} // namespace dictionaries
