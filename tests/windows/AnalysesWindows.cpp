// The balance of sales and purchases and the yearly summaries with their chart.
#include "WindowCatalogue.h"

#include "analyses/Install.h"

#include <memory>

namespace walk {
namespace {

Entry analysisWindow(const char *window, const char *caption)
{
    return {window, QString::fromUtf8(caption), [name = QString::fromLatin1(window)](Context &context) -> QWidget * {
                return context.keep(std::unique_ptr<QWidget>(analyses::makeWindow(name)));
            }};
}

const WindowCatalogue::Add analysesWindows({
    analysisWindow("karSPBIL", "Bilans sprzedaż - zakupy"),
    analysisWindow("wykSPROK", "Zestawienia roczne"),
});

} // namespace
} // namespace walk
