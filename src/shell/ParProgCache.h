#pragma once
// The program-parameter cache's start, made by RegPakietKeyCreate; the cache's operations are in
// Settings.h.
#include <QString>

namespace shell {

// Empties the cache and makes (name, value) its first entry, the one never written back.
void parProgCacheStart(const QString &name, const QString &value);

} // namespace shell
