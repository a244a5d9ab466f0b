#pragma once
// The commands of the "&Pomoc" menu and the shell services beside them: whether a file can be
// opened by an application of the desktop, the folder chooser, and the e-mail question to the
// program's maker.
//
// The help file and the user manual are opened by the desktop's own viewer for their type; the
// manual lies beside the help file.
#include <QString>

class QWidget;

namespace shell {

// What the help and manual messages tell the user to install.
QString helpHint();
QString manualHint();

// True when the file exists in the folder and the desktop has an application for it; otherwise
// says why not in an information box titled "Błąd otwarcia pliku" (with the reason's number where
// the desktop knows the file but no application) and returns false. hint ends the message where
// an application is missing.
bool FileAssocCheck(const QString &file, const QString &folder, const QString &hint);

// "&Spis treści" and "&Indeks": the help file, when it can be opened.
void HelpContents();
void HelpIndex();
// "&Podręcznik użytkownika (pdf)": the manual beside the help file.
void HelpManual();
// "S&trona internetowa programu": the program's web page, when it is an http or https address.
void HelpWebPage();
// "Mam pytanie... (E-Mail)": a new message to the maker in the desktop's mail program, chosen by
// the setting "Bez MAPI"; every failure is passed over.
void PytanieWyslij();

// The folder chooser over the file-system folders, starting at the folder (a setting's stored form
// is read as such); returns the chosen folder and stores it in folder, or returns folder unchanged
// when cancelled. The process's current folder is kept across the call.
QString FolderWybierz(QWidget *owner, const QString &title, QString &folder);

} // namespace shell
