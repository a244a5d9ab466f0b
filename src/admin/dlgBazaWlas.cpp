/*
 * Builds a tabbed dialog on the open database, fills it once in the constructor and then serves
 * its buttons. The path is asked from currentDatabase() whenever it is needed, while the registry
 * key of the schedule is derived from the name shown in txtNazwaBazy, so that box has to be filled
 * before the schedule is read and updated after a rename. The archive choice is collected in
 * archive_ and handed to changeAccess only on OK. The password state and the archive mode both
 * come from the entry of the database list.
 */
#include "admin/dlgBazaWlas.h"

#include "admin/CurrentDatabase.h"
#include "admin/DatabaseCopies.h"
#include "admin/DatabaseFiles.h"
#include "admin/DatabaseProperties.h"
#include "admin/MaintenanceRules.h"
#include "admin/SettingsDialog.h"

#include "connection/BaseList.h"
#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/UserModal.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/InputBoxes.h"
#include "framework/WindowManagement.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Twips.h"
#include "shell/mdiMenu.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

using controls::named;

// Kept as a double so that dividing a byte count keeps the fraction: 1572864 bytes give 1.5.
constexpr double kMegabyte = 1024.0 * 1024.0;
// Added to the dialog's own position to place the rename prompt right of and below its corner. At
// 96 dpi a pixel is 15 twips, so 1500 is 100 pixels.
constexpr int kInputOffsetTwips = 1500;

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Works on a copy of the font, so the caller has to set the result back on its label.
QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

// The stretch comes first and takes the spare width, which pushes the button to the far end of the
// row.
QLayout *buttonRow(QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    return row;
}

} // namespace

dlgBazaWlas::dlgBazaWlas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgBazaWlas"));
    connection::setFixedDialogFrame(this);
    tabBazaWlas = named<QTabWidget>("tabBazaWlas", this);
    tabBazaWlas->addTab(generalTab(), QStringLiteral("&Ogólne"));
    tabBazaWlas->addTab(securityTab(), QStringLiteral("&Zabezpieczenia"));
    // The two pages are made ahead of their tabs because schedule.create puts its controls on
    // them, and copyTab and defragTab then only arrange those controls. create takes the
    // defragmentation page first, the reverse of the tab order.
    auto *copy = new QWidget(this);
    auto *defrag = new QWidget(this);
    schedule.create(defrag, copy, true);
    tabBazaWlas->addTab(copyTab(copy), QStringLiteral("&Kopia bazy"));
    tabBazaWlas->addTab(defragTab(defrag), QStringLiteral("&Defragmentacja"));
    cmbOk = controls::pushButton(this, QStringLiteral("cmbOk"), QStringLiteral("OK"));
    cbAnuluj = controls::pushButton(this, QStringLiteral("cbAnuluj"), QStringLiteral("Anuluj"));
    cmbOk->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmbOk);
    buttons->addWidget(cbAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabBazaWlas);
    layout->addLayout(buttons);

    connect(cmbOk, &QPushButton::clicked, this, &dlgBazaWlas::cmbOk_Click);
    connect(cbAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the user's clicks but not for setChecked, so ticking the box while
    // filling the dialog below does not run the handler.
    connect(cbTylkoOdczyt, &QCheckBox::clicked, this, &dlgBazaWlas::cbTylkoOdczyt_Click);
    connect(cmdHaslo, &QPushButton::clicked, this, &dlgBazaWlas::HasloZmiana);
    connect(cmdZmienNazwe, &QPushButton::clicked, this, &dlgBazaWlas::cmdZmienNazwe_Click);
    connect(cmbDefrag, &QPushButton::clicked, this, &dlgBazaWlas::cmbDefrag_Click);
    connect(cmdKopiuj, &QPushButton::clicked, this, &dlgBazaWlas::cmdKopiuj_Click);
    connect(schedule.txtKopiaFolder, &controls::OrvClick::ButtonClick, this, &dlgBazaWlas::txtKopiaFolder_ButtonClick);

    // Opening.
    const shell::mdiMenu *main = shell::mdiMenu::instance();
    // The name comes from the database box of the main window; without a main window it is empty.
    const QString name = main ? main->cmbBaza()->currentText() : QString();
    setWindowTitle(QStringLiteral("Właściwości: ") + name);
    // When the open database has no entry, archive_ keeps its initial false and the box stays
    // unticked.
    if (const connection::BaseListEntry *entry = currentEntry())
        archive_ = entry->ReadOnly;
    cbTylkoOdczyt->setChecked(archive_);
    for (QWidget *inactive : {static_cast<QWidget *>(txtRozBazy), static_cast<QWidget *>(txtRozWolne),
                              static_cast<QWidget *>(txtNazwaBazy)})
        framework::ControlEnable(inactive, false);
    RozmiarOdczyt();
    // Its text can still be selected and copied.
    txtNazwaBazy->setEnabled(true);
    framework::ControlEnable(txtSciezkaBazy, false);
    // Must come before HarmonogramOdczyt, because entryKeyShown builds the registry key from the
    // text of this box.
    txtNazwaBazy->setText(name);
    txtSciezkaBazy->setText(path());
    OdczytProgramy();
    HasloStan();
    HarmonogramOdczyt();
    // Ends the hourglass that WlasciwosciPokaz turns on before the dialog is constructed.
    ui::hourglass(false);
    // Set last: cmbOk_Click changes the access mode only when the dialog has been filled
    // completely.
    loaded_ = true;
}

