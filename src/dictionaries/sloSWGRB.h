#pragma once
// The discount groups ("swgrb"): a name and a discount for each of the three price levels, kept as
// typed (no range) or Null for an empty box. "&Usuń" stands left of "&Nowy".
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWGRB : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWGRB(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
