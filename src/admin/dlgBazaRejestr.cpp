/*
 * Edits the list of databases kept in the registry: which are active, and the maintenance schedule
 * of each. The list shows one row per entry, while a single set of schedule controls serves the
 * entry named by current_. Choosing another row therefore first writes the controls to the entry
 * being left and then loads the new one. Ticks, additions and removals go to the registry at once,
 * and "OK" stores the schedule still on show. While blocked_ is set, rebuilding the list triggers
 * none of these steps.
 */
#include "admin/dlgBazaRejestr.h"

#include "admin/MaintenanceRules.h"
#include "admin/SettingsDialog.h"

#include "connection/BaseCheck.h"
#include "connection/DialogParts.h"
#include "connection/UserModal.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/dberror/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

using controls::named;

// Qt::UserRole holds the path of a row, so the name of its registry entry takes the next role.
// Both are needed, since the entry name cannot be derived from the path for certain.
constexpr int kEntryRole = Qt::UserRole + 1;

QString listKey()
{
    return shell::suiteSubKey(QStringLiteral("Bazy danych"));
}

// The file name of a stored path: after its last "\" (or "/").
QString fileNameOf(const QString &path)
{
    // For "C:\dane\firma.mdb" the last separator is at index 7, so the result starts at 8:
    // "firma.mdb". With no separator both searches give -1 and the whole text is returned.
    return path.mid(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
}

// While alive, filling and selecting the list run none of its event steps.
class Blocked {
public:
    // Remembers the earlier value, so a nested block does not release the outer one.
    explicit Blocked(bool &flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Blocked() { flag_ = was_; }
    Blocked(const Blocked &) = delete;
    Blocked &operator=(const Blocked &) = delete;

private:
    bool &flag_;
    bool was_;
};

} // namespace

dlgBazaRejestr::dlgBazaRejestr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgBazaRejestr"));
    setWindowTitle(QStringLiteral("Podręczna lista baz"));
    connection::setFixedDialogFrame(this);

    lbBazy = named<controls::OrvListCheck>("lbBazy", this);
    controls::describe(lbBazy, QStringLiteral("Bazy danych"));
    Label2 = named(new QLabel(QStringLiteral("Struktury danych dla programów"), this), QStringLiteral("Label2"));
    lstProgramy = named<QListWidget>("lstProgramy", this);
    Label2->setBuddy(lstProgramy);
    controls::describe(lstProgramy, Label2->text());
    cmdDodaj = controls::pushButton(this, QStringLiteral("cmdDodaj"), QStringLiteral("&Dodaj"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    tabWlas = named<QTabWidget>("tabWlas", this);
    tabWlas->addTab(generalTab(), QStringLiteral("&Ogólne"));
    labNieAktywna = named(new QLabel(QStringLiteral("Wskazanie do bazy nieaktywne. Baza nie będzie otwierana przy "
                                                    "uruchamianiu programów pakietu Kalvor."),
                                     this),
                          QStringLiteral("labNieAktywna"));
    labNieAktywna->setWordWrap(true);
    labNieAktywna->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    labNieAktywna->hide();
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("&OK"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Anuluj"));
    cmdZapisz->setDefault(true);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdDodaj);
    listButtons->addWidget(cmdUsun);
    listButtons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(lbBazy, 2);
    left->addWidget(Label2);
    left->addWidget(lstProgramy, 1);
    left->addLayout(listButtons);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(cmdZapisz);
    closing->addWidget(cmdZamknij);
    auto *right = new QVBoxLayout;
    right->addWidget(tabWlas);
    right->addWidget(labNieAktywna, 1);
    right->addLayout(closing);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 2);

    // The row changes while the list is being filled as well. Without the test, selectionChanged
    // would then save and load schedules halfway through the rebuild.
    connect(lbBazy, &QListWidget::currentRowChanged, this, [this] {
        if (!blocked_)
            selectionChanged();
    });
    connect(lbBazy, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!blocked_)
            tickChanged(lbBazy->row(item));
    });
    connect(cmdDodaj, &QPushButton::clicked, this, &dlgBazaRejestr::cmdDodaj_Click);
    connect(cmdUsun, &QPushButton::clicked, this, &dlgBazaRejestr::cmdUsun_Click);
    connect(cmdZapisz, &QPushButton::clicked, this, &dlgBazaRejestr::cmdZapisz_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // The schedule's controls are created in generalTab, so these connections must come after the
    // tab is added.
    connect(schedule.cbKopia, &QCheckBox::clicked, this, &dlgBazaRejestr::cbKopia_Click);
    connect(schedule.txtKopiaFolder, &controls::OrvClick::ButtonClick, this,
            &dlgBazaRejestr::txtKopiaFolder_ButtonClick);

    // Opening.
    framework::ControlEnable(txtFolderBazy, false);
    // Its text can still be selected and copied.
    txtFolderBazy->setEnabled(true);
    {
        // ListaBazOdczyt selects only ticked rows, so the tab page, visible from the start,
        // already suits the first selection and showActiveState is not needed here.
        const Blocked quiet(blocked_);
        ListaBazOdczyt();
        WskazanieOdczyt();
    }
    ProgramyOdczyt(currentPath());
    ui::hourglass(false);
}

