// The dictionary windows.
#include "WindowCatalogue.h"

#include "dictionaries/SimpleDictionary.h"
#include "shell/mdiMenu.h"

namespace walk {
namespace {

const WindowCatalogue::Add dictionaryWindows({
    {"PurchaseKinds", "Dokumenty zakupu",
     [](Context &context) {
         return keep<dictionaries::SimpleDictionary>(context, dictionaries::purchaseKindsDictionary(), context.database(),
                                                     &context.mainWindow());
     }},
    {"Currencies", "Waluty",
     [](Context &context) {
         return keep<dictionaries::SimpleDictionary>(context, dictionaries::currenciesDictionary(), context.database(),
                                                     &context.mainWindow());
     }},
});

} // namespace
} // namespace walk
