// The master-data registers, pickers and cards: contractors, products and classification symbols.
#include "WindowCatalogue.h"

#include "masterdata/Install.h"

#include <memory>

namespace walk {
namespace {

// The name is both the entry's id and the key for makeWindow, so a misspelt one affects both.
Entry masterdataWindow(const char *window, const char *caption)
{
    return {window, QString::fromUtf8(caption), [name = QString::fromLatin1(window)](Context &context) -> QWidget * {
                // makeWindow gets no parent, so the window opens on its own; a test that needs it
                // inside the main window adds it there, as ButtonKeys does with karSWKON and
                // karSWPRO.
                return context.keep(std::unique_ptr<QWidget>(masterdata::makeWindow(name)));
            }};
}

const WindowCatalogue::Add masterdataWindows({
    masterdataWindow("karSWKON", "Kontrahenci"),
    masterdataWindow("dajSWKON", "Wpisz kontrahenta"),
    masterdataWindow("dokSWKON", "Kontrahent"),
    masterdataWindow("karSWPRO", "Produkty"),
    masterdataWindow("dajSWPRO", "Wpisz produkt"),
    masterdataWindow("dokSWPRO", "Produkt"),
    masterdataWindow("karSWKLA", "Symbole klasyfikacji statystycznych"),
    masterdataWindow("dajSWKLA", "Wpisz symbol klasyfikacji"),
    masterdataWindow("dokSWKLA", "Klasyfikacja statystyczna"),
});

} // namespace
} // namespace walk