QWidget *dlgBazaRejestr::generalTab()
{
    auto *tab = new QWidget(this);
    txtFolderBazy = named<QLineEdit>("txtFolderBazy", tab);
    txtFolderBazy->setReadOnly(true);
    fraDefrag = named(new QGroupBox(QStringLiteral("Defragmentacja"), tab), QStringLiteral("fraDefrag"));
    fraArchiw = named(new QGroupBox(QStringLiteral("Archiwizacja"), tab), QStringLiteral("fraArchiw"));
    // Must come before the rows below, which place the controls it makes. The false leaves out the
    // daily copy box and has to agree with the false passed to readSchedule and writeSchedule.
    schedule.create(fraDefrag, fraArchiw, false);

    auto *defrag = new QVBoxLayout(fraDefrag);
    defrag->addLayout(
        daysRow(schedule.cbDefrag, QStringLiteral("Defragmenuj bazę co"), schedule.txtDefragDni, fraDefrag));
    defrag->addWidget(schedule.cbDejragPot);
    defrag->addLayout(
        labelledRow(fraDefrag, {{QStringLiteral("Data ostatniej defragmentacji"), schedule.txtDefragData}}));
    auto *copy = new QVBoxLayout(fraArchiw);
    copy->addLayout(
        daysRow(schedule.cbKopia, QStringLiteral("Wykonuj kopię bazy co"), schedule.txtKopiadni, fraArchiw));
    copy->addWidget(schedule.cbKopiaPot);
    copy->addLayout(labelledRow(fraArchiw, {{QStringLiteral("Data ostatniej kopii bazy"), schedule.txtKopiaData}}));
    copy->addLayout(labelledRow(fraArchiw, {{QStringLiteral("Kopiuj bazę do folderu"), schedule.txtKopiaFolder}}));

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Plik bazy"), txtFolderBazy}}));
    layout->addWidget(fraDefrag);
    layout->addWidget(fraArchiw);
    layout->addStretch();
    return tab;
}

// The result is empty when there is no such row, for instance row -1 when nothing is selected.
QString dlgBazaRejestr::entryOfRow(int row) const
{
    const QListWidgetItem *item = lbBazy->item(row);
    return item ? item->data(kEntryRole).toString() : QString();
}

