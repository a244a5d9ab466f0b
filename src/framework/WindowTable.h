#pragma once
// A subsystem's table of its windows by window name, each with what makes it: the subsystem's
// makeWindow and windowNames read it.
#include <QString>
#include <QStringList>

#include <span>

class QWidget;

namespace framework {

struct WindowMaker {
    const char *window; // "karSWKON"
    QWidget *(*make)();
};

// The window the table makes under that name; null for a name it does not hold.
QWidget *makeFrom(std::span<const WindowMaker> table, const QString &windowName);
// The table's window names, in its order.
QStringList namesOf(std::span<const WindowMaker> table);

} // namespace framework
