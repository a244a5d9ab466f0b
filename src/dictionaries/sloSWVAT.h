#pragma once
// The VAT rates ("swvat"), listed from the lowest percentage up. The rate box takes 0 to 100:
// a negative rate would reach the documents' VAT.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWVAT : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWVAT(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();
};

} // namespace dictionaries
