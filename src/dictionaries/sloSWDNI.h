#pragma once
// The payment terms ("swdni"): whole numbers of days from 0 up, typed as the key and listed in
// numeric order.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWDNI : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWDNI(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
