#pragma once
// Qt's own Polish texts for its standard dialogs and menus (file and printer choosers, the text
// boxes' context menu, dialog buttons). Only the translated texts change: number and date formats
// stay where the program keeps them.
namespace loc {

// Installs Qt's Polish translations on the running application, once; later calls do nothing.
// False when the translation files are not installed (Qt's texts then stay English).
bool installQtTranslations();

} // namespace loc
