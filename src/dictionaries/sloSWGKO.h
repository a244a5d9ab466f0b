#pragma once
// The contractor groups ("swgko"), numbered by the database and listed by name.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWGKO : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWGKO(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
