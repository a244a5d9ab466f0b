/*
 * Answers what the logged-in user may view, change and print, and switches the main window's menu
 * items to match. The level string of currentUser() is the starting point; the read-only mark and
 * the per-register lists that RightsParRead fetches from dbpar refine it. The list functions work
 * on plain text, so RightsRegisters shares one format and one set of keys with UprReadOnly.
 * UserCommandsApply sets the menus from the state at the time of the call, so it has to run again
 * when the user or the chosen database entry changes.
 */
#include "connection/Rights.h"

#include "connection/Login.h"
#include "connection/RightsPar.h"

#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/ValueCombo.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QAction>

#include <functional>

using shell::skipFailure;

namespace connection {

namespace {

QString levelOfCurrentUser()
{
    return currentUser().UserPoziom;
}

// Nobody logged in has no level, and no level gives no rights.
bool levelViewOnly(const QString &level)
{
    return level.isEmpty() || level.contains(QLatin1Char('P'));
}

void setItemsEnabled(const QStringList &names, bool enabled)
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return;
    for (const QString &name : names)
        if (QAction *item = window->menuItem(name))
            item->setEnabled(enabled);
}

const QStringList &administrationItems()
{
    static const QStringList items = {"mnuBazaZab",    "mnuNarzArchiw",  "mnuNarzDefrag",
                                      "mnuNarzNapraw", "mnuNarzOdtworz", "mnuNarzZapisz",
                                      "mnuBazaUzyt",   "mnuBazaLista",   "mnuNarzImport"};
    return items;
}

const QStringList &recordItems()
{
    static const QStringList items = {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun"};
    return items;
}

// The dictionaries a "D" locks (currencies, purchase markers #2 and periods stay
// open), the register wizards and the register parameters.
const QStringList &dictionaryItems()
{
    static const QStringList items = {
        "mnuSloFormyPlat", "mnuSloGrupyKon", "mnuSloGrupyPro",  "mnuSloGrupyRab",   "mnuSloJednostki", "mnuSloKomorki",
        "mnuSloNazKlas",   "mnuSloRachBank", "mnuSloStawkiVAT", "mnuSloStopki",     "mnuSloWyrSprz",   "mnuSloWyrZak",
        "mnuSloTerPlat",   "mnuSloDokZak",   "mnuNarzKreRejSp", "mnuNarzKreRejZak", "mnuParRejestr",
    };
    return items;
}

} // namespace

const std::vector<RightsLevel> &RightsLevels()
{
    // LevelFromRow takes the last entry as its fallback, so "P" has to stay at the end.
    static const std::vector<RightsLevel> levels = {
        {QStringLiteral("E+W"), QStringLiteral("Edycja + Wydruk")},
        {QStringLiteral("EDW"), QStringLiteral("Edycja dokumentów + Wydruk")},
        {QStringLiteral("P+W"), QStringLiteral("Podgląd + Wydruk")},
        {QStringLiteral("P"), QStringLiteral("Tylko podgląd")},
    };
    return levels;
}

QString LevelFromRow(const QVariant &poziom)
{
    const QString level = poziom.toString();
    if (level.isEmpty())
        return QString::fromLatin1(DefaultLevel);
    // Only an exact match passes: "EDW" comes back as it is, while "edw" or "E" falls through to
    // the last level, "P".
    for (const RightsLevel &known : RightsLevels())
        if (known.level == level)
            return level;
    return RightsLevels().back().level;
}

std::optional<bool> RegisterListEditable(const QString &rightsList, qint32 registerKey)
{
    // Entries are found with the comma before them, so "13e," never speaks for 3.
    const QString searched = QStringLiteral(" ,") + rightsList;
    // For key 3 and "3e,7p," the text searched is " ,3e,7p," and ",3e," is found: true. Key 7
    // gives false by ",7p,", key 5 no value. An "e" entry wins if the list holds both.
    const QString entry = QLatin1Char(',') + QString::number(registerKey);
    if (searched.contains(entry + QStringLiteral("e,")))
        return true;
    if (searched.contains(entry + QStringLiteral("p,")))
        return false;
    return std::nullopt;
}

bool RegisterListExcluded(const QString &exclusionList, qint32 registerKey)
{
    // The commas on both sides keep keys whole: in "5,12," key 12 matches ",12," but key 2 does
    // not.
    return (QStringLiteral(" ,") + exclusionList)
        .contains(QLatin1Char(',') + QString::number(registerKey) + QLatin1Char(','));
}

QString RightsListKey(const QString &user, const QString &table)
{
    return QStringLiteral("UPR") + user + table;
}

QString ExclusionListKey(const QString &user, const QString &table)
{
    return QStringLiteral("WYK") + user + table;
}

QString OwnDocumentsKey(const QString &user)
{
    return QStringLiteral("USERED") + user;
}

bool ChosenEntryReadOnly()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window || window->cmbBaza()->currentIndex() < 0)
        return false;
    // The box's row number serves as the index of the entry, so both lists have to keep one order.
    return shell::databaseLink().entry(window->cmbBaza()->currentIndex()).readOnly;
}

bool UprReadOnly(const QString &table, qint32 registerKey)
{
    try {
        // The general answer comes first and stands unless the register's list speaks: level "P+W"
        // with "3e," gives false for register 3 and true for register 4.
        bool view = levelViewOnly(levelOfCurrentUser()) || ChosenEntryReadOnly();
        if (table.isEmpty())
            return view;
        // A table named without a register answers view only, whatever the level.
        if (registerKey == 0)
            return true;
        db::Database database = shell::databaseLink().current();
        if (!database.isOpen())
            return true;
        const QString list = RightsParRead(database, RightsListKey(currentUser().UserId, table));
        if (const std::optional<bool> editable = RegisterListEditable(list, registerKey))
            view = !*editable;
        return view;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("UprReadOnly"));
        return true;
    }
}

bool UprDrukuj()
{
    return levelOfCurrentUser().contains(QLatin1Char('W'));
}

bool UserEdCheck()
{
    try {
        const QString user = currentUser().UserId;
        db::Database database = shell::databaseLink().current();
        if (user.isEmpty() || !database.isOpen())
            return true;
        // Only the exact text "1" restricts; a missing row reads as the empty default and gives
        // false.
        return RightsParRead(database, OwnDocumentsKey(user)) == QLatin1String("1");
    } catch (...) {
        shell::ErrorReport(QStringLiteral("UserEdCheck"));
        return true;
    }
}

void SlownikiDostep()
{
    setItemsEnabled(dictionaryItems(), !levelOfCurrentUser().contains(QLatin1Char('D')));
}

void UserCommandsApply()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return;
    skipFailure([&] {
        const bool replica = window->cmbBaza()->currentText().contains(QStringLiteral("Replika"));
        // An administrator still loses these items while the box's text contains "Replika".
        setItemsEnabled(administrationItems(), currentUser().UserAdmin && !replica);
    });
    // Without a table UprReadOnly judges by the level and the read-only mark alone and reads no
    // register list.
    skipFailure([] { setItemsEnabled(recordItems(), !UprReadOnly()); });
    skipFailure([] {
        const bool print = UprDrukuj();
        if (!print)
            shell::MenuDrukujEnable(false);
        setItemsEnabled({QStringLiteral("mnuRaport")}, print);
    });
    skipFailure([] { SlownikiDostep(); });
}

} // namespace connection
