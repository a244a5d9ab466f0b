#pragma once
#include "support/QtPrint.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <ostream>

// Acts on the next modal window as soon as it is up. A window still up when the time runs out is
// closed and the test fails, so a test can never hang on a box.
class OnModal {
public:
    explicit OnModal(std::function<void(QWidget *)> action, int limitMs = 5000);
    bool ran() const { return ran_; }

private:
    std::function<void(QWidget *)> action_;
    bool ran_ = false;
    QTimer poll_;
    QTimer limit_;
};

void pressKey(QWidget *target, int key);
