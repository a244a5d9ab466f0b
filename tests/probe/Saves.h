#pragma once
#include <QStringList>

namespace probe {

// vendro_probe prepare <file>: see main.cpp.
int prepare(const QString &file);
// vendro_probe saves <file> <S|Z> <count> [wait|mid]: see main.cpp.
int saves(const QStringList &args);

} // namespace probe
