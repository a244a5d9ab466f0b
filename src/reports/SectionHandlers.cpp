/*
 * Keeps the section handlers in one map keyed by template and section name; a lookup tries the
 * template's own entry before the shared "*" one.
 */
#include "reports/SectionHandlers.h"

#include <map>

namespace reports {

namespace {

std::map<std::pair<QString, QString>, SectionHandler> &handlers()
{
    static std::map<std::pair<QString, QString>, SectionHandler> registered;
    return registered;
}

} // namespace

void registerSectionHandler(const QString &templateName, const QString &sectionName, SectionHandler handler)
{
    // Registering the same pair again replaces the earlier handler; names match exactly, case
    // included.
    handlers()[{templateName, sectionName}] = std::move(handler);
}

SectionHandler registeredHandler(const QString &templateName, const QString &sectionName)
{
    const auto &all = handlers();
    if (const auto own = all.find({templateName, sectionName}); own != all.end())
        return own->second;
    if (const auto shared = all.find({QStringLiteral("*"), sectionName}); shared != all.end())
        return shared->second;
    return {};
}

} // namespace reports
