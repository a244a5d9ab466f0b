/*
 * Looks up explanations of errors in Errormsg.txt and writes error entries to Error.log.
 * errorSection turns an error's source into the section that ErrorMsgRead searches, and the number
 * is the key within it. The two files may lie in different folders, since each has its own folder
 * function. The log's minute comes from a replaceable clock shared by the whole process.
 */
#include "shell/ErrorLog.h"

#include "shell/Settings.h"

#include "platform/ini/Ini.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

// The buffer the explanation is read with: at most one character fewer comes back.
constexpr int kExplanationBuffer = 4000;

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> set;
    return set;
}

QString filePath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

QString hint()
{
    return QStringLiteral("Jeżeli nie jesteś w stanie określić przyczyny błędu wyślij informację o okolicznościach "
                          "jego występowania na adres: ") +
           AdresBledow() + QStringLiteral("\r\n") +
           QStringLiteral(" Do poczty załącz plik dziennika błędów: Error.log.");
}

} // namespace

QString errorFilesFolder()
{
    return pakietFolder();
}

QString errorTextsFolder()
{
    const QString &stored = settings().FolderPakiet;
    return stored.isEmpty() ? programFolder() : nativeFolder(stored);
}

QString errorSection(const QString &source)
{
    // A prefix is enough: "DAO.Database" and "DAO.Recordset" both lead to the section "DAO".
    if (source.startsWith(QLatin1String("DAO")))
        return QStringLiteral("DAO");
    if (source == QLatin1String(ProductName))
        return QStringLiteral("Program");
    return source;
}

QString ErrorMsgRead(const QString &section, qint32 number)
{
    const QString path = filePath(errorTextsFolder(), QStringLiteral("Errormsg.txt"));
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Brak dostępu do pliku opisów błędów: ") + QDir::toNativeSeparators(path) +
               QStringLiteral(" - sprawdź czy we wskazanym folderze znaduje się plik Errormsg.txt.");
    // The default is empty, so a number that is not listed and one with an empty text both fall
    // through to the general explanation below.
    const QString text = ini::readString(path, section, QString::number(number), QString(), kExplanationBuffer);
    if (!text.isEmpty())
        return text;
    const QString lead = section == QLatin1String("DAO") ? QStringLiteral("Błąd dostępu lub przetwarzania danych. ")
                                                         : QStringLiteral("Błąd programu. ");
    return lead + hint();
}

QString errorLogSection(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

void writeErrorLog(const ErrorLogEntry &entry)
{
    const QString path = filePath(errorFilesFolder(), QStringLiteral("Error.log"));
    // The moment is taken once, so an entry begun at 14:07:59 keeps its five keys together under
    // 14:07 even if writing runs into the next minute.
    const QString section = errorLogSection(clock() ? clock()() : QDateTime::currentDateTime());
    const std::pair<QString, QString> keys[] = {
        {QStringLiteral("Program"), programTitle() + QStringLiteral(" ver. ") + programVersion()},
        {QStringLiteral("Źródło"), entry.source},
        {QStringLiteral("Numer"), entry.number},
        {QStringLiteral("Obiekt"), entry.procedure},
        {QStringLiteral("Opis"), entry.description},
    };
    for (const auto &[key, value] : keys)
        ini::writeString(path, section, key, value);
}

void setErrorLogClock(std::function<QDateTime()> set)
{
    // An empty function tests false in writeErrorLog, which then uses the system time.
    clock() = std::move(set);
}

} // namespace shell
