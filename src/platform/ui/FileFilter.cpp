#include "platform/ui/Ui.h"

#include <QRegularExpression>

namespace ui {

namespace {

QStringList patternsOf(const QString &text)
{
    QStringList patterns;
    for (const QString &piece : text.split(';')) {
        const QString pattern = piece.trimmed();
        if (!pattern.isEmpty())
            patterns << (pattern == "*.*" ? QString("*") : pattern);
    }
    return patterns;
}

// "Pliki (*.bmp;*.ico)" -> "Pliki": the list in parentheses is rebuilt from the real patterns,
// since QFileDialog reads its patterns from there and wants them separated by spaces.
QString descriptionOf(const QString &text)
{
    static const QRegularExpression trailingPatterns(R"(\s*\([^()]*[*?][^()]*\)\s*$)");
    return QString(text).remove(trailingPatterns).trimmed();
}

} // namespace

QStringList qtNameFilters(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = patternsOf(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        const QString list = patterns.join(' ');
        const QString description = descriptionOf(parts[i]);
        filters << (description.isEmpty() ? list : description) + " (" + list + ")";
    }
    return filters;
}

} // namespace ui
