#pragma once
// The company's own bank accounts ("swrch"). The two further parts of an account number the
// printouts use (RachLk, RachBank) are neither shown nor written here.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWRCH : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWRCH(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
