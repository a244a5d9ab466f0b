#include "shell/ParProgCache.h"

#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include "platform/registry/Registry.h"

#include <QStringList>

#include <stdexcept>

namespace shell {

namespace {

// The entry index was a 16-bit number: the cache never holds more entries than that counts.
constexpr qsizetype kMaxEntries = 32767;

struct Cache {
    QStringList names;
    QStringList values;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

// The cache is started at start-up; should that have failed, it starts with the first use instead,
// so that entry 0 is still the one never written back.
Cache &started()
{
    Cache &entries = cache();
    if (entries.names.isEmpty()) {
        const QString name = QStringLiteral("Zapisz przy wyjsciu");
        entries = Cache{{name}, {reg::RegStringRead(programKey(), name, QStringLiteral("0"))}};
    }
    return entries;
}

qsizetype lookup(const QString &name)
{
    return started().names.indexOf(name);
}

void append(const QString &name, const QString &value)
{
    if (cache().names.size() >= kMaxEntries)
        throw std::overflow_error("the program-parameter cache is full");
    cache().names.append(name);
    cache().values.append(value);
}

} // namespace

void parProgCacheStart(const QString &name, const QString &value)
{
    cache() = Cache{{name}, {value}};
}

QString RegParProgRead(const QString &name, const QString &defaultText)
{
    QString value;
    try {
        if (const qsizetype at = lookup(name); at >= 0)
            return cache().values.at(at);
        value = reg::RegStringRead(programKey(), name, defaultText);
        append(name, value);
    } catch (...) {
        ErrorReport(QStringLiteral("RegParProgRead"));
    }
    return value;
}

void RegParProgSave(const QString &name, const QString &value)
{
    try {
        if (const qsizetype at = lookup(name); at >= 0)
            cache().values[at] = value;
        else
            append(name, value);
    } catch (...) {
        ErrorReport(QStringLiteral("RegParProgSave"));
    }
}

void RegParProgSaveAll()
{
    try {
        const QString key = programKey();
        if (reg::RegStringRead(key, QStringLiteral("Zapisz przy wyjsciu"), QStringLiteral("0")) != QLatin1String("1"))
            return;
        const Cache &entries = cache();
        for (qsizetype i = 1; i < entries.names.size(); ++i)
            reg::RegStringSave(key, entries.names.at(i), entries.values.at(i));
    } catch (...) {
        ErrorReport(QStringLiteral("RegParProgSaveAll"));
    }
}

} // namespace shell
