#pragma once
// The company's departments ("swkom") with their e-mail addresses.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWKOM : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWKOM(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
