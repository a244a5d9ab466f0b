#pragma once
// The kinds of purchase documents ("swdza"), each under a symbol the user types, with the defaults
// the purchase documents take from it. A kind needs a name: the window asks for one itself before
// the table is asked.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWDZA : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWDZA(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();

protected:
    bool boxesAccepted() override;
};

} // namespace dictionaries