QString dlgBazaRejestr::currentPath() const
{
    const QListWidgetItem *item = lbBazy->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Rebuilds the list from the registry; the callers hold a Blocked around it. The rows are new
// afterwards, so row numbers and item pointers from before must not be used.
void dlgBazaRejestr::ListaBazOdczyt()
{
    QStringList names;
    reg::RegSubKeysList(listKey(), names);
    lbBazy->clear();
    lbBazy->setCurrentRow(-1);
    for (const QString &name : names) {
        const QString key = entryKey(name);
        const QString path = reg::RegStringRead(key, QStringLiteral("Folder"), QString());
        const QString fileName = fileNameOf(path);
        // chopped(4) takes off an extension such as ".mdb" and is undefined for a shorter text, so
        // an entry without a usable path gets no row.
        if (fileName.size() < 4)
            continue;
        lbBazy->AddEntry(path, fileName.chopped(4));
        const int row = lbBazy->count() - 1;
        lbBazy->item(row)->setData(kEntryRole, name);
        // Only exactly "1" counts as active. Each active entry takes over the selection, so with
        // several of them the last one stays selected; with none, nothing is.
        if (reg::RegStringRead(key, QStringLiteral("Aktywna"), QString()) == QLatin1String("1")) {
            lbBazy->setCurrentRow(row);
            lbBazy->setTicked(row, true);
        }
    }
}

// Loads the selected entry into the controls and makes it current_. Whatever the controls held
// before is overwritten, so a schedule worth keeping must be written first.
void dlgBazaRejestr::WskazanieOdczyt()
{
    ui::HourglassGuard busy;
    const int row = lbBazy->currentRow();
    if (row < 0) {
        // With no current entry WskazanieZapisz writes nothing, so values left in the controls
        // cannot end up under some key.
        current_.reset();
        return;
    }
    current_ = entryOfRow(row);
    const QString key = entryKey(*current_);
    txtFolderBazy->setText(reg::RegStringRead(key, QStringLiteral("Folder"), QString()));
    schedule.show(readSchedule(key, false));
}

void dlgBazaRejestr::WskazanieZapisz()
{
    // Writes to the entry the values were read from, not to the selected row, which may already be
    // another one.
    if (current_)
        writeSchedule(entryKey(*current_), schedule.values(), false);
}

// Lists the programs whose structure the database holds. The file is first opened without a
// password; only when the engine reports a wrong password does BaseCheck take part, and the open
// is repeated with the password it gives.
void dlgBazaRejestr::ProgramyOdczyt(const QString &path)
{
    if (path.isEmpty())
        return;
    lstProgramy->clear();
    QStringList lines;
    db::Workspace workspace;
    try {
        // Declared inside the try block so that it is destroyed before workspace.close() runs,
        // also when reading fails.
        db::Database database;
        try {
            database = workspace.openDatabase(path);
        } catch (const db::DbError &error) {
            // Any other error goes on to the outer catch, which records it and lets the listing
            // finish.
            if (error.number() != db::err::NotValidPassword)
                throw;
            // The password is asked for by the check and used for this listing only.
            connection::CheckedBase checked;
            // When the check does not succeed, the list stays empty, as it was cleared above.
            if (!connection::BaseCheck(path, false, false, false, checked, false)) {
                workspace.close();
                return;
            }
            db::OpenOptions options;
            options.password = checked.password;
            database = workspace.openDatabase(path, options);
        }
        // Fills lines as it reads, so the rows gathered before an error are still shown below.
        programLines(database, lines);
    } catch (...) {
        // A file that cannot be read lists what was read.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
    workspace.close();
    lstProgramy->addItems(lines);
}

// Lets the user pick a database file and returns its path. A cancelled choice, an unusable name
// and a failed check all come back as an empty text, which cmdDodaj_Click takes as nothing to add.
QString dlgBazaRejestr::BazaPlikWybierz()
{
    ui::FileChoice choice;
    choice.title = QStringLiteral("Wskaż bazę danych programu");
    choice.folder = shell::nativeFolder(shell::settings().FolderBaza);
    choice.fileName = QStringLiteral("*.mdb");
    choice.filter = QStringLiteral("Baza danych (*.mdb)|*.mdb");
    choice.mustExist = true;
    const std::optional<QString> chosen = ui::chooseOpenFile(this, choice);
    if (!chosen || chosen->isEmpty() || !chosen->contains(QLatin1Char('/')))
        return {};
    const QString fileName = QFileInfo(*chosen).fileName();
    // The last four characters are cut off as the extension, so a shorter name must not get that
    // far.
    if (fileName.size() < 4)
        return {};
    const QString name = fileName.chopped(4);
    // The entry is named after the file, and a "\" would make a key below "Bazy danych" of it.
    if (name.contains(QLatin1Char('\\'))) {
        ui::message(this, QStringLiteral("Nieprawidłowa nazwa bazy danych: ") + name, ui::Icon::Exclamation);
        return {};
    }
    ui::HourglassGuard busy;
    connection::CheckedBase checked;
    return connection::BaseCheck(*chosen, false, false, false, checked, false) ? *chosen : QString();
}

// Compares paths exactly, with case and separators as stored. If several rows have the path the
// last one is selected, and if none has it the selection stays.
void dlgBazaRejestr::selectPath(const QString &path)
{
    for (int row = 0; row < lbBazy->count(); ++row)
        if (lbBazy->item(row)->data(Qt::UserRole).toString() == path)
            lbBazy->setCurrentRow(row);
}

// The entry is stored at once, under the file name without its extension: "firma.mdb" becomes
// "firma". "Anuluj" does not take it back.
void dlgBazaRejestr::cmdDodaj_Click()
{
    const QString path = BazaPlikWybierz();
    if (path.isEmpty())
        return;
    ui::HourglassGuard busy;
    shell::RegBaseKeySave(QFileInfo(path).fileName().chopped(4), path);
    {
        const Blocked quiet(blocked_);
        ListaBazOdczyt();
        selectPath(path);
    }
    // Called by hand because the rebuild was blocked. current_ still names the earlier entry, so
    // its schedule is written before the new entry is loaded.
    selectionChanged();
}

void dlgBazaRejestr::cmdUsun_Click()
{
    const QListWidgetItem *item = lbBazy->currentItem();
    if (!item)
        return;
    if (!ui::askYesNo(this,
                      QStringLiteral("Wskazanie do bazy: ") + item->text() +
                          QStringLiteral(" zostanie usunięte z podręcznej listy baz programu. Usunąć wskazanie do bazy "
                                         "danych?"),
                      ui::Answer::No))
        return;
    // The row must be read before the list is rebuilt. The schedule on show is not written first,
    // as that would put values back under the key being removed.
    reg::RegKeyTreeDelete(listKey(), entryOfRow(lbBazy->currentRow()));
    {
        const Blocked quiet(blocked_);
        ListaBazOdczyt();
        // Moves current_ away from the removed entry, so a later save cannot write to it.
        WskazanieOdczyt();
    }
    showActiveState();
    ProgramyOdczyt(currentPath());
}

void dlgBazaRejestr::cmdZapisz_Click()
{
    // A day box without a readable number keeps the dialog open and nothing is written.
    if (!framework::numbersReadable(this))
        return;
    WskazanieZapisz();
    accept();
}

void dlgBazaRejestr::cbKopia_Click()
{
    schedule.fillEmptyFolder();
}

void dlgBazaRejestr::txtKopiaFolder_ButtonClick()
{
    schedule.chooseFolder(this);
}

// Runs after the list has already moved to the new row, while the controls still hold the values
// of current_. Writing must therefore come before reading; the other way round, the edits of the
// entry being left would be lost.
void dlgBazaRejestr::selectionChanged()
{
    // The entry left keeps its days only as numbers: with a text that is none, told by its box,
    // the list goes back to that entry.
    if (current_ && !framework::numbersReadable(this)) {
        // Blocks the list's own signals, so stepping back to the earlier row does not call this
        // method again.
        const QSignalBlocker quiet(lbBazy);
        for (int row = 0; row < lbBazy->count(); ++row)
            if (entryOfRow(row) == *current_)
                lbBazy->setCurrentRow(row);
        return;
    }
    showActiveState();
    WskazanieZapisz();
    WskazanieOdczyt();
    ProgramyOdczyt(currentPath());
}

// Stores the tick immediately, for the row that was ticked, which need not be the selected one. A
// row without an entry name is passed over.
void dlgBazaRejestr::tickChanged(int row)
{
    const QString name = entryOfRow(row);
    if (!name.isEmpty())
        reg::RegStringSave(entryKey(name), QStringLiteral("Aktywna"),
                           lbBazy->isTicked(row) ? QStringLiteral("1") : QStringLiteral("0"));
}

void dlgBazaRejestr::showActiveState()
{
    const int row = lbBazy->currentRow();
    // No selection counts as active, so an empty list shows the tab page and not the notice about
    // an inactive entry.
    const bool active = row < 0 || lbBazy->isTicked(row);
    tabWlas->setVisible(active);
    labNieAktywna->setVisible(!active);
}

void PodrecznaListaPokaz()
{
    ui::hourglass(true);
    // The constructor reads the registry and lists the programs of the selected database, then
    // ends the hourglass turned on above.
    dlgBazaRejestr dialog(shell::mdiMenu::instance());
    connection::showModal(dialog);
}

} // namespace admin
