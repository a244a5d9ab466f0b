/*
 * Reads the program parameters into one structure of texts and later checks, stores and applies
 * that structure. Reading brings switches, numbers and list keys to a valid form, so the dialog
 * need not handle odd stored values. Saving goes in stages: plain values are stored first, the
 * folders are checked next, and only when they pass are the remaining values stored, the shared
 * settings cache filled and the running program updated.
 */
#include "admin/ProgramParameters.h"

#include "shell/Main.h"
#include "shell/RefreshTimer.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace admin {

namespace {

const QString kKolorTlaDefault = QStringLiteral("-2147483624");
const QStringList kMailKeys = {"0", "1", "2", "3"};
const QStringList kSizeKeys = {"", "640x480", "800x600", "1024x768"};
const QStringList kStartKeys = {"", "Sprzedaz", "Zakupy", "Kontrahenci", "Produkty"};

// A switch: "1" for a number other than 0, "0" for 0, its default for text that is no number.
QString switchText(const QString &text, const char *defaultText)
{
    // The default is used only for text that is no number: with default "1", "tak" gives "1",
    // while a stored "-1" also gives "1" because it is not 0.
    const qint64 number = shell::settingNumber(text, QByteArray(defaultText).toLongLong());
    return number != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

QString listed(const QString &text, const QStringList &keys, const QString &defaultText)
{
    // Blanks around a key are forgiven: for the mail mode " 2 " reads as "2", and "7", which is
    // not among the keys, as "0".
    return keys.contains(text.trimmed()) ? text.trimmed() : defaultText;
}

QString readProgramValue(const char *name)
{
    return shell::programSetting(QString::fromUtf8(name));
}

void save(const char *name, const QString &text)
{
    shell::RegProgStringSave(QString::fromUtf8(name), text);
}

// The boxes' folders in the order of the checks.
std::array<const QString ProgramParameters::*, 6> foldersInCheckOrder()
{
    // This order must stay that of FolderBox and of the words in folderMessage, because the
    // position here is converted straight to a FolderBox.
    return {&ProgramParameters::FolderPakiet,  &ProgramParameters::FolderBaza,      &ProgramParameters::FolderArchiwum,
            &ProgramParameters::FolderRoboczy, &ProgramParameters::FolderDokumenty, &ProgramParameters::FolderPomoc};
}

} // namespace

ProgramParameters OdczytParametrow()
{
    const shell::Settings &cache = shell::settings();
    ProgramParameters p;
    p.ZapiszWyjscie = switchText(readProgramValue("Zapisz przy wyjsciu"), "0");
    p.Instancje = switchText(readProgramValue("Instancje"), "1");
    p.PocztaTryb = listed(cache.PocztaTryb, kMailKeys, QStringLiteral("0"));
    const double minutes = shell::autoRefreshMinutes(cache.AutoRefreshMin);
    // A positive interval never rounds down to "off": 0.3 rounds to 0 and is raised to 1, and 90
    // is lowered to 60. Zero or less becomes "0".
    p.AutoRefreshMin = QString::number(minutes > 0 ? std::clamp(qRound(minutes), 1, 60) : 0);
    p.RozmiarMdi = listed(cache.RozmiarMdi, kSizeKeys, QString());
    p.PoprawDwuklik = switchText(cache.PoprawDwuklik, "1");
    p.NieZamykajNowy = switchText(cache.NieZamykajNowy, "0");
    // Passing the number through settingNumber and back gives plain decimal text, with the default
    // colour in place of text that is no number.
    p.KolorTla = QString::number(shell::settingNumber(readProgramValue("Kolor tla"), kKolorTlaDefault.toLongLong()));
    p.CzcionkaKartoteki = listed(cache.CzcionkaKartoteki, shell::gridFontSizes(), QStringLiteral("8"));
    p.CzcionkaSlownika = listed(cache.CzcionkaSlownika, shell::gridFontSizes(), QStringLiteral("8"));
    p.FolderBaza = cache.FolderBaza;
    p.FolderArchiwum = cache.FolderArchiwum;
    p.FolderRoboczy = cache.FolderRoboczy;
    p.FolderPomoc = cache.FolderPomoc;
    p.FolderDokumenty = cache.FolderDokumenty;
    p.FolderPakiet = cache.FolderPakiet;
    p.Uzytkownik = readProgramValue("Uzytkownik");
    p.OknoStart = listed(readProgramValue("Okno start"), kStartKeys, QString());
    return p;
}

QString folderMessage(FolderBox box)
{
    static const char *const kWhat[] = {"programu", "bazy", "archiwum", "roboczy", "dokumentów", "plików pomocy"};
    return QStringLiteral("Błędny folder %1. Wprowadź istniejący folder i spróbuj ponownie.")
        .arg(QString::fromUtf8(kWhat[int(box)]));
}

bool FolderIstnieje(const QString &folder)
{
    // An empty folder passes before any look at the disk, so a box may be left blank.
    return folder.isEmpty() || QFileInfo(shell::nativeFolder(folder)).isDir();
}

std::optional<FolderBox> ZapiszParametry(const ProgramParameters &p)
{
    // These values are stored before the folder checks and stay stored when a folder is refused.
    // Of the cache, only KolorTla has changed by then.
    save("Kolor tla", p.KolorTla);
    shell::settings().KolorTla = p.KolorTla;
    save("Zapisz przy wyjsciu", p.ZapiszWyjscie);
    save("Instancje", p.Instancje);
    save("Bez MAPI", p.PocztaTryb);
    save("Popraw2Click", p.PoprawDwuklik);
    save("Nie zamykaj", p.NieZamykajNowy);
    save("Auto Refresh", p.AutoRefreshMin);
    save("Rozmiar czcionki kartoteki", p.CzcionkaKartoteki);
    save("Rozmiar czcionki slownika", p.CzcionkaSlownika);

    const auto folders = foldersInCheckOrder();
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (!FolderIstnieje(p.*folders[i]))
            return FolderBox(i);

    // From here on all six folders have passed. The cache must be filled before RegPakietKeySave,
    // which is given no folders as arguments.
    shell::Settings &cache = shell::settings();
    cache.FolderBaza = p.FolderBaza;
    cache.FolderArchiwum = p.FolderArchiwum;
    cache.FolderRoboczy = p.FolderRoboczy;
    cache.FolderDokumenty = p.FolderDokumenty;
    cache.FolderPomoc = p.FolderPomoc;
    cache.FolderPakiet = p.FolderPakiet;
    cache.PoprawDwuklik = p.PoprawDwuklik;
    cache.NieZamykajNowy = p.NieZamykajNowy;
    cache.PocztaTryb = p.PocztaTryb;
    cache.AutoRefreshMin = p.AutoRefreshMin;
    cache.CzcionkaKartoteki = p.CzcionkaKartoteki;
    cache.CzcionkaSlownika = p.CzcionkaSlownika;
    shell::RegPakietKeySave();

    save("Uzytkownik", p.Uzytkownik);
    save("Okno start", p.OknoStart);
    save("Rozmiar MDI", p.RozmiarMdi);
    cache.RozmiarMdi = p.RozmiarMdi;

    shell::PomocPlikUstaw();
    // The minutes are already text in the structure; text that is no number counts as 0, which is
    // "off".
    shell::TimerSet(int(shell::settingNumber(p.AutoRefreshMin, 0)));
    shell::MdiSizeSet(p.RozmiarMdi);
    // Comes after the cache has received the new font sizes, so that the grids are refreshed with
    // those and not the earlier ones.
    shell::GridRefreshAll();
    return std::nullopt;
}

} // namespace admin
