#include "sales/SalesDocument.h"

#include "platform/controls/FlexGrid.h"
#include "sales/SalesLayout.h"

namespace sales {

bool LineGrid::hasLines() const
{
    return !rows.empty() && !rows.front().value(kol::Lp).isEmpty();
}

QString LineGrid::cell(std::size_t row, const QString &caption) const
{
    return row < rows.size() ? rows[row].value(caption) : QString();
}

LineGrid lineGridOf(const controls::FlexGrid &grid)
{
    LineGrid cells;
    for (int row = 1; row < grid.Rows(); ++row) {
        QHash<QString, QString> line;
        for (int col = 0; col < grid.Cols(); ++col) {
            const QString caption = grid.TextMatrix(0, col);
            // The first column of a caption is the one a caption finds.
            if (!caption.isEmpty() && !line.contains(caption))
                line.insert(caption, grid.TextMatrix(row, col));
        }
        cells.rows.push_back(std::move(line));
    }
    return cells;
}

} // namespace sales
