/*
 * Decides when upkeep is due and builds or checks the names it works with. The schedule functions
 * turn stored texts into a step: scheduleStep asks isDue, which reads the interval through
 * intervalDays and compares day numbers. The name functions only join texts, while sameFile,
 * freePath and pathBeside look at the disk to resolve links and find existing files. No state is
 * kept between calls, and the current time is passed in by the caller.
 */
#include "admin/MaintenanceRules.h"

#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/os/FileCopy.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace admin {

namespace {

const QString kMdb = QStringLiteral(".mdb");

QString fileNamePart(const QString &path)
{
    // Either separator may end the folder. With none, lastIndexOf gives -1 and mid(0) returns the
    // whole text.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// The resolved path of a file that may not exist yet: its folder resolved, its name as given.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // Qt returns an empty canonical path for a file that does not exist, so the folder alone is
    // resolved then. If the folder is missing too, only "." and ".." are cleaned from the absolute
    // path.
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

QString numbered(const QString &path, int number)
{
    const QFileInfo info(path);
    return info.dir().filePath(os::numberedName(info.fileName(), number));
}

} // namespace

ScheduleNames scheduleNames(Upkeep upkeep)
{
    const QString base = upkeep == Upkeep::Defrag ? QStringLiteral("Defragmentacja") : QStringLiteral("Kopia");
    // The order must match the members of ScheduleNames: enable, confirm, days, stamp.
    return {base, base + QStringLiteral(" potwierdz"), base + QStringLiteral(" co dni"),
            base + QStringLiteral(" data")};
}

ScheduleStep scheduleStep(const ScheduleValues &values, bool force, const QDateTime &now)
{
    if (force)
        return ScheduleStep::Ask;
    if (values.enable != QLatin1String("1") || !isDue(values.stamp, values.days, now))
        return ScheduleStep::Skip;
    return values.confirm == QLatin1String("1") ? ScheduleStep::Ask : ScheduleStep::Run;
}

double intervalDays(const QString &text)
{
    // Only the start of the text counts: " 7 dni" gives 7, "1,5" gives 1 because the comma ends
    // the number, and "dni 7" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool isDue(const QString &stamp, const QString &days, const QDateTime &now)
{
    const double interval = intervalDays(days);
    const double today = db::sqlfunctions::dayNumber(now);
    const std::optional<double> day =
        db::sqlfunctions::parseDateText(stamp.trimmed(), db::sqlfunctions::DateOrder::DayFirst, false);
    // The stamp loses its time of day: 100.6 with an interval of 7 counts from 100, so 107 is not
    // yet due and 107.25 is. Without a date the sum below becomes today - 1, which makes the run
    // due for whatever interval.
    const double from = day ? std::floor(*day) : today - interval - 1;
    return from + interval < today;
}

QString stampText(const QDateTime &now)
{
    return db::sqlfunctions::formatDate(db::sqlfunctions::dayNumber(now), u"General Date");
}

QString entryKey(const QString &name)
{
    return shell::suiteSubKey(QStringLiteral("Bazy danych")) + QLatin1Char('\\') + name;
}

QString entryNameOf(const QString &path)
{
    const QString fileName = fileNamePart(path);
    // Four characters go whatever the extension is: "Firma.mdb" gives "Firma", but "a.accdb" gives
    // "a.a".
    return fileName.size() >= 4 ? fileName.chopped(4) : QString();
}

QString defragSafetyName(const QString &name)
{
    return name + QStringLiteral(" przed defrag.mdb");
}

QString defragCompactedName(const QString &name)
{
    return name + QStringLiteral(" po defrag.mdb");
}

QString renameSafetyName(const QString &name)
{
    return name + QStringLiteral(" przed zmianą nazwy.mdb");
}

QString mainCopyName(const QString &name)
{
    return QStringLiteral("Kopia ") + name + kMdb;
}

QString tempCopyName(const QString &name)
{
    return QStringLiteral("Temp Kopia ") + name + kMdb;
}

QString dailyCopyName(const QString &name, const QDate &day)
{
    return QStringLiteral("Kopia ") + name + QStringLiteral(" z dnia ") + day.toString(QStringLiteral("dd-MM-yyyy")) +
           kMdb;
}

QString normalisedDatabasePath(const QString &chosen)
{
    const QString fileName = fileNamePart(chosen);
    QString normalised = fileName;
    // Only the two spellings are removed, so "a.mdb.MDB" becomes "a.mdb", while "a.Mdb" becomes
    // "a.Mdb.mdb".
    normalised.remove(kMdb, Qt::CaseSensitive).remove(QStringLiteral(".MDB"), Qt::CaseSensitive);
    return chosen.left(chosen.size() - fileName.size()) + normalised + kMdb;
}

bool sameFile(const QString &first, const QString &second)
{
    return resolved(first) == resolved(second);
}

QString freePath(const QString &path, const QString &keep)
{
    QString candidate = path;
    // Each number is applied to the original path, so the second try is "name_2.mdb" and not
    // "name_1_2.mdb". The name is free only at the moment of the check; nothing reserves it.
    for (int number = 1; QFileInfo::exists(candidate) || sameFile(candidate, keep); ++number)
        candidate = numbered(path, number);
    return candidate;
}

QString pathBeside(const QString &path, const QString &keep)
{
    QString candidate = path;
    // Unlike freePath, this accepts a file that already exists as long as it is not keep, so the
    // caller must be ready to replace it.
    for (int number = 1; sameFile(candidate, keep); ++number)
        candidate = numbered(path, number);
    return candidate;
}

NameCheck checkNewName(const QString &typed, const QString &oldName, const QStringList &entries)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return NameCheck::Empty;
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return NameCheck::Refused;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return NameCheck::Refused;
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && entry.compare(oldName, Qt::CaseInsensitive) != 0)
            return NameCheck::Refused;
    return NameCheck::Accepted;
}

} // namespace admin
