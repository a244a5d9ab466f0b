#pragma once
// The tools that change or fill master data in bulk, as the menu opens them: the price-change and
// VAT-rate wizards ("&Narzędzia") and the import ("&Baza", "&Importuj..."). Each opens a fresh
// window modally over the main window, and only for a user who may change data on a database open
// for writing.
#include <QString>

namespace masterdata {

void KreatorCenPokaz();
void KreatorVATPokaz();
void ImportPokaz();

// The open register of that name ("karSWPRO", "karSWKON") reads its rows again; none open: nothing.
void refreshOpenRegister(const QString &name, bool useFilter);

} // namespace masterdata
