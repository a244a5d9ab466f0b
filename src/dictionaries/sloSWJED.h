#pragma once
// The units of measure ("swjed"), which products and sales lines carry by their symbol.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWJED : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWJED(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