QWidget *dlgBazaWlas::generalTab()
{
    auto *tab = new QWidget(this);
    txtNazwaBazy = named<QLineEdit>("txtNazwaBazy", tab);
    // The box is enabled later so that its text can be copied, so read-only is what keeps the user
    // from editing it. An edited name would send the schedule to another registry key.
    txtNazwaBazy->setReadOnly(true);
    cmdZmienNazwe = controls::pushButton(tab, QStringLiteral("cmdZmienNazwe"), QStringLiteral("Zmień nazwę..."));
    cmdZmienNazwe->setToolTip(QStringLiteral("Zmień nazwę bazy danych"));
    lstProgramy = named<QListWidget>("lstProgramy", tab);
    controls::describe(lstProgramy, QStringLiteral("Struktura danych dla programów"));
    txtRozBazy = named<controls::OrvNumber>("txtRozBazy", tab);
    txtRozWolne = named<controls::OrvNumber>("txtRozWolne", tab);
    // Both sizes are fractions of megabytes, hence the two decimals.
    for (controls::OrvNumber *number : {txtRozBazy, txtRozWolne})
        number->setMask(QStringLiteral("#,##0.00"));
    txtSciezkaBazy = named<QLineEdit>("txtSciezkaBazy", tab);
    txtSciezkaBazy->setReadOnly(true);

    auto *nameRow = new QHBoxLayout;
    nameRow->addLayout(labelledRow(tab, {{QStringLiteral("Nazwa bazy"), txtNazwaBazy}}), 1);
    nameRow->addWidget(cmdZmienNazwe, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(nameRow);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Struktura danych dla programów"), lstProgramy}}));
    layout->addLayout(labelledRow(
        tab, {{QStringLiteral("Rozmiar bazy [MB]"), txtRozBazy}, {QStringLiteral("Wolny obszar [MB]"), txtRozWolne}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Lokalizacja bazy"), txtSciezkaBazy}}));
    layout->addStretch();
    return tab;
}

// Both password labels go into the same row, and HasloStan later leaves just one of them visible.
// The button's caption here is a first value that HasloStan also replaces.
QWidget *dlgBazaWlas::securityTab()
{
    auto *tab = new QWidget(this);
    cbTylkoOdczyt = named<QCheckBox>("cbTylkoOdczyt", tab);
    cbTylkoOdczyt->setText(QStringLiteral("Baza archiwalna - dostęp w trybie \"tylko odczyt\""));
    labHasloJest =
        named(new QLabel(QStringLiteral("Baza jest zabezpieczona hasłem"), tab), QStringLiteral("labHasloJest"));
    labHasloJest->setFont(bold(labHasloJest->font()));
    labHasloBrak =
        named(new QLabel(QStringLiteral("Baza nie jest zabezpieczona hasłem"), tab), QStringLiteral("labHasloBrak"));
    cmdHaslo = controls::pushButton(tab, QStringLiteral("cmdHaslo"), QStringLiteral("Wprowadź hasło..."));
    labUwaga = named(new QLabel(QStringLiteral("Uwaga !"), tab), QStringLiteral("labUwaga"));
    labUwaga->setFont(bold(labUwaga->font()));
    QPalette blue = labUwaga->palette();
    blue.setColor(QPalette::WindowText, Qt::darkBlue);
    labUwaga->setPalette(blue);
    auto *loss = new QLabel(QStringLiteral(" W przypadku utraty hasła dostęp do bazy będzie niemożliwy!"), tab);
    // A label does not paint its own background by default; without this the highlight colour set
    // below would not be seen.
    loss->setAutoFillBackground(true);
    QPalette highlight = loss->palette();
    // Borrows the selection colours of the current theme, text and background together, so the
    // warning stays readable under other colour schemes.
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::HighlightedText));
    loss->setPalette(highlight);

    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(labHasloJest);
    passwordRow->addWidget(labHasloBrak);
    passwordRow->addStretch();
    passwordRow->addWidget(cmdHaslo);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(cbTylkoOdczyt);
    layout->addLayout(passwordRow);
    layout->addWidget(labUwaga);
    layout->addWidget(
        note(QStringLiteral("Powyższe ustawienia dotyczą wszystkich programów pakietu Kalvor korzystających "
                            "z bazy. Hasło zabezpiecza dostęp do bazy również z innych programów."),
             tab));
    layout->addWidget(loss);
    layout->addStretch();
    return tab;
}

// Takes the page from the constructor instead of creating it, since the schedule controls are
// already made for it. Only the copy button is new here.
QWidget *dlgBazaWlas::copyTab(QWidget *tab)
{
    cmdKopiuj = controls::pushButton(tab, QStringLiteral("cmdKopiuj"), QStringLiteral("Kopiuj bazę..."));
    auto *daily = new QHBoxLayout;
    daily->addWidget(schedule.cbKopiadzien);
    daily->addWidget(new QLabel(QStringLiteral("- nazwa pliku: Kopia bazy xxx z dnia xx-xx-xxxx.mdb"), tab));
    daily->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(daysRow(schedule.cbKopia, QStringLiteral("Wykonuj kopię bazy przy starcie programu co"),
                              schedule.txtKopiadni, tab));
    layout->addWidget(schedule.cbKopiaPot);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Kopiuj bazę do folderu"), schedule.txtKopiaFolder}}));
    layout->addLayout(daily);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Data ostatniej kopii bazy"), schedule.txtKopiaData}}));
    layout->addLayout(buttonRow(cmdKopiuj));
    layout->addStretch();
    return tab;
}

// Like copyTab, arranges ready schedule controls on a page it is given and adds its own button.
QWidget *dlgBazaWlas::defragTab(QWidget *tab)
{
    cmbDefrag = controls::pushButton(tab, QStringLiteral("cmbDefrag"), QStringLiteral("Defragmentuj..."));
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(daysRow(schedule.cbDefrag, QStringLiteral("Defragmenuj bazę przy starcie programu co"),
                              schedule.txtDefragDni, tab));
    layout->addWidget(schedule.cbDejragPot);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Data ostatniej defragmentacji"), schedule.txtDefragData}}));
    layout->addLayout(buttonRow(cmbDefrag));
    layout->addStretch();
    return tab;
}

// Asks for the open database on each call and stores nothing, so the path shown after a rename is
// the current one. Empty when no database is open.
QString dlgBazaWlas::path() const
{
    const std::optional<CurrentDatabase> current = currentDatabase();
    return current ? current->path : QString();
}

// Follows the name in the dialog, not the main window's box. After a successful rename the box
// holds the new name, so OK writes the schedule under the renamed entry.
QString dlgBazaWlas::entryKeyShown() const
{
    return entryKey(txtNazwaBazy->text());
}

// The two values are independent: if the path is not an existing file the size box is left alone,
// and the free space is still asked for. If the volume cannot tell its free space, that box is
// left alone.
void dlgBazaWlas::RozmiarOdczyt()
{
    const QFileInfo file(path());
    if (file.isFile())
        txtRozBazy->setValue(double(file.size()) / kMegabyte);
    if (const std::optional<qint64> free = WolneMiejsce(path()))
        txtRozWolne->setValue(double(*free) / kMegabyte);
}

void dlgBazaWlas::OdczytProgramy()
{
    // Declared outside the try so that the lines gathered before a failure are still listed, ahead
    // of the error report. With no connection the list simply stays empty.
    QStringList lines;
    try {
        if (connection::BaseConnected())
            programLines(connection::BaseCurrent(), lines);
    } catch (...) {
        lstProgramy->addItems(lines);
        shell::ErrorReport(windowTitle() + QStringLiteral(":OdczytProgramy"));
        return;
    }
    lstProgramy->addItems(lines);
}

// Judges by the password kept in the database list entry, without trying the file. A database with
// no entry counts as unprotected. Labels and button caption are set together, so the button offers
// removal exactly when a password is there.
void dlgBazaWlas::HasloStan()
{
    const connection::BaseListEntry *entry = currentEntry();
    const bool protectedFile = entry && !entry->Haslo.isEmpty();
    labHasloJest->setVisible(protectedFile);
    labHasloBrak->setVisible(!protectedFile);
    cmdHaslo->setText(protectedFile ? QStringLiteral("Usuń hasło...") : QStringLiteral("Wprowadź hasło..."));
}

void dlgBazaWlas::HarmonogramOdczyt()
{
    ui::HourglassGuard busy;
    schedule.show(readSchedule(entryKeyShown(), true));
}

// Called only from cmbOk_Click, so closing with "Anuluj" leaves the stored schedule unchanged.
void dlgBazaWlas::HarmonogramZapis()
{
    writeSchedule(entryKeyShown(), schedule.values(), true);
}

void dlgBazaWlas::cmbOk_Click()
{
    // An unreadable number ends the click before anything is written, and the dialog stays open
    // for correction.
    if (!framework::numbersReadable(this))
        return;
    HarmonogramZapis();
    // The schedule is already written at this point. If changeAccess returns false the dialog
    // stays open, but the schedule remains stored.
    if (!loaded_ || changeAccess(archive_, this))
        accept();
}

// Only records the choice; the open database keeps its mode until OK.
void dlgBazaWlas::cbTylkoOdczyt_Click()
{
    archive_ = cbTylkoOdczyt->isChecked();
}

void dlgBazaWlas::HasloZmiana()
{
    changeDatabasePassword(this, windowTitle());
    // Read again whatever the outcome, so labels and caption match the entry even if the password
    // was not changed.
    HasloStan();
}

// Asks for the name, checks it, has the other windows closed and then renames. A refusal at one
// step returns before the next, leaving the title and the boxes on the old name.
void dlgBazaWlas::cmdZmienNazwe_Click()
{
    const QString oldName = txtNazwaBazy->text();
    const QString typed = framework::InputBoxShow(
        QStringLiteral("Podaj nazwę bazy danych"), QStringLiteral("Zmiana nazwy bazy danych"),
        shell::mdiMenu::instance() ? shell::mdiMenu::instance()->cmbBaza()->currentText() : oldName,
        shell::pixelsToTwips(x()) + kInputOffsetTwips, shell::pixelsToTwips(y()) + kInputOffsetTwips);
    // Filled by newNameAccepted; the steps below use this accepted name and not the typed text.
    QString name;
    if (!newNameAccepted(typed, oldName, name))
        return;
    // Comes after the name check, so that a rejected name does not cost the user the open windows.
    if (!closeOtherWindows(QStringLiteral("Aby zmienić nazwę bazy wymagane jest zamknięcie wszystkich okien programu. "
                                          "Zamknąć okna i kontynuować?"),
                           this))
        return;
    if (!BaseRename(path(), oldName, name))
        return;
    // The dialog goes on showing the database it now names.
    setWindowTitle(QStringLiteral("Właściwości: ") + name);
    txtNazwaBazy->setText(name);
    txtSciezkaBazy->setText(path());
}

// A false result from DefragmentujOtwarta leads to closing the program's forms; otherwise the
// dialog is left as it is. cmdKopiuj_Click treats its copy in the same way.
void dlgBazaWlas::cmbDefrag_Click()
{
    if (!DefragmentujOtwarta())
        framework::FormCloseAll();
}

void dlgBazaWlas::cmdKopiuj_Click()
{
    if (!KopiujOtwarta())
        framework::FormCloseAll();
}

void dlgBazaWlas::txtKopiaFolder_ButtonClick()
{
    schedule.chooseFolder(this);
}

std::optional<qint64> WolneMiejsce(const QString &path)
{
    // Asks about the folder, so the file itself need not exist.
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    // A drive that is known but not ready, such as one without a medium, gives nothing instead of
    // a misleading figure.
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    // This is the space available to the current user, which can be less than all the free space
    // on the volume.
    return volume.bytesAvailable();
}

void WlasciwosciPokaz()
{
    // Turned on before the dialog is constructed, because the constructor does the slow reading;
    // it also turns the hourglass off again.
    ui::hourglass(true);
    dlgBazaWlas dialog(shell::mdiMenu::instance());
    connection::showModal(dialog);
}

} // namespace admin
