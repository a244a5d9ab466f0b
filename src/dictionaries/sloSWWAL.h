#pragma once
// The currencies ("swwal"). A code is kept in upper case: the code box turns its text to upper case
// when the focus leaves it, so the code is saved, listed and offered as the box then shows it.
// "D" does not lock it: the purchase register wizard needs a currency.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWWAL : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWWAL(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace dictionaries
