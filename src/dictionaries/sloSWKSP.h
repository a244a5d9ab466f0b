#pragma once
// The statistical classifications ("swksp"): the systems the classification symbols of products
// belong to. The list shows the symbol alone.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWKSP : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWKSP(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
