#pragma once
// Format(value, format) of the engine's expression language, in the Polish
// locale: decimal comma, a non-breaking space between thousands, "." between
// the parts of a date, Polish month and day names.
#include <QString>
#include <QStringView>

#include <optional>

namespace db::sqlfunctions {

// What a format needs the value as: a named format or the letters of a user
// format decide it; nothing for an empty format.
enum class FormatInput { Number, Date, Text };
std::optional<FormatInput> formatInput(QStringView format);

QString formatNumber(double value, QStringView format);
QString formatDate(double dayNumber, QStringView format, int firstDayOfWeek = 1);
QString formatText(const QString &text, QStringView format);

} // namespace db::sqlfunctions
