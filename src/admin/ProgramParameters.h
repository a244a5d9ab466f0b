#pragma once
// The settings the program parameters dialog edits: read from the settings cache and the program
// key, checked, stored under the program key (the folders under the suite key too), put into the
// cache and applied to the running program. dlgParPakiet only shows them.
#include <QString>

#include <optional>

namespace admin {

// Every value in its stored form ("1"/"0" for a switch, a list's key, a colour number in decimal).
struct ProgramParameters {
    QString ZapiszWyjscie;     // "Zapisz przy wyjsciu"
    QString Uzytkownik;        // "Uzytkownik"
    QString FolderPakiet;      // "Folder pakiet"
    QString FolderBaza;        // "Folder baza"
    QString FolderArchiwum;    // "Folder archiwum"
    QString FolderRoboczy;     // "Folder roboczy"
    QString FolderDokumenty;   // "Folder dokumenty"
    QString FolderPomoc;       // "Folder pomoc"
    QString KolorTla;          // "Kolor tla"
    QString CzcionkaKartoteki; // "Rozmiar czcionki kartoteki"
    QString CzcionkaSlownika;  // "Rozmiar czcionki slownika"
    QString RozmiarMdi;        // "Rozmiar MDI"
    QString OknoStart;         // "Okno start"
    QString Instancje;         // "Instancje"
    QString PoprawDwuklik;     // "Popraw2Click"
    QString NieZamykajNowy;    // "Nie zamykaj"
    QString AutoRefreshMin;    // "Auto Refresh": whole minutes, "0" off
    QString PocztaTryb;        // "Bez MAPI"
};

// The values as the dialog opens with them: the cached ones from the settings cache, the others
// from the program key (a missing one written with its default). A value that should be a number
// and is not reads as its default; so does a list's value that is not one of its keys.
ProgramParameters OdczytParametrow();

// The folder boxes in the order Zapisz checks them.
enum class FolderBox { Programu, Baz, Archiwum, Roboczy, Dokumentow, Pomocy };
// The message telling that the box holds no folder.
QString folderMessage(FolderBox box);

// The text names an existing folder (a trailing separator is no matter; a stored Windows form is
// read as a folder of this system); the empty text passes.
bool FolderIstnieje(const QString &folder);

// Zapisz's steps in their order: the colour (with the cache's KolorTla) and the switches, fonts,
// mail mode and minutes under the program key; the folder checks, the first failing box ending the
// save with nothing further done; the cache; the folders under both keys; user, start window and
// window size; the help file; the refresh timer; the main window's size; the grids' fonts.
// Returns the failing box, or nothing when everything was stored and applied. The engine of the
// registry reports nothing; any other failure throws.
std::optional<FolderBox> ZapiszParametry(const ProgramParameters &parameters);

} // namespace admin
