// The dictionary windows.
#include "WindowCatalogue.h"

#include "dictionaries/DictionaryWindow.h"
#include "dictionaries/Install.h"
#include "dictionaries/frmRichBox.h"
#include "shell/mdiMenu.h"

#include <QPushButton>

#include <memory>

namespace walk {
namespace {

// Opened on its first row (or none), then a new row begun: every box takes typing.
Entry dictionary(const char *window, const char *caption)
{
    // The same name serves as the entry's id and as the key for makeDictionary, so "sloSWVAT" both
    // finds the entry and chooses the window. The opener runs after this function has returned and
    // holds its own copy of the name.
    return {window,
            QString::fromUtf8(caption),
            [name = QString::fromLatin1(window)](Context &context) -> QWidget * {
                return context.keep(
                    std::unique_ptr<QWidget>(dictionaries::makeDictionary(name, &context.mainWindow())));
            },
            {[](QWidget &opened) {
                // The cast is unchecked: this step may only follow a window that makeDictionary
                // built as a DictionaryWindow.
                auto &shown = static_cast<dictionaries::DictionaryWindow &>(opened);
                // A dictionary whose button is disabled stays as it opened, and the step changes
                // nothing.
                if (shown.cmdNowy->isEnabled())
                    shown.cmdNowy->click();
            }}};
}

// frmRichBox is written out in full because it is built directly and has no step that clicks
// cmdNowy.
const WindowCatalogue::Add dictionaryWindows({
    dictionary("sloSWJED", "Jednostki miary"),
    dictionary("sloSWGKO", "Grupy kontrahentów"),
    dictionary("sloSWKSP", "Klasyfikacje statystyczne"),
    dictionary("sloSWKOM", "Działy firmy (komórki ogranizacyjne)"),
    dictionary("sloSWVAT", "Stawki podatku VAT"),
    dictionary("sloSWWAL", "Waluty"),
    dictionary("sloSWRCH", "Rachunki bankowe [własne]"),
    dictionary("sloSWFPL", "Formy płatności"),
    dictionary("sloSWDNI", "Terminy płatności"),
    dictionary("sloSWDZA", "Dokumenty zakupu"),
    dictionary("sloSWGRB", "Grupy rabatowe"),
    dictionary("sloDBOKO", "Okresy obliczeniowe"),
    dictionary("sloSWWKS", "Wyrózniki księgowe"),
    dictionary("sloSWGPR", "Grupy produktów"),
    dictionary("sloSWSDS", "Stopki dokumentów sprzedaży"),
    {"frmRichBox", "Szablon",
     [](Context &context) { return keep<dictionaries::frmRichBox>(context, &context.mainWindow()); }},
});

} // namespace
} // namespace walk
