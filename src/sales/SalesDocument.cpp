/*
 * Turns sales lines into cell texts keyed by caption, using lineCells, and reads them back; a row
 * or caption that does not exist reads as an empty string.
 */
#include "sales/SalesDocument.h"

#include "sales/SalesLayout.h"

namespace sales {

bool LineGrid::hasLines() const
{
    // The emptiness test must come first: front() needs a row.
    return !rows.empty() && !rows.front().value(kol::Lp).isEmpty();
}

QString LineGrid::cell(std::size_t row, const QString &caption) const
{
    return row < rows.size() ? rows[row].value(caption) : QString();
}

LineGrid lineGridOf(const SalesLines &lines)
{
    LineGrid cells;
    for (const SalesLine &line : lines) {
        QHash<QString, QString> row;
        for (const auto &[caption, text] : lineCells(line))
            row.insert(caption, text);
        cells.rows.push_back(std::move(row));
    }
    return cells;
}

} // namespace sales
