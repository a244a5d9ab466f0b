#include "WindowCatalogue.h"

namespace walk {

std::vector<Entry> &WindowCatalogue::entries()
{
    static std::vector<Entry> list;
    return list;
}

WindowCatalogue::Add::Add(std::vector<Entry> list)
{
    for (Entry &entry : list)
        entries().push_back(std::move(entry));
}

} // namespace walk
