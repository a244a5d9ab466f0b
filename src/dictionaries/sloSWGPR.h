#pragma once
// The product groups ("swgpr"): a name, the kind of the group's products ("Towary" or "Usługi"),
// a default accounting marker of the "QV" list ("(brak)" for none) and whether document lines may
// change a product's name and unit.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWGPR : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWGPR(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
