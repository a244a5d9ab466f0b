// The contractors' register, picker and editor.
#include "WindowCatalogue.h"

#include "masterdata/Install.h"

#include <memory>

namespace walk {
namespace {

Entry masterdataWindow(const char *window, const char *caption)
{
    return {window, QString::fromUtf8(caption), [name = QString::fromLatin1(window)](Context &context) -> QWidget * {
                return context.keep(std::unique_ptr<QWidget>(masterdata::makeWindow(name)));
            }};
}

const WindowCatalogue::Add masterdataWindows({
    masterdataWindow("karSWKON", "Kontrahenci"),
    masterdataWindow("dajSWKON", "Wpisz kontrahenta"),
    masterdataWindow("dokSWKON", "Kontrahent"),
});

} // namespace
} // namespace walk
