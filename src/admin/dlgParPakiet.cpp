/*
 * Edits the program's settings on four tabs and stores them together as one ProgramParameters
 * value. The constructor builds the tabs, connects the signals and then fills the controls inside
 * a Reading scope, which lets handlers tell filling from the user's own changes. showParameters
 * and parameters() are mirror images, and Zapisz passes the result of the latter to
 * ZapiszParametry. Two settings do not simply come from their controls: the colour is kept as text
 * in colourNumber_, and the stored default user in keptUser_ for when the list has no value to
 * give.
 */
#include "admin/dlgParPakiet.h"

#include "connection/Connection.h"
#include "connection/UserModal.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterGuards.h"
#include "shell/ErrorReport.h"
#include "shell/Help.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <utility>

namespace admin {

namespace {

using controls::named;

const QString kCaption = QStringLiteral("Parametry programu");
// The RIGHT JOIN keeps people without a dbupr row, which the Admin condition needs: an active
// administrator with no such row is still listed. Others need a row with Indprg 'QV', and inactive
// people are left out in both cases. The first column is the value that is stored, the second the
// text that is shown.
const QString kUserQuery = QStringLiteral(
    "SELECT dboso.Indoso, dboso.Nazwisko & ' ' & dboso.Imie FROM dbupr RIGHT JOIN dboso ON dbupr.Indoso = "
    "dboso.Indoso WHERE dboso.Aktywny = True AND (dboso.Admin = True OR dbupr.Indprg = 'QV') "
    "ORDER BY dboso.Nazwisko, dboso.Imie");

using Entries = std::initializer_list<std::pair<const char *, const char *>>;

// The first text of a pair is the key that is stored, the second is what the user sees. Both are
// decoded as UTF-8.
void fill(controls::OrvCombo *combo, Entries entries)
{
    for (const auto &[key, text] : entries)
        combo->AddEntry(QString::fromUtf8(key), QString::fromUtf8(text));
}

QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = named<QCheckBox>(name, parent);
    box->setText(text);
    return box;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Gives the same "1" that showParameters looks for. Any other stored text is read as unticked and
// is saved back as "0".
QString switchOf(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// A colour picked in the chooser as the settings keep it: 0x00BBGGRR in decimal.
QString numberOfColour(const QColor &colour)
{
    // Red is the lowest byte. Red 255, green 128 and blue 0 give 128 * 256 + 255 = 33023.
    return QString::number((qint64(colour.blue()) << 16) | (colour.green() << 8) | colour.red());
}

} // namespace

dlgParPakiet::dlgParPakiet(QWidget *parent) : SettingsDialog("dlgParPakiet", kCaption, "cmdOk", parent)
{
    tabPar = named<QTabWidget>("tabPar", this);
    tabPar->addTab(generalTab(), QStringLiteral("&Ogólne"));
    // Zapisz brings this tab forward by its index 1 when a folder is refused, so moving it means
    // changing that number too.
    tabPar->addTab(foldersTab(), QStringLiteral("&Foldery"));
    tabPar->addTab(lookTab(), QStringLiteral("&Wygląd"));
    tabPar->addTab(applicationTab(), QStringLiteral("&Aplikacja"));
    finishLayout(tabPar);

    // clicked is not emitted by setChecked, so filling these boxes does not count as a change.
    for (QCheckBox *box : {cbZapiszWyjscie, cbInstancje, cbPopraw, cbNieZamykaj})
        connect(box, &QCheckBox::clicked, this, &dlgParPakiet::markChanged);
    for (controls::OrvCombo *combo : {cmbOkno, cmbKarFontSize, cmbSloFontSize, cmbRozmiar, cmbPoczta})
        connect(combo, &controls::OrvCombo::ValueChanged, this, &dlgParPakiet::markChanged);
    connect(cmbUzyt, &controls::OrvCombo::ValueChanged, this, [this] {
        // Records that the user chose something, even "(brak)". parameters() needs this to tell a
        // deliberate empty choice from a list that had no value to give.
        if (!reading())
            userPicked_ = true;
        markChanged();
    });
    connect(kolTlo, &controls::OrvColor::ValueChanged, this, [this] {
        // While the stored settings are being shown, the number already kept must not be replaced
        // by one computed from the displayed colour.
        if (reading())
            return;
        showColour(numberOfColour(kolTlo->Value()));
        markChanged();
    });
    // Uses toggled and not clicked, so the minutes field also follows changes of the box made by
    // code.
    connect(cbAutoRefresh, &QCheckBox::toggled, this, &dlgParPakiet::autoRefreshToggled);

    {
        // Lasts until the closing brace, so it covers filling the lists as well as setting the
        // values.
        Reading reading(*this);
        const ProgramParameters stored = OdczytParametrow();
        cmbUzyt->setDatabase(connection::BaseCurrent());
        // No database open: the list holds "(brak)" only.
        shell::skipFailure([&] { cmbUzyt->Refresh(); });
        // The lists of users and windows are filled before showParameters runs, so that the stored
        // values have entries to match.
        registers::OknoStartLista(cmbOkno);
        showParameters(stored);
    }
    // Ends the hourglass started by ParametryProgramuPokaz.
    ui::hourglass(false);
}

QWidget *dlgParPakiet::generalTab()
{
    auto *tab = new QWidget(this);
    cbZapiszWyjscie =
        checkBox("cbZapiszWyjscie", QStringLiteral("Zapisz ostatnie ustawienia przy wyjściu z programu"), tab);
    cmbUzyt = named<controls::OrvCombo>("cmbUzyt", tab);
    // Only sets the query; the entries are loaded by the Refresh in the constructor, after the
    // database has been assigned.
    cmbUzyt->setSql(kUserQuery);
    cmbUzyt->setSlownik(QStringLiteral("DBOSO"));
    // The entry for no default user. Its value is null, which parameters() saves as an empty text
    // once the user has picked it.
    cmbUzyt->setNullEntry(QStringLiteral("(brak)"));
    auto *caution = new QLabel(QStringLiteral("Uwaga"), tab);
    QFont bold = caution->font();
    bold.setBold(true);
    caution->setFont(bold);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(cbZapiszWyjscie);
    layout->addWidget(note(QStringLiteral("(takie jak: nazwa bazy, rejestr, miesiąc)"), tab));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Domyślny użytkownik programu"), cmbUzyt}}));
    layout->addWidget(caution);
    layout->addWidget(note(QStringLiteral("1. Jeżeli użytkownik nie posiada hasła nastąpi otwarcie bazy bez "
                                          "wyświetlania okna logowania użytkowników."),
                           tab));
    layout->addWidget(note(QStringLiteral("2. Aby umożliwić podłączenie bez logowania do wszystkich baz z listy "
                                          "podręcznej, należy w każdej bazie zdefiniować użytkownika o takim samym "
                                          "symbolu i ustawić go jako użytkownika domyślnego."),
                           tab));
    layout->addStretch();
    return tab;
}

controls::OrvClick *dlgParPakiet::folderBox(const char *name, const QString &title, QWidget *parent)
{
    auto *box = named<controls::OrvClick>(name, parent);
    box->button()->setText(QStringLiteral("Przeglądaj..."));
    // Passes the focus on to the text field, so that Zapisz can call setFocus on the whole box and
    // the user can type at once.
    box->setFocusProxy(box->editor());
    // textEdited reports typing but not setText, so showing the stored folders does not mark a
    // change. It also means that browse has to call markChanged itself.
    connect(box->editor(), &QLineEdit::textEdited, this, &dlgParPakiet::markChanged);
    // The title is captured by value because the lambda outlives this call.
    connect(box, &controls::OrvClick::ButtonClick, this, [this, box, title] { browse(box, title); });
    return box;
}

QWidget *dlgParPakiet::foldersTab()
{
    auto *tab = new QWidget(this);
    txtFolderPakiet = folderBox("txtFolderPakiet", QStringLiteral("Wybierz folder"), tab);
    txtFolderBaza = folderBox("txtFolderBaza", QStringLiteral("Wybierz folder baz danych"), tab);
    txtFolderArch = folderBox("txtFolderArch", QStringLiteral("Wybierz folder"), tab);
    txtFolderTemp = folderBox("txtFolderTemp", QStringLiteral("Wybierz folder roboczy"), tab);
    txtFolderDokum = folderBox("txtFolderDokum", QStringLiteral("Wybierz folder dokumentów"), tab);
    txtFolderPomoc = folderBox("txtFolderPomoc", QStringLiteral("Wybierz folder plików pomocy"), tab);
    auto *layout = new QVBoxLayout(tab);
    // Sets only the order of the rows on the page; the order that matters for errors is the one in
    // folderBoxOf.
    const std::pair<const char *, controls::OrvClick *> rows[] = {
        {"Folder programu", txtFolderPakiet}, {"Folder baz", txtFolderBaza},         {"Folder archiwum", txtFolderArch},
        {"Folder roboczy", txtFolderTemp},    {"Folder dokumentów", txtFolderDokum}, {"Folder pomocy", txtFolderPomoc},
    };
    for (const auto &[label, box] : rows)
        layout->addLayout(labelledRow(tab, {{QString::fromUtf8(label), box}}));
    layout->addStretch();
    return tab;
}

QWidget *dlgParPakiet::lookTab()
{
    auto *tab = new QWidget(this);
    kolTlo = named<controls::OrvColor>("kolTlo", tab);
    txtPole = named<QPlainTextEdit>("txtPole", tab);
    // The field serves as a sample: showColour paints its background with the chosen colour.
    txtPole->setReadOnly(true);
    txtPole->setPlainText(QStringLiteral("Nieaktywne pola służą do wyświetlania tekstu. Tekst w polu nieatywnym nie "
                                         "może być edytowany.\n"));
    cmbKarFontSize = named<controls::OrvCombo>("cmbKarFontSize", tab);
    cmbSloFontSize = named<controls::OrvCombo>("cmbSloFontSize", tab);
    // Both font lists share the same keys. The key alone is stored, so the first entry is saved as
    // "8", without the description.
    for (controls::OrvCombo *combo : {cmbKarFontSize, cmbSloFontSize})
        fill(combo, {{"8", "8 - standardowy"}, {"10", "10"}, {"12", "12"}, {"14", "14"}, {"15", "15"}, {"17", "17"}});
    cmbRozmiar = named<controls::OrvCombo>("cmbRozmiar", tab);
    // Choosing the screen size gives a null value, which is stored as an empty text;
    // showParameters does the reverse.
    cmbRozmiar->setNullEntry(QStringLiteral("(rozmiar ekranu)"));
    fill(cmbRozmiar, {{"640x480", "640x480"}, {"800x600", "800x600"}, {"1024x768", "1024x768"}});

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelledRow(
        tab, {{QStringLiteral("Kolor &tła nieaktywnego pola"), kolTlo}, {QStringLiteral("Podgląd"), txtPole}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Rozmiar czcionki tablicy kartoteki"), cmbKarFontSize}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Rozmiar czcionki tablicy słownika"), cmbSloFontSize}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Początkowy rozmiar okna programu"), cmbRozmiar}}));
    layout->addStretch();
    return tab;
}

QWidget *dlgParPakiet::applicationTab()
{
    auto *tab = new QWidget(this);
    cmbOkno = named<controls::OrvCombo>("cmbOkno", tab);
    cbInstancje = checkBox("cbInstancje", QStringLiteral("Zezwól na uruchomienie wielu kopii programu"), tab);
    cbPopraw = checkBox("cbPopraw",
                        QStringLiteral("Otwórz okno dokumentu po dwukrotnym kliknięciu na wierszu kartoteki"), tab);
    cbNieZamykaj = checkBox("cbNieZamykaj",
                            QStringLiteral("Nie zamykaj okna nowego dokumentu po kliknięciu na przycisk Zapisz"), tab);
    cbAutoRefresh =
        checkBox("cbAutoRefresh", QStringLiteral("Automatycznie odśwież dane kartotek i słowników co"), tab);
    txtAutoRefresh = named<controls::OrvUpDown>("txtAutoRefresh", tab);
    // Zero stands for no automatic refresh, so the useful range is 1 to 60 minutes.
    txtAutoRefresh->setMinimum(0);
    txtAutoRefresh->setMax(60);
    txtAutoRefresh->setMaxDigits(2);
    auto *minutes = new QLabel(QStringLiteral("min"), tab);
    minutes->setBuddy(txtAutoRefresh);
    cmbPoczta = named<controls::OrvCombo>("cmbPoczta", tab);
    // The keys are what PocztaTryb stores, so renumbering them would change the meaning of
    // settings already saved.
    fill(cmbPoczta,
         {{"0", "Outlook Express"}, {"1", "Inny program pocztowy"}, {"2", "Outlook"}, {"3", "Outlook 2010"}});

    auto *refresh = new QHBoxLayout;
    refresh->addWidget(cbAutoRefresh);
    refresh->addWidget(txtAutoRefresh);
    refresh->addWidget(minutes);
    refresh->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Po uruchomieniu programu otwórz okno"), cmbOkno}}));
    layout->addWidget(cbInstancje);
    layout->addWidget(note(QStringLiteral("(zaznaczenie opcji pozwoli uruchomić równocześnie na jednym komputerze "
                                          "wiele okien programu - ustawienie niezalecane)"),
                           tab));
    layout->addWidget(cbPopraw);
    layout->addWidget(cbNieZamykaj);
    layout->addLayout(refresh);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Uruchom pocztę elektroniczną używając:"), cmbPoczta}}));
    layout->addStretch();
    return tab;
}

void dlgParPakiet::showParameters(const ProgramParameters &p)
{
    const auto tick = [](QCheckBox *box, const QString &text) { box->setChecked(text == QLatin1String("1")); };
    tick(cbZapiszWyjscie, p.ZapiszWyjscie);
    tick(cbInstancje, p.Instancje);
    cmbPoczta->setValue(p.PocztaTryb);
    // Empty or non-numeric text converts to 0 and so reads as switched off. "15" ticks the box and
    // shows 15.
    const int minutes = p.AutoRefreshMin.toInt();
    cbAutoRefresh->setChecked(minutes > 0);
    // Called directly because toggled is not emitted when the state stays the same. With 0 minutes
    // the box is unticked already, and without this call the minutes field would remain enabled.
    autoRefreshToggled(minutes > 0);
    txtAutoRefresh->setValue(minutes);
    // An empty text has to become a null value to match the "(rozmiar ekranu)" entry.
    cmbRozmiar->setValue(p.RozmiarMdi.isEmpty() ? QVariant() : QVariant(p.RozmiarMdi));
    tick(cbPopraw, p.PoprawDwuklik);
    tick(cbNieZamykaj, p.NieZamykajNowy);
    showColour(p.KolorTla);
    cmbKarFontSize->setValue(p.CzcionkaKartoteki);
    cmbSloFontSize->setValue(p.CzcionkaSlownika);
    txtFolderBaza->setText(p.FolderBaza);
    txtFolderArch->setText(p.FolderArchiwum);
    txtFolderTemp->setText(p.FolderRoboczy);
    txtFolderPomoc->setText(p.FolderPomoc);
    txtFolderDokum->setText(p.FolderDokumenty);
    txtFolderPakiet->setText(p.FolderPakiet);
    // Remembers the stored user apart from the list, which may not contain that person, for
    // example when no database is open.
    keptUser_ = p.Uzytkownik;
    cmbUzyt->setValue(p.Uzytkownik);
    cmbOkno->setValue(p.OknoStart);
}

// Collects the controls into a fresh value without changing the dialog, so it can be called again
// after a failed save.
ProgramParameters dlgParPakiet::parameters() const
{
    ProgramParameters p;
    p.ZapiszWyjscie = switchOf(cbZapiszWyjscie);
    const QVariant user = cmbUzyt->Value();
    // With "A1" stored and a list that gives null, an untouched box saves "A1" again. If the user
    // picked "(brak)", userPicked_ is true and an empty text is saved.
    p.Uzytkownik = !userPicked_ && user.isNull() ? keptUser_ : user.toString();
    p.FolderPakiet = txtFolderPakiet->Text();
    p.FolderBaza = txtFolderBaza->Text();
    p.FolderArchiwum = txtFolderArch->Text();
    p.FolderRoboczy = txtFolderTemp->Text();
    p.FolderDokumenty = txtFolderDokum->Text();
    p.FolderPomoc = txtFolderPomoc->Text();
    // Taken from the kept text and not from kolTlo, so a stored number that is not a valid colour
    // goes back unchanged unless the user picks another.
    p.KolorTla = colourNumber_;
    p.CzcionkaKartoteki = cmbKarFontSize->Value().toString();
    p.CzcionkaSlownika = cmbSloFontSize->Value().toString();
    p.RozmiarMdi = cmbRozmiar->Value().toString();
    p.OknoStart = cmbOkno->Value().toString();
    p.Instancje = switchOf(cbInstancje);
    p.PoprawDwuklik = switchOf(cbPopraw);
    p.NieZamykajNowy = switchOf(cbNieZamykaj);
    // An unticked box gives "0" here, because autoRefreshToggled resets the number.
    p.AutoRefreshMin = QString::number(txtAutoRefresh->Value());
    p.PocztaTryb = cmbPoczta->Value().toString();
    return p;
}

// Keeps the number as given and shows its colour in both the chooser and the sample field. If the
// number gives no valid colour, the normal field background is shown, while colourNumber_ still
// holds the original text.
void dlgParPakiet::showColour(const QString &number)
{
    colourNumber_ = number;
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor chosen = framework::colourOfNumber(number);
    const QColor shown = chosen.isValid() ? chosen : window;
    {
        // Without the blocker, setValue could emit ValueChanged, whose handler calls showColour
        // again and would overwrite the kept number.
        const QSignalBlocker quiet(kolTlo);
        kolTlo->setValue(shown);
    }
    QPalette palette = txtPole->palette();
    // Set for all three groups, so the sample keeps its colour when the window loses focus or the
    // field is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, shown);
    txtPole->setPalette(palette);
}

void dlgParPakiet::autoRefreshToggled(bool on)
{
    framework::ControlEnable(txtAutoRefresh, on);
    // Zero is the stored form of switched off. Ticking the box leaves the number as it is.
    if (!on)
        txtAutoRefresh->setValue(0);
}

void dlgParPakiet::browse(controls::OrvClick *box, const QString &title)
{
    // The browse dialog's failures pass without a word.
    shell::skipFailure([&] {
        // Passed in as the starting folder and read back as the result. An empty result leaves the
        // text in the box untouched.
        QString folder = box->Text();
        shell::FolderWybierz(this, title, folder);
        if (!folder.isEmpty())
            box->setText(folder);
    });
    // Needed here because setText does not emit textEdited.
    markChanged();
}

controls::OrvClick *dlgParPakiet::folderBoxOf(FolderBox box) const
{
    // The order must match the FolderBox enumerators, since the value is used directly as an index
    // from 0 to 5: 0 gives txtFolderPakiet and 3 gives txtFolderTemp.
    const std::array<controls::OrvClick *, 6> boxes = {txtFolderPakiet, txtFolderBaza,  txtFolderArch,
                                                       txtFolderTemp,   txtFolderDokum, txtFolderPomoc};
    return boxes[std::size_t(box)];
}

// Returns true only when ZapiszParametry neither threw nor named a folder. In both failing cases
// the dialog keeps its values and cmdZastosuj is left as it was.
bool dlgParPakiet::Zapisz()
{
    ui::HourglassGuard busy;
    std::optional<FolderBox> failed;
    try {
        // An empty result means success; otherwise it names the folder that could not be stored.
        failed = ZapiszParametry(parameters());
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
        return false;
    }
    if (failed) {
        ui::message(this, folderMessage(*failed), ui::Icon::Exclamation, QStringLiteral("Błąd zapisu folderu"));
        // The tab is switched first, because a field on a hidden page cannot take the focus.
        tabPar->setCurrentIndex(1);
        folderBoxOf(*failed)->setFocus();
        return false;
    }
    // The stored settings now match the controls, so there is nothing left to apply.
    cmdZastosuj->setEnabled(false);
    return true;
}

void ParametryProgramuPokaz()
{
    // Shown while the constructor reads the settings and the user list; the constructor turns it
    // off when it is done.
    ui::hourglass(true);
    dlgParPakiet dialog(shell::mdiMenu::instance());
    connection::showModal(dialog);
}

} // namespace admin
