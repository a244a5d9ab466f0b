#pragma once
// The payment forms ("swfpl") with their two flags: settled automatically, and no due date.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWFPL : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWFPL(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
