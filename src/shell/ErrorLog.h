#pragma once
// The error texts file "Errormsg.txt" (the Polish explanations of error numbers, supplied beside the
// program) and the error log "Error.log", both INI files in the folder of the suite's programs.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace shell {

// Folder of the error log: "Folder pakiet", else the program's folder, else (not writable) the
// per-user data folder.
QString errorFilesFolder();
// Folder of Errormsg.txt: "Folder pakiet", else the program's folder, where the file is installed
// beside the program whether or not that folder can be written.
QString errorTextsFolder();

// The section of Errormsg.txt for an error's source: "DAO" for the engine's errors, "Program" for the
// program's own, else the source itself.
QString errorSection(const QString &source);

// The explanation of the error: the file's text for the number (at most 3999 characters), else a
// text that tells the user where to send a report; a missing file is named in the text.
QString ErrorMsgRead(const QString &section, qint32 number);

// One entry of the error log: the texts of the error dialog.
struct ErrorLogEntry {
    QString source;      // "Źródło"
    QString number;      // "Numer"
    QString procedure;   // "Obiekt"
    QString description; // "Opis"
};

// The log's section for a moment: the short date, a blank, hours and minutes.
QString errorLogSection(const QDateTime &moment);
// Appends the entry under the section of the present minute; an entry of the same minute is
// replaced. Failures are passed over.
void writeErrorLog(const ErrorLogEntry &entry);

// The clock the log takes its minute from; an empty function returns to the system clock.
void setErrorLogClock(std::function<QDateTime()> clock);

} // namespace shell
