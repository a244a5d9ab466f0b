// The sales documents register and the sales lines register.
#include "WindowCatalogue.h"

#include "sales/Install.h"
#include "sales/karFADOK.h"
#include "shell/Settings.h"

#include <memory>

namespace walk {
namespace {

Entry salesRegister(const char *window, const char *caption, std::vector<std::function<void(QWidget &)>> tour = {})
{
    return {window, QString::fromUtf8(caption),
            [name = QString::fromLatin1(window)](Context &context) -> QWidget * {
                return context.keep(std::unique_ptr<QWidget>(sales::makeWindow(name)));
            },
            std::move(tour)};
}

// With the sum row the lines pane gives way to it.
std::vector<std::function<void(QWidget &)>> sums()
{
    return {[](QWidget &window) {
                shell::KolorTlaOdczyt(); // the sum row's colour, read at start-up
                static_cast<framework::RegisterWindowBase &>(window).KarSumuj(true);
            },
            [](QWidget &window) { static_cast<framework::RegisterWindowBase &>(window).KarSumuj(false); }};
}

const WindowCatalogue::Add salesRegisterWindows({
    salesRegister("karFADOK", "Dokumenty sprzedaży", sums()),
    salesRegister("karFAPOZ", "Pozycje dokumentów sprzedaży", sums()),
});

} // namespace
} // namespace walk
