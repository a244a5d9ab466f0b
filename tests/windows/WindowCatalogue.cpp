/*
 * Keeps one list of entries for the whole process, filled by Add objects and searched by id.
 */
#include "WindowCatalogue.h"

#include <stdexcept>

namespace walk {

std::vector<Entry> &WindowCatalogue::entries()
{
    // Created on first use, so Add objects in other files can register in whatever order they are
    // initialised.
    static std::vector<Entry> list;
    return list;
}

const Entry &WindowCatalogue::entry(const std::string &id)
{
    for (const Entry &entry : entries())
        if (entry.id == id)
            return entry;
    throw std::invalid_argument("no window " + id + " in the catalogue");
}

WindowCatalogue::Add::Add(std::vector<Entry> list)
{
    for (Entry &entry : list)
        entries().push_back(std::move(entry));
}

} // namespace walk
