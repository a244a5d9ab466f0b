// The pickers of the sibling programs' documents: warehouse documents and transport orders.
#include "WindowCatalogue.h"

#include "platform/controls/ListControls.h"
#include "sales/Install.h"
#include "takeover/dajMGDOK.h"
#include "takeover/dajTRDOK.h"

#include <memory>

namespace walk {
namespace {

// The picker as the editor's command leaves it: its opener set, its first register chosen.
template <typename Picker>
QWidget *picker(Context &context)
{
    auto *opener = context.keep(std::unique_ptr<QWidget>(sales::makeWindow(QStringLiteral("dokFADOK"))));
    auto *shown = static_cast<Picker *>(context.keep(std::unique_ptr<QWidget>(Picker::make())));
    shown->oknoParent = opener;
    shown->cmbRejestr->setListIndex(shown->cmbRejestr->ListCount() > 1 ? 1 : 0);
    return shown;
}

const WindowCatalogue::Add siblingPickers({
    {"dajMGDOK", QStringLiteral("Wczytaj z dokumentu magazynowego"), picker<takeover::dajMGDOK>},
    {"dajTRDOK", QStringLiteral("Wczytaj zlecenie"), picker<takeover::dajTRDOK>},
});

} // namespace
} // namespace walk
