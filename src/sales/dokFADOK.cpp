/*
 * Runs the sales document editor: it builds the window, holds the document's lines in two lists
 * shown in two grids, and saves the document or asks about it on closing. The lists are the data
 * and the grids are redrawn from them, with row 0 for the captions, so line index i stands in row
 * i + 1. Signals and one event filter carry the user's changes into short reactions, several of
 * which end in SumujWartosc, which refills the totals and notes if they succeeded. Filling a box
 * from code runs the same reactions, so the order of such steps matters. A save works on a copy of
 * the boxes and lists.
 */
#include "sales/dokFADOK.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "framework/ComboPopulate.h"
#include "framework/ControlHelpers.h"
#include "framework/FlexHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/PickerWindowBase.h"
#include "framework/WindowManagement.h"
#include "masterdata/dajSWKON.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/NumberFormat.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/Attachments.h"
#include "registers/DocumentKinds.h"
#include "registers/Numbering.h"
#include "registers/RegisterGuards.h"
#include "registers/dlgScaner.h"
#include "sales/CurrencyRules.h"
#include "sales/EditorStates.h"
#include "sales/HeaderRules.h"
#include "sales/Install.h"
#include "sales/KeyPreview.h"
#include "sales/LineValues.h"
#include "sales/Lookups.h"
#include "sales/SalesLayout.h"
#include "sales/SaveDocument.h"
#include "sales/Totals.h"
#include "sales/dokFAPOZ.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/Twips.h"
#include "takeover/Buyer.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using shell::skipFailure;

namespace sales {

namespace {

const QString kCaptionNew = QStringLiteral("Dokument sprzedaży [Nowy]");
const QString kDaysSql = QStringLiteral("SELECT inddni from swdni ORDER by inddni");
const QString kMoneyMask = QStringLiteral("#,##0.00");
// The tab numbers follow the order in which build adds the tabs, and applySaveResult opens the
// notes tab by its number 2. Moving a tab means changing these too.
constexpr int kLinesTab = 0;
constexpr int kLinesShown = 8;
constexpr int kBeforeTab = 1;

db::Database &base()
{
    return connection::BaseCurrent();
}

QLabel *labelFor(const QString &text, QWidget *box, const QString &name)
{
    return controls::named(controls::labelFor(text, box), name);
}

// An empty sql marks a list that code fills entry by entry, as for cmbDok and cmbDokKor. The box
// has no database yet; Load gives one to the boxes with a query and refreshes them.
controls::OrvCombo *listBox(const char *name, QWidget *parent, const QString &sql, const QString &slownik)
{
    auto *box = controls::named<controls::OrvCombo>(name, parent);
    box->setSql(sql);
    box->setSlownik(slownik);
    return box;
}

controls::OrvNumber *totalBox(const char *name, QWidget *parent)
{
    auto *box = controls::named<controls::OrvNumber>(name, parent);
    box->setMask(kMoneyMask);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The focus went from one control to another: switching to another window or opening a menu
// leaves the control where it is, and it will take the focus back as it was.
bool movedWithin(const QEvent *event)
{
    // The cast holds only for focus events, so callers check the event's type before they call
    // this.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void setItem(QAction *item, const MenuItemState &state)
{
    item->setVisible(state.visible);
    item->setEnabled(state.enabled);
}

// The cash program is there and the register names a cash box.
bool cashBook()
{
    const shell::ProgramState &state = shell::PrgStan();
    return state.KasaObecna && state.SpRejestr.KasaIndrka > 0;
}

} // namespace

dokFADOK::dokFADOK(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dokFADOK"));
    setWindowTitle(kCaptionNew);
    // An accepted close also deletes the editor, so nothing may use it later. ZapiszDokument hands
    // the print a document of its own for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    // Load and all it calls work on the controls, so they have to exist first.
    build();
    Load();
}

dokFADOK::~dokFADOK() = default;

// ---- Building the window ------------------------------------------------------------------------

void dokFADOK::build()
{
    // The keyboard goes through the controls in the order they are made: the header's boxes first,
    // so the editor opens on the document's kind, then the lines, the totals and the commands.
    QWidget *header = headerPart();
    tabPoz = controls::named<QTabWidget>("tabPoz", this);
    tabPoz->addTab(linesTab(gridPoz, "gridPoz", QStringLiteral("Pozycje dokumentu")),
                   QStringLiteral("Pozycje dokumentu "));
    // tabPoz_Click knows this tab by its text, while other methods use its number. The text has to
    // stay equal to kBeforeCorrectionTab.
    tabPoz->addTab(linesTab(gridKor, "gridKor", QStringLiteral("Pozycje przed korektą")), kBeforeCorrectionTab);
    tabPoz->addTab(notesTab(), QStringLiteral("Uwagi"));
    tabPoz->addTab(attachmentsTab(), QStringLiteral("Dokumenty dołączone"));

    auto *lineButtons = new QVBoxLayout;
    cmdPozNowa = controls::pushButton(this, QStringLiteral("cmdPozNowa"), QStringLiteral("&Nowa"));
    cmdPozPopraw = controls::pushButton(this, QStringLiteral("cmdPozPopraw"), QStringLiteral("&Popraw"));
    cmdPozUsun = controls::pushButton(this, QStringLiteral("cmdPozUsun"), QStringLiteral("&Usuń"));
    lineButtons->addWidget(controls::named(new QLabel(QStringLiteral("Pozycje"), this), QStringLiteral("labPozycje")));
    for (QPushButton *button : {cmdPozNowa, cmdPozPopraw, cmdPozUsun})
        lineButtons->addWidget(button);
    lineButtons->addStretch();
    auto *lines = new QHBoxLayout;
    lines->addWidget(tabPoz, 1);
    lines->addLayout(lineButtons);

    QWidget *totals = totalsPart();
    cbAutoKP = controls::named(new QCheckBox(QStringLiteral("&Auto KP"), this), QStringLiteral("cbAutoKP"));
    cbAutoKP->setToolTip(QStringLiteral("Automatycznie wystaw dokument KP"));
    cbDrukuj = controls::named(new QCheckBox(QStringLiteral("&Drukuj"), this), QStringLiteral("cbDrukuj"));
    // Both wait for the payments and print subsystems.
    cbAutoKP->hide();
    cbDrukuj->hide();
    cmdWczytaj = controls::pushButton(this, QStringLiteral("cmdWczytaj"), QStringLiteral("&Wczytaj"));
    cmdWczytMenu = controls::named<QToolButton>("cmdWczytMenu", this);
    cmdWczytMenu->setArrowType(Qt::DownArrow);
    controls::describe(cmdWczytMenu, QStringLiteral("Wczytaj"));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("&Zapisz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    mnuDokWczytaj = new QMenu(QStringLiteral("Wczytaj"), this);
    mnuDokWczytaj->setObjectName(QStringLiteral("mnuDokWczytaj"));
    mnuDokFaktura = menuItem(mnuDokWczytaj, "mnuDokFaktura", QStringLiteral("Dokument sprzedaży"));
    mnuDokMagazyn = menuItem(mnuDokWczytaj, "mnuDokMagazyn", QStringLiteral("Dokument magazynowy"));
    mnuDokZamow = menuItem(mnuDokWczytaj, "mnuDokZamow", QStringLiteral("Zamówienie"));
    mnuDokZlectran = menuItem(mnuDokWczytaj, "mnuDokZlectran", QStringLiteral("Zlecenie transportowe"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbAutoKP);
    buttons->addWidget(cbDrukuj);
    buttons->addStretch();
    buttons->addWidget(cmdWczytaj);
    buttons->addWidget(cmdWczytMenu);
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdZamknij);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(lines, 1);
    layout->addWidget(totals);
    layout->addLayout(buttons);

    connect(cmdPozNowa, &QPushButton::clicked, this, &dokFADOK::cmdPozNowa_Click);
    connect(cmdPozPopraw, &QPushButton::clicked, this, &dokFADOK::cmdPozPopraw_Click);
    connect(cmdPozUsun, &QPushButton::clicked, this, &dokFADOK::cmdPozUsun_Click);
    // Closing goes through closeEvent, so the button asks about unsaved changes just as the window
    // frame does.
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdZapisz, &QPushButton::clicked, this, &dokFADOK::cmdZapisz_Click);
    connect(gridPoz, &QTableWidget::cellClicked, this, &dokFADOK::gridPoz_Click);
    // Brings the line reached with the arrow keys into an open line dialog. Moves within one row
    // and the empty row of a grid without lines are passed over.
    connect(gridPoz, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous && currentLine(LineSet::Document))
            gridPoz_Click();
    });
    connect(gridPoz, &QTableWidget::cellDoubleClicked, this, &dokFADOK::cmdPozPopraw_Click);
    connect(gridKor, &QTableWidget::cellClicked, this, &dokFADOK::gridKor_Click);
    // Connected after the tabs are added: QTabWidget makes the first added tab current and signals
    // it, and the reaction would then run on a half-built window.
    connect(tabPoz, &QTabWidget::currentChanged, this, &dokFADOK::tabPoz_Click);
    connect(cmbDok, &controls::OrvCombo::ValueChanged, this, &dokFADOK::cmbDok_ValueChanged);
    connect(cmbDok, &controls::OrvCombo::ListRequest, this, &dokFADOK::cmbDok_ListRequest);
    connect(cmbIndwal, &controls::OrvCombo::ValueChanged, this, &dokFADOK::cmbIndwal_ValueChanged);
    connect(cmbIndfpl, &controls::OrvCombo::ValueChanged, this, &dokFADOK::cmbIndfpl_ValueChanged);
    connect(cmdWczytaj, &QPushButton::clicked, this, &dokFADOK::cmdWczytaj_Click);
    connect(cmdWczytMenu, &QToolButton::clicked, this, &dokFADOK::cmdWczytMenu_Click);
    connect(mnuDokFaktura, &QAction::triggered, this, &dokFADOK::cmdWczytaj_Click);
    connect(mnuDokMagazyn, &QAction::triggered, this, [this] { openDocumentPicker(kPickerMagazyn); });
    connect(mnuDokZamow, &QAction::triggered, this, [this] { openDocumentPicker(kPickerZamowienie); });
    connect(mnuDokZlectran, &QAction::triggered, this, [this] { openDocumentPicker(kPickerZlecenie); });
    watchHeader();
    // What the user types into the document's plain boxes is a change as much as a line is; the
    // data-bound boxes keep such a mark of their own. "&Auto KP" and "&Drukuj" say what the save
    // does, not what the document holds.
    for (QWidget *box : std::initializer_list<QWidget *>{txtNumer, cmbUprawniony, txtWydane, txtPodstawa, txtKorNumer,
                                                         cmbDni, cmbTerplat, txtUwagi})
        framework::trackDataChanged(box);

    // Every event of the window's controls reaches eventFilter once, this way: the header's boxes
    // need no filter of their own.
    watchKeys(this);
}

void dokFADOK::watchHeader()
{
    connect(cmdWpiszKon, &QToolButton::clicked, this, &dokFADOK::cmdWpiszKon_Click);
    // A new issue date moves the due date, so it runs the same reaction as a change of the days.
    connect(txtDatawyst, &controls::OrvDate::ValueChanged, this, &dokFADOK::cmbDni_Change);
    connect(cmbDni, &QComboBox::editTextChanged, this, &dokFADOK::cmbDni_Change);
    // Choosing the entry that is already shown changes no text and sends no editTextChanged;
    // activated covers that case.
    connect(cmbDni, &QComboBox::activated, this, &dokFADOK::cmbDni_Change);
    connect(cmbTerplat, &QComboBox::editTextChanged, this, &dokFADOK::cmbTerplat_Change);
    connect(cmbTerplat, &QComboBox::activated, this, &dokFADOK::cmbTerplat_Click);
    connect(cmdZrodloDodaj, &QPushButton::clicked, this, &dokFADOK::ZrodloNowy);
    connect(cmdZrodloPodglad, &QPushButton::clicked, this, &dokFADOK::ZrodloOtworz);
    connect(cmdSkanerDodaj, &QPushButton::clicked, this, &dokFADOK::cmdSkanerDodaj_Click);
    connect(lstZrodlo, &QTreeWidget::itemDoubleClicked, this, &dokFADOK::ZrodloOtworz);
    lstZrodlo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstZrodlo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { lstZrodlo_MouseDown(Qt::RightButton, at); });
    // A name edited in place is a change of the document like any other.
    connect(lstZrodlo->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this] { zmiana = true; });
}

bool dokFADOK::eventFilter(QObject *watched, QEvent *event)
{
    // Remembers the rate on entry so that txtKurs_Validate can compare it on leaving. Without
    // movedWithin, returning from another window would replace the remembered rate by a half-typed
    // one.
    if (event->type() == QEvent::FocusIn && watched == txtKurs && movedWithin(event))
        txtKurs_GotFocus();
    if (event->type() == QEvent::FocusOut && movedWithin(event)) {
        if (watched == txtDatawyst)
            txtDatawyst_LostFocus();
        else if (watched == txtKurs)
            txtKurs_Validate();
    }
    // Insert without modifiers opens the dictionary of the box. An editable combo gives the
    // keyboard to its inner line edit, so the days box is recognised by either object and handed
    // on as the combo.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier &&
        (watched == cmbIndfpl || watched == cmbDni || watched == cmbDni->lineEdit() || watched == cmbIndrch ||
         watched == cmbIndsds)) {
        insertKey(watched == cmbDni->lineEdit() ? cmbDni : watched);
        return true;
    }
    // Ctrl+Enter (Ctrl alone) anywhere in the window presses "&Zapisz".
    if (keyPressIn(watched, event, this) && enterWith(event, Qt::ControlModifier)) {
        // click does nothing on a disabled button, so the keyboard cannot save where ustawZapis
        // has switched saving off. The key is consumed in both cases.
        cmdZapisz->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *dokFADOK::headerPart()
{
    auto *part = new QWidget(this);
    cmbDok = listBox("cmbDok", part, QString(), QStringLiteral("SWDSP"));
    txtNumer = controls::named<QLineEdit>("txtNumer", part);
    txtDatawyst = controls::named<controls::OrvDate>("txtDatawyst", part);
    txtDatasprz = controls::named<controls::OrvDate>("txtDatasprz", part);
    txtDatawyst->setToday();
    txtDatasprz->setToday();
    txtNazkon = controls::named<QPlainTextEdit>("txtNazkon", part);
    txtNazkon->setReadOnly(true);
    txtNazkon->setFixedHeight(shell::twipsToPixels(800));
    cmdWpiszKon = controls::named<QToolButton>("cmdWpiszKon", part);
    cmdWpiszKon->setText(QStringLiteral("..."));
    controls::describe(cmdWpiszKon, QStringLiteral("Wpisz kontrahenta"));
    cmbUprawniony = controls::named<QComboBox>("cmbUprawniony", part);
    cmbUprawniony->setEditable(true);
    txtWydane = controls::named<QLineEdit>("txtWydane", part);
    txtPodstawa = controls::named<QLineEdit>("txtPodstawa", part);
    cmbDokKor = listBox("cmbDokKor", part, QString(), QString());
    txtKorNumer = controls::named<QLineEdit>("txtKorNumer", part);
    txtKorDatawyst = controls::named<controls::OrvDate>("txtKorDatawyst", part);
    cmbIndfpl = listBox("cmbIndfpl", part, QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER by nazwa"),
                        QStringLiteral("SWFPL"));
    cmbDni = controls::named<QComboBox>("cmbDni", part);
    cmbDni->setEditable(true);
    // The days of a payment term: a number box of the column's range.
    framework::numberCombo(cmbDni, framework::fieldBounds(db::FieldType::Integer));
    cmbTerplat = controls::named<QComboBox>("cmbTerplat", part);
    cmbTerplat->setEditable(true);
    cmbTerplat->addItems({QStringLiteral("[data]"), QStringLiteral("od daty otrzymania faktury"),
                          QStringLiteral("od daty dostarczenia towaru"), QStringLiteral("od daty wykonania usługi")});
    // QComboBox selects the first entry when entries are added to an empty box; -1 leaves the term
    // blank instead of showing "[data]".
    cmbTerplat->setCurrentIndex(-1);
    cmbIndrch = listBox("cmbIndrch", part, QStringLiteral("SELECT indrch, nazwa FROM swrch ORDER BY nazwa"),
                        QStringLiteral("SWRCH"));
    cmbIndsds = listBox("cmbIndsds", part, QStringLiteral("SELECT indsds, nazwa FROM swsds ORDER BY nazwa"),
                        QStringLiteral("SWSDS"));
    cmbIndsds->setNullEntry(QStringLiteral("(brak)"));

    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts the label in the given row and its box in the row below, so fields are placed at even
    // rows: 0, 4, 6, 8 and 10, with the buyer in rows 2 and 3.
    const auto field = [grid](int row, int col, QLabel *label, QWidget *box, int span = 1) {
        grid->addWidget(label, row, col, 1, span);
        grid->addWidget(box, row + 1, col, 1, span);
    };
    field(0, 0, labelFor(QStringLiteral("Dokum&ent"), cmbDok, QStringLiteral("labDok")), cmbDok);
    field(0, 1, labelFor(QStringLiteral("Nu&mer"), txtNumer, QStringLiteral("labNumer")), txtNumer);
    field(0, 2, labelFor(QStringLiteral("&Data wystawienia"), txtDatawyst, QStringLiteral("labDatawyst")), txtDatawyst);
    labDatasprz = labelFor(QStringLiteral("Data dostawy"), txtDatasprz, QStringLiteral("labDatasprz"));
    field(0, 3, labDatasprz, txtDatasprz);
    auto *buyer = new QHBoxLayout;
    buyer->addWidget(txtNazkon, 1);
    buyer->addWidget(cmdWpiszKon, 0, Qt::AlignTop);
    grid->addWidget(labelFor(QStringLiteral("Nabywca (&kontrahent)"), txtNazkon, QStringLiteral("labNazkon")), 2, 0, 1,
                    4);
    grid->addLayout(buyer, 3, 0, 1, 4);
    labUprawniony = labelFor(QStringLiteral("Odbiorca &dokumentu"), cmbUprawniony, QStringLiteral("labUprawniony"));
    labWydane = labelFor(QStringLiteral("W&ydane wg"), txtWydane, QStringLiteral("labWydane"));
    labPodstawa = labelFor(QStringLiteral("Na p&odstawie dokumentu"), txtPodstawa, QStringLiteral("labPodstawa"));
    field(4, 0, labUprawniony, cmbUprawniony);
    field(4, 1, labWydane, txtWydane);
    field(4, 2, labPodstawa, txtPodstawa, 2);
    labDokKor = labelFor(QStringLiteral("Korygowany dokument"), cmbDokKor, QStringLiteral("labDokKor"));
    labNumerKor = labelFor(QStringLiteral("Numer"), txtKorNumer, QStringLiteral("labNumerKor"));
    labDatawystKor = labelFor(QStringLiteral("Z dnia"), txtKorDatawyst, QStringLiteral("labDatawystKor"));
    // The labels and boxes of these two rows are shown only for corrections; UstawRodzajDokumentu
    // switches them.
    field(6, 0, labDokKor, cmbDokKor, 2);
    field(6, 2, labNumerKor, txtKorNumer);
    field(6, 3, labDatawystKor, txtKorDatawyst);
    field(8, 0, labelFor(QStringLiteral("&Sposób zapłaty"), cmbIndfpl, QStringLiteral("labIndfpl")), cmbIndfpl);
    field(8, 1, labelFor(QStringLiteral("Dn&i"), cmbDni, QStringLiteral("labDni")), cmbDni);
    field(8, 2, labelFor(QStringLiteral("&Termin płatności"), cmbTerplat, QStringLiteral("labTerplat")), cmbTerplat);
    field(8, 3, labelFor(QStringLiteral("Płatne na &rachunek bankowy"), cmbIndrch, QStringLiteral("labIndrch")),
          cmbIndrch);
    field(10, 0, labelFor(QStringLiteral("Stopka"), cmbIndsds, QStringLiteral("labIndsds")), cmbIndsds, 2);
    for (int col = 0; col < 4; ++col)
        grid->setColumnStretch(col, 1);
    return part;
}

QWidget *dokFADOK::linesTab(controls::FlexGrid *&grid, const char *name, const QString &description)
{
    // Made without a parent: QTabWidget takes the page over when build adds it as a tab.
    auto *page = new QWidget;
    grid = controls::named<controls::FlexGrid>(name, page);
    grid->setCols(0);
    // The row count includes the captions, so this is a grid without lines; the columns come
    // later, from UstawKolumny in Load.
    grid->setRows(1);
    // The column captions stay in view however far the lines are scrolled.
    grid->setFixedHeaderRow(true);
    // The grid is one stop of the keyboard: the arrows move through the lines, Tab goes on to the
    // next control.
    grid->setTabKeyNavigation(false);
    controls::describe(grid, description);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    return page;
}

QWidget *dokFADOK::notesTab()
{
    auto *page = new QWidget;
    txtUwagi = controls::named<QPlainTextEdit>("txtUwagi", page);
    controls::describe(txtUwagi, QStringLiteral("Uwagi"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(txtUwagi);
    return page;
}

QWidget *dokFADOK::attachmentsTab()
{
    auto *page = new QWidget;
    lstZrodlo = controls::named<QTreeWidget>("lstZrodlo", page);
    registers::setUpAttachmentList(*lstZrodlo);
    lstZrodlo->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    controls::describe(lstZrodlo, QStringLiteral("Dokumenty dołączone"));
    cmdZrodloDodaj = controls::pushButton(page, QStringLiteral("cmdZrodloDodaj"), QStringLiteral("Dodaj..."));
    cmdZrodloPodglad = controls::pushButton(page, QStringLiteral("cmdZrodloPodglad"), QStringLiteral("Podgląd"));
    cmdSkanerDodaj = controls::pushButton(page, QStringLiteral("cmdSkanerDodaj"), QStringLiteral("Skanuj..."));
    cmdSkanerDodaj->setToolTip(QStringLiteral("Skanuj"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {cmdZrodloDodaj, cmdZrodloPodglad, cmdSkanerDodaj})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(lstZrodlo, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *dokFADOK::totalsPart()
{
    auto *part = new QWidget(this);
    txtRazNetto = totalBox("txtRazNetto", part);
    txtRazVAT = totalBox("txtRazVAT", part);
    txtRazBrutto = totalBox("txtRazBrutto", part);
    txtRazNettoWal = totalBox("txtRazNettoWal", part);
    txtRazVATWal = totalBox("txtRazVATWal", part);
    txtRazBruttoWal = totalBox("txtRazBruttoWal", part);
    controls::describe(txtRazNettoWal, QStringLiteral("Razem Netto w walucie"));
    controls::describe(txtRazVATWal, QStringLiteral("Kwota VAT w walucie"));
    controls::describe(txtRazBruttoWal, QStringLiteral("Razem Brutto w walucie"));
    txtPLN = controls::named<QLineEdit>("txtPLN", part);
    txtPLN->setText(QStringLiteral("PLN"));
    controls::describe(txtPLN, QStringLiteral("Waluta sum"));
    // The code is selected twice, since it serves both as the stored value and as the text shown.
    cmbIndwal = listBox("cmbIndwal", part, QStringLiteral("SELECT indwal, indwal FROM swwal ORDER BY indwal"),
                        QStringLiteral("SWWAL"));
    controls::describe(cmbIndwal, QStringLiteral("Waluta"));
    txtKurs = controls::named<controls::OrvNumber>("txtKurs", part);
    txtKurs->setMask(QStringLiteral("0.0000"));
    txtKurs->setAlignment(Qt::AlignRight);
    labKurs = labelFor(QStringLiteral("Kurs"), txtKurs, QStringLiteral("labKurs"));

    // Kept as a member because showCurrencyTotals moves boxes between its rows when the document's
    // kind changes.
    m_totals = new QGridLayout(part);
    m_totals->setContentsMargins(0, 0, 0, 0);
    m_totals->addWidget(labKurs, 0, 0);
    m_totals->addWidget(txtKurs, 1, 0);
    m_totals->addWidget(labelFor(QStringLiteral("Razem Netto"), txtRazNetto, QStringLiteral("labRazNetto")), 0, 2);
    m_totals->addWidget(labelFor(QStringLiteral("Kwota VAT"), txtRazVAT, QStringLiteral("labRazVAT")), 0, 3);
    m_totals->addWidget(labelFor(QStringLiteral("Razem Brutto"), txtRazBrutto, QStringLiteral("labRazBrutto")), 0, 4);
    m_totals->addWidget(txtRazNetto, 1, 2);
    m_totals->addWidget(txtRazVAT, 1, 3);
    m_totals->addWidget(txtRazBrutto, 1, 4);
    m_totals->addWidget(txtRazNettoWal, 2, 2);
    m_totals->addWidget(txtRazVATWal, 2, 3);
    m_totals->addWidget(txtRazBruttoWal, 2, 4);
    m_totals->setColumnStretch(0, 1);
    // This call also gives cmbIndwal and txtPLN their first places; they are not added to the grid
    // above.
    showCurrencyTotals(false);
    return part;
}

// ---- Loading and the register layout ------------------------------------------------------------

void dokFADOK::Load()
{
    // Runs from the constructor and again from BaseChange, so each step has to bear being repeated
    // on a filled window.
    try {
        for (QWidget *locked : std::initializer_list<QWidget *>{txtNazkon, txtRazBrutto, txtRazNetto, txtRazVAT})
            framework::ControlEnable(locked, false);
        QPalette inactive = gridKor->palette();
        const QColor background = framework::colourOfNumber(shell::settings().KolorTla);
        // An invalid colour in the settings leaves the grid its usual background.
        if (background.isValid()) {
            inactive.setColor(QPalette::Base, background);
            gridKor->setPalette(inactive);
        }
        // The columns have to exist before the lines are shown, because showLines finds each cell
        // by its caption.
        UstawKolumny(*gridPoz);
        UstawKolumny(*gridKor);
        // An invoice is written without scrolling: the captions and eight lines show at least.
        for (controls::FlexGrid *grid : {gridPoz, gridKor})
            grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                                   grid->verticalHeader()->defaultSectionSize() * kLinesShown +
                                   grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth());
        setLines(LineSet::Document, {});
        setLines(LineSet::BeforeCorrection, {});
        framework::ComboPopulate(*cmbDni, kDaysSql, QString());
        for (controls::OrvCombo *box : {cmbIndfpl, cmbIndrch, cmbIndsds}) {
            box->setDatabase(base());
            box->Refresh();
        }
        // Hidden until the reaction to a correction kind shows it.
        tabPoz->setTabVisible(kBeforeTab, false);
        cmbIndwal->setDatabase(base());
        cmbIndwal->Refresh();
        ustawZapis();
        // Comes last: it chooses values in the lists filled above and ends by clearing the change
        // marks, so opening the editor does not count as a change.
        UstawRejestr();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
}

// Fits the editor to the current register and empties both line lists without asking. Each step
// stands in its own skipFailure, so that one that fails does not keep the others from running.
void dokFADOK::UstawRejestr()
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    skipFailure([&] { fillCorrectedKinds(kind().startsWith(QLatin1Char('K')) ? kind() : QString()); });
    skipFailure([&] {
        const RegisterCurrency currency = registerCurrency(reg.Indwal);
        cmbIndwal->setValue(currency.currency);
        framework::ControlEnable(cmbIndwal, currency.choosable);
    });
    skipFailure([&] {
        const RegisterColumns columns = registerColumns(reg.PodstawaVAT, reg.SposobVAT);
        applyRegisterColumns(*gridPoz, columns);
        applyRegisterColumns(*gridKor, columns);
    });
    skipFailure([&] {
        // The old register's kinds go without a reaction. UstawNumer fills the box again and runs
        // the reaction itself, once.
        const QSignalBlocker quiet(cmbDok);
        cmbDok->setBlockClick(true);
        cmbDok->clear();
        cmbDok->setBlockClick(false);
    });
    skipFailure([&] {
        // In month mode only the caption and the format change and the delivery value stays; in
        // date mode the issue date is copied into it.
        if (reg.MiesiacVAT) {
            labDatasprz->setText(QStringLiteral("Miesiąc dostawy"));
            txtDatasprz->setFormat(shell::PrgStan().MiesiacFormat.isEmpty() ? shell::FormatMiesiaca()
                                                                            : shell::PrgStan().MiesiacFormat);
        } else {
            labDatasprz->setText(QStringLiteral("Data dostawy"));
            txtDatasprz->setFormat(QStringLiteral("Short Date"));
            txtDatasprz->setValue(txtDatawyst->Value());
        }
    });
    skipFailure([&] { UstawNumer(); });
    setLines(LineSet::Document, {});
    setLines(LineSet::BeforeCorrection, {});
    // UstawNumer above ends in SumujWartosc, which writes amounts into these boxes, so they can be
    // emptied only after it.
    for (controls::OrvNumber *total : {txtRazNetto, txtRazVAT, txtRazBrutto})
        total->setValue(QVariant());
    // The register's starting values are set after the general ones so that they win.
    skipFailure([&] { OdczytStartRejestru(); });
    // The steps above write into boxes whose changes are tracked, so the marks are cleared at the
    // very end.
    markUnchanged();
}

void dokFADOK::OdczytStartRejestru()
{
    std::optional<RegisterStart> start;
    try {
        // When the start cannot be read or there is none, the boxes and startBlok keep what they
        // had.
        start = readRegisterStart(shell::PrgStan().SpRejestr.Indrsp);
    } catch (...) {
        return;
    }
    if (!start)
        return;
    skipFailure([&] { cmbDok->setValue(start->kind); });
    // The payment form goes before the days and the term, because its reaction may empty both
    // boxes.
    skipFailure([&] { cmbIndfpl->setValue(start->paymentForm); });
    skipFailure([&] { cmbDni->setCurrentText(start->days); });
    skipFailure([&] { cmbTerplat->setCurrentText(start->term); });
    skipFailure([&] { cmbIndrch->setValue(start->bankAccount); });
    skipFailure([&] {
        // Without a currency of its own the start leaves the one UstawRejestr took from the
        // register.
        if (!start->currency.isNull())
            cmbIndwal->setValue(start->currency);
    });
    // While this is set, WpiszSWKON leaves the payment form, days and term alone when a buyer is
    // chosen.
    startBlok = start->locked;
}

// Turns the window into a new, empty document of the same register. The links to a corrected,
// ordered, transport or source document are dropped, or the next save would still carry them.
void dokFADOK::NowyDokument()
{
    setWindowTitle(kCaptionNew);
    txtNumer->setReadOnly(false);
    korIndrsp = 0;
    popNumer.clear();
    zamIndrzm = 0;
    zamNumer.clear();
    traIndrtr = 0;
    traNumer.clear();
    zroIndrsp = 0;
    zroInddok = QStringLiteral("0");
    zroNumer = QStringLiteral("0");
    popZaplacono = {};
    // Both dates are read before the form is cleared and put back after it, so the next document
    // starts with the dates of the last one.
    const QVariant issued = txtDatawyst->Value();
    const QVariant delivered = txtDatasprz->Value();
    skipFailure([&] { framework::FormClear(this); });
    // The clearing covers the whole form, so the fixed currency text is written again.
    txtPLN->setText(QStringLiteral("PLN"));
    setLines(LineSet::Document, {});
    setLines(LineSet::BeforeCorrection, {});
    txtDatawyst->setValue(issued);
    txtDatasprz->setValue(delivered);
    skipFailure([&] {
        // The number is asked for by the issue date, which is why the date has been restored
        // before this step.
        txtNumer->setText(registers::NumerNowy(QStringLiteral("fadok"), QStringLiteral("swrsp"),
                                               QStringLiteral("datawyst"), shell::PrgStan().SpRejestr.Indrsp,
                                               txtDatawyst->Value().toDate()));
    });
    // Also what lets the window close without a question after a save.
    markUnchanged();
}

void dokFADOK::startTakenDocument()
{
    // The kind and the currency have to be read before NowyDokument clears their boxes.
    const QString keptKind = kind();
    const QVariant keptCurrency = cmbIndwal->Value();
    NowyDokument();
    // The currency goes before the kind: for a euro kind, the kind's reaction looks the rate up by
    // the value of this box.
    skipFailure([&] { cmbIndwal->setValue(takenOverCurrency(keptCurrency, shell::PrgStan().SpRejestr.Indwal)); });
    skipFailure([&] {
        // A kind chosen before the take-over is kept; only an empty one falls back to the invoice
        // kind among the register's documents.
        const QString documentKind = keptKind.isEmpty() ? invoiceKind(shell::PrgStan().SpRejestr.Dokumenty) : keptKind;
        if (!documentKind.isEmpty())
            cmbDok->setValue(documentKind);
    });
}

void dokFADOK::takeCurrency(const QVariant &named)
{
    // The enabled state tells if the register lets the currency be chosen; UstawRejestr sets it.
    if (takesNamedCurrency(cmbIndwal->isEnabled(), named))
        cmbIndwal->setValue(named);
}

void dokFADOK::RejestrChange()
{
    // Drops the lines without a question, so a caller that wants to keep a changed document has to
    // ask first. The save state follows, because the rights differ by register.
    UstawRejestr();
    ustawZapis();
}

void dokFADOK::BaseChange()
{
    // Loads all lists again from the database that is now current and empties the document,
    // without asking about changes.
    Load();
    skipFailure([] { registers::SpRejestrJest(); });
}

// ---- Number, kind, currency, payment form ---------------------------------------------------------

QString dokFADOK::kind() const
{
    return textOf(cmbDok->Value());
}

bool dokFADOK::corrected() const
{
    return isCorrection(kind());
}

void dokFADOK::refillKinds()
{
    registers::DokumentyComboWypelnij(shell::PrgStan().SpRejestr.Dokumenty, cmbDok, QString(), false);
}

void dokFADOK::UstawNumer()
{
    const shell::ProgramState &state = shell::PrgStan();
    skipFailure([&] {
        // "Poprawa" in the title is the mark of an existing document being edited, which keeps its
        // number. txtDatawyst_LostFocus tests the same word, so the title cannot be reworded
        // alone.
        if (!windowTitle().contains(QLatin1String("Poprawa")))
            txtNumer->setText(registers::NumerNowy(QStringLiteral("fadok"), QStringLiteral("swrsp"),
                                                   QStringLiteral("datawyst"), state.SpRejestr.Indrsp,
                                                   txtDatawyst->Value().toDate()));
    });
    framework::ControlEnable(txtNumer, registers::numberTypedByUser(state.SpNumerSzablon));
    const QString remembered = kind();
    // The refill leaves the box on its first kind; the kind set back afterwards is what the
    // document has, and its reaction runs once for it.
    skipFailure([&] {
        cmbDok->setBlockClick(true);
        refillKinds();
        cmbDok->setValue(remembered.isEmpty() ? QVariant() : QVariant(remembered));
        cmbDok->setBlockClick(false);
    });
    // Lifts the block once more in case the step above broke off before its own release; otherwise
    // the box would stay without reactions.
    cmbDok->setBlockClick(false);
    // The changes above were made under the block and ran no reaction, so it is called here.
    cmbDok_ValueChanged();
}

void dokFADOK::fillCorrectedKinds(const QString &correction)
{
    cmbDokKor->clear();
    if (correction.isEmpty())
        return;
    // Two kinds are offered, the one that this correction corrects and the correction itself, so a
    // correction can be corrected in turn. An empty correction leaves the list empty.
    cmbDokKor->AddEntry(correctedKind(correction), registers::DokumentNazwa(correctedKind(correction)));
    cmbDokKor->AddEntry(correction, registers::DokumentNazwa(correction));
}

void dokFADOK::UstawRodzajDokumentu(const QString &documentKind)
{
    const KindLayout layout = kindLayout(documentKind);
    for (QWidget *field : std::initializer_list<QWidget *>{labDokKor, cmbDokKor, labNumerKor, txtKorNumer,
                                                           labDatawystKor, txtKorDatawyst})
        field->setVisible(layout.correction);
    labPodstawa->setVisible(!layout.correction);
    txtPodstawa->setVisible(!layout.correction);
    // In a correction the box is narrowed to a fixed width; QWIDGETSIZE_MAX lifts that limit again
    // for other kinds.
    txtWydane->setMaximumWidth(layout.correction ? shell::twipsToPixels(865) : QWIDGETSIZE_MAX);
    if (layout.correction) {
        skipFailure([&] { fillCorrectedKinds(documentKind); });
    } else {
        // These boxes are enabled again when the document is no correction. Other methods read a
        // disabled cmbDokKor as a sign that limits editing the lines, so a leftover state would
        // carry over.
        for (QWidget *field : std::initializer_list<QWidget *>{cmbDokKor, txtKorNumer, txtKorDatawyst})
            framework::ControlEnable(field, true);
    }
    labKurs->setVisible(layout.euro);
    txtKurs->setVisible(layout.euro);
    // A width of 0 hides the euro price column in both grids.
    framework::FlexColWidthSet(*gridPoz, kol::CenaEuro, layout.euro ? kEuroColumnWidth : 0);
    framework::FlexColWidthSet(*gridKor, kol::CenaEuro, layout.euro ? kEuroColumnWidth : 0);
    // A euro kind gets the rate for the box's currency. For other kinds the rate is emptied, so a
    // hidden box holds no old rate for the save to pick up.
    if (layout.euro)
        skipFailure([&] { OdczytKursu(cmbIndwal->Value()); });
    else
        txtKurs->setValue(QVariant());
    cmdPozNowa->setEnabled(true);
    cmdPozUsun->setEnabled(true);
}

// Adapts the editor to the chosen kind in a fixed order: lines and tabs, the row of currency
// totals, the header fields, then the height, which depends on the fields shown. The summing at
// the end settles the visibility of the rate box through cmbIndwal_ValueChanged.
void dokFADOK::cmbDok_ValueChanged()
{
    const QString documentKind = kind();
    const KindLayout layout = kindLayout(documentKind);
    skipFailure([&] {
        // The decision rests on the line counts and the present remarks. It says separately for
        // each list if it has to be emptied, and returns remarks only when they are to be
        // replaced.
        const KindChange change =
            kindChange(layout.correction, int(m_lines.size()), int(m_linesBefore.size()), txtUwagi->toPlainText());
        if (change.clearLines)
            setLines(LineSet::Document, {});
        if (change.clearLinesBefore)
            setLines(LineSet::BeforeCorrection, {});
        if (change.remarks)
            txtUwagi->setPlainText(*change.remarks);
        tabPoz->setTabVisible(kBeforeTab, layout.correction);
        tabPoz->setTabText(kLinesTab, layout.firstTab);
    });
    skipFailure([&] { showCurrencyTotals(layout.currencyTotals); });
    skipFailure([&] { UstawRodzajDokumentu(documentKind); });
    // Measured once the kind's fields are shown or hidden.
    skipFailure([&] { setHeightTwips(layout.heightTwips); });
    SumujWartosc();
}

// Refills the kinds without setting the earlier one back, as UstawNumer does; the reaction then
// runs for whatever kind the box shows.
void dokFADOK::cmbDok_ListRequest()
{
    skipFailure([&] {
        cmbDok->setBlockClick(true);
        refillKinds();
        cmbDok->setBlockClick(false);
    });
    // Repeated for the case that the refill broke off with the block still on.
    cmbDok->setBlockClick(false);
    cmbDok_ValueChanged();
}

void dokFADOK::showCurrencyTotals(bool shown)
{
    for (QWidget *total : std::initializer_list<QWidget *>{txtRazNettoWal, txtRazVATWal, txtRazBruttoWal})
        total->setVisible(shown);
    // The currency box always stands in the row of the totals in the document's currency.
    m_totals->removeWidget(cmbIndwal);
    // Taking a widget out of a layout neither hides nor deletes it. On the first call, from
    // totalsPart, neither box is in the grid yet and removing them changes nothing.
    m_totals->removeWidget(txtPLN);
    // With currency totals, PLN stands in row 1 beside the złoty sums and the currency in row 2.
    // Without them the currency moves up to row 1, and the hidden PLN box waits in row 2.
    m_totals->addWidget(cmbIndwal, shown ? 2 : 1, 1);
    m_totals->addWidget(txtPLN, shown ? 1 : 2, 1);
    txtPLN->setVisible(shown);
    if (shown)
        framework::ControlEnable(txtPLN, false);
}

void dokFADOK::setHeightTwips(int twips)
{
    // Remembered because fitToLines needs the kind's height again when the window is first shown.
    m_heightTwips = twips;
    fitOnScreen(QSize(width(), kindHeight()));
}

int dokFADOK::kindHeight() const
{
    // Fields just shown or hidden are counted in the least height once their layouts have heard.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The kind's height gives way when the visible fields need more.
    return qMax(shell::twipsToPixels(m_heightTwips), minimumSizeHint().height());
}

int dokFADOK::linesWidth() const
{
    // A line is read whole to its values; the classification and currency columns after them may
    // need scrolling.
    int last = 0;
    // Finds the rightmost visible one of the three value columns; which of them are shown depends
    // on the register. With none visible, only column 0 is counted.
    for (const QString &value : {kol::WartNetto, kol::KwotaVat, kol::WartBrutto})
        if (const int col = framework::FlexColIndex(*gridPoz, value); col >= 0 && !gridPoz->isColumnHidden(col))
            last = qMax(last, col);
    int columns = 0;
    for (int col = 0; col <= last; ++col)
        if (!gridPoz->isColumnHidden(col))
            columns += gridPoz->columnWidth(col);
    const int scrollBar = gridPoz->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridPoz);
    // Adds to the window just what the grid lacks: columns of 900 in a grid of 700 widen a window
    // of 1000 to 1200. A grid that is wide enough adds 0, so the window is never narrowed. The
    // grid's width has to be laid out by then.
    return width() + qMax(0, columns + 2 * gridPoz->frameWidth() + scrollBar - gridPoz->width());
}

void dokFADOK::fitOnScreen(QSize wanted)
{
    const QScreen *shown = screen();
    // Without a screen there is no area to fit into, so the wanted size is used as it is.
    if (!shown) {
        resize(wanted);
        return;
    }
    // The frame the window manager puts round the window; before it is known, a title bar and a thin
    // border.
    const bool framed = isVisible() && frameGeometry().size() != size();
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize frame = framed ? frameGeometry().size() - size()
                               : QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    const QRect place = placeOnScreen(frameGeometry().topLeft(), wanted, frame, shown->availableGeometry());
    resize(place.size());
    // Not shown yet, it is placed within the screen by the window manager.
    if (isVisible() && place.topLeft() != frameGeometry().topLeft())
        move(place.topLeft());
}

void dokFADOK::fitToLines()
{
    // Keeps a height that is already greater than the kind needs.
    fitOnScreen(QSize(linesWidth(), qMax(height(), kindHeight())));
}

void dokFADOK::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first opening fits the size. Spontaneous events come from the window system, for
    // instance on restoring a minimised window, and must not undo a size the user has chosen.
    if (!m_opened && !event->spontaneous()) {
        m_opened = true;
        fitToLines();
    }
}

void dokFADOK::cmbIndwal_ValueChanged()
{
    // The VAT total takes part in the decision, so SumujWartosc calls this after writing the
    // totals and not before.
    const bool shown = rateShown(kind(), cmbIndwal->Text(), txtRazVAT->Value());
    // A rate no longer shown is also emptied, since the save reads the box's value even when it is
    // hidden.
    if (!shown)
        txtKurs->setValue(QVariant());
    labKurs->setVisible(shown);
    txtKurs->setVisible(shown);
}

void dokFADOK::cmbIndfpl_ValueChanged()
{
    bool settles = false;
    const QVariant form = cmbIndfpl->Value();
    // No payment form counts as form 0. The call also fills settles through its second argument.
    const bool noTerm = OdczytBezTerminu(form.isNull() ? 0 : form.toInt(), settles);
    const PaymentFormState state = paymentFormState(noTerm, settles, cashBook());
    skipFailure([&] {
        framework::ControlEnable(cmbDni, state.termEnabled);
        framework::ControlEnable(cmbTerplat, state.termEnabled);
        if (!state.termEnabled) {
            cmbDni->setCurrentText(QString());
            cmbTerplat->setCurrentText(QString());
            // Written after the two boxes are emptied, because emptying them runs their own
            // reactions, which may set the due date as well.
            terData = txtDatawyst->Value().toDate();
        } else {
            cmbDni_Change();
        }
    });
    // Without a decision the check box keeps both its state and its tick.
    if (state.autoKP) {
        framework::ControlEnable(cbAutoKP, *state.autoKP);
        cbAutoKP->setChecked(*state.autoKP);
    }
}

bool dokFADOK::OdczytBezTerminu(qint32 par_indfpl, bool &par_autorozlicz)
{
    return BezTerminu(par_indfpl, par_autorozlicz);
}

void dokFADOK::OdczytKursu(const QVariant &waluta)
{
    if (waluta.isNull())
        return;
    // The rate is looked up for today and not for the issue date. When there is none, the box
    // keeps what it held.
    if (const std::optional<num::Currency> rate = kursZDnia(storedKurs(waluta.toString()), QDate::currentDate()))
        txtKurs->setValue(QVariant::fromValue(*rate));
}

// ---- Totals ------------------------------------------------------------------------------------------

void dokFADOK::SumujWartosc()
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    const VatRules rules{grossBasis(reg.PodstawaVAT), vatPerLine(reg.SposobVAT)};
    try {
        // With VAT per line the totals use the stored values only, so the dictionary is not read
        // and its failure cannot stop the summing.
        const VatRates rates = rules.perLine ? VatRates() : readVatRates(base());
        const DocumentTotals result = sales::SumujWartosc(m_lines, m_linesBefore, rates, rules);
        for (const TotalsProblem problem : result.problems)
            ui::message(this, kTotalsMessage,
                        problem == TotalsProblem::Failure ? ui::Icon::Exclamation : ui::Icon::None);
        const Totals &t = result.totals;
        const std::pair<controls::OrvNumber *, num::Currency> boxes[] = {
            {txtRazNetto, t.net},          {txtRazVAT, t.vat},
            {txtRazBrutto, t.gross},       {txtRazNettoWal, t.netCurrency},
            {txtRazVATWal, t.vatCurrency}, {txtRazBruttoWal, t.grossCurrency}};
        // The totals are shown even when a problem was reported; sumaPoprawna carries that fact
        // into the save as totalsValid.
        for (const auto &[box, amount] : boxes)
            box->setValue(QVariant::fromValue(amount));
        sumaPoprawna = result.success();
    } catch (...) {
        // The boxes keep their earlier amounts here, and the flag tells the save that they do not
        // belong to the present lines.
        sumaPoprawna = false;
        shell::ErrorReport(windowTitle() + QStringLiteral(":SumujWartosc"));
        return;
    }
    // The visibility of the rate depends on the VAT total just written. After an exception this
    // step is left out.
    cmbIndwal_ValueChanged();
}

// ---- Lines ------------------------------------------------------------------------------------------

SalesLines &dokFADOK::linesOf(LineSet set)
{
    return set == LineSet::Document ? m_lines : m_linesBefore;
}

const SalesLines &dokFADOK::lines(LineSet set) const
{
    return set == LineSet::Document ? m_lines : m_linesBefore;
}

controls::FlexGrid &dokFADOK::gridOf(LineSet set) const
{
    return set == LineSet::Document ? *gridPoz : *gridKor;
}

void dokFADOK::showLines(LineSet set)
{
    controls::FlexGrid &grid = gridOf(set);
    const SalesLines &shown = lines(set);
    // A grid without lines keeps one empty row.
    grid.setRows(int(qMax<std::size_t>(shown.size(), 1)) + 1);
    // Clears the first line row, as without lines nothing below would overwrite the old text.
    // Three lines give 4 rows, none gives 2: the captions and one blank row.
    for (int col = 0; col < grid.Cols(); ++col)
        grid.setTextMatrix(1, col, QString());
    // Cells are matched by caption, so the grid's columns may stand in any order, and a value
    // whose column the grid lacks is passed over.
    for (std::size_t index = 0; index < shown.size(); ++index)
        for (const auto &[caption, text] : lineCells(shown[index]))
            if (const int column = framework::FlexColIndex(grid, caption); column >= 0)
                grid.setTextMatrix(int(index) + 1, column, text);
}

void dokFADOK::showCurrent(LineSet set, std::size_t index)
{
    controls::FlexGrid &grid = gridOf(set);
    grid.selectRowRange(int(index) + 1, 0, grid.Cols() - 1);
    // Scrolls so that the last line is in view; without a result the scroll position stays.
    if (const std::optional<int> top = topRowShowingLast(int(lines(set).size())))
        grid.setTopRow(*top);
}

// Replaces a whole list and shows it, without summing: the caller has to run SumujWartosc where
// the totals should follow.
void dokFADOK::setLines(LineSet set, SalesLines lines)
{
    linesOf(set) = std::move(lines);
    showLines(set);
    // An empty list returns before the change mark, so clearing the editor does not by itself make
    // the document changed.
    if (linesOf(set).empty())
        return;
    showCurrent(set, linesOf(set).size() - 1);
    zmiana = true;
}

void dokFADOK::addLine(const SalesLine &line)
{
    // In a correction the line goes into both lists, so that equal row numbers mean the same line.
    // Deleting and switching tabs rely on this.
    const std::vector<LineSet> sets = corrected() ? std::vector<LineSet>{LineSet::Document, LineSet::BeforeCorrection}
                                                  : std::vector<LineSet>{LineSet::Document};
    for (const LineSet set : sets) {
        appendLine(linesOf(set), line);
        showLines(set);
        showCurrent(set, linesOf(set).size() - 1);
    }
    zmiana = true;
}

void dokFADOK::writeLine(LineSet set, std::size_t index, const SalesLine &line)
{
    // The grid is redrawn and the document marked only when replaceLine reports true; the row is
    // selected in either case.
    if (replaceLine(linesOf(set), index, line)) {
        showLines(set);
        zmiana = true;
    }
    gridOf(set).selectRowRange(int(index) + 1, 0, gridOf(set).Cols() - 1);
}

LineSet dokFADOK::shownSet() const
{
    return tabPoz->currentIndex() == kBeforeTab ? LineSet::BeforeCorrection : LineSet::Document;
}

std::optional<std::size_t> dokFADOK::currentLine(LineSet set) const
{
    const int row = gridOf(set).Row();
    // Row 0 holds the captions, and the blank row of a grid without lines is row 1 while the list
    // has size 0; both mean that there is no current line.
    if (row < 1 || std::size_t(row) > lines(set).size())
        return std::nullopt;
    return std::size_t(row - 1);
}

std::optional<VatRates> dokFADOK::vatRatesRead(const QString &routine)
{
    // A failure is reported here, so a caller that gets nothing only has to stop. The routine's
    // name comes with its leading colon.
    try {
        return readVatRates(base());
    } catch (...) {
        shell::ErrorReport(windowTitle() + routine);
        return std::nullopt;
    }
}

dokFAPOZ *dokFADOK::lineDialog() const
{
    QWidget *loaded = nullptr;
    // Gives null both when no such window is open and when the window found is of another type.
    return framework::FormIsLoaded(QStringLiteral("dokFAPOZ"), loaded) ? qobject_cast<dokFAPOZ *>(loaded) : nullptr;
}

bool dokFADOK::kursPodany()
{
    // isHidden tells only if this box was hidden itself, while isVisible would also be false
    // whenever the whole window is not shown.
    if (!rateMissing(!txtKurs->isHidden(), txtKurs->Value()))
        return true;
    ui::message(this,
                QStringLiteral("Przed wprowadzaniem pozycji dokumentu wymagane jest podanie aktualnego kursu euro. "
                               "Wprowadź kurs i spróbuj ponownie."),
                ui::Icon::Information);
    txtKurs->setFocus(Qt::OtherFocusReason);
    return false;
}

void dokFADOK::cmdPozNowa_Click()
{
    if (!kursPodany())
        return;
    ui::HourglassGuard hourglass;
    dokFAPOZ *dialog = lineDialog();
    if (!dialog)
        dialog = new dokFAPOZ(this);
    // A dialog that is already open is used again, so its editor, price level and currency are set
    // on each call.
    dialog->DokParent = this;
    dialog->parPozCen = konPoziom;
    if (const QVariant rate = txtKurs->Value(); !rate.isNull())
        dialog->parKurs = float(rate.toDouble());
    dialog->parWaluta = cmbIndwal->Text();
    placeLineDialog(*dialog);
    dialog->showNormal();
    // The line is typed into the dialog from its first key.
    dialog->raise();
    dialog->activateWindow();
    dialog->cmdNowa_Click();
}

// The dialog stands over the lines, at the editor's right edge, so the header it is written for
// stays in view; within the screen.
void dokFADOK::placeLineDialog(QWidget &dialog) const
{
    const QPoint linesTop = tabPoz->mapToGlobal(QPoint(0, 0));
    // right() is the last pixel inside, hence the + 1: with the editor's right edge at 1199 and a
    // dialog 400 wide, the left edge is 800 and both end at 1199.
    QRect place(QPoint(frameGeometry().right() - dialog.frameGeometry().width() + 1, linesTop.y()),
                dialog.frameGeometry().size());
    if (const QScreen *shown = screen()) {
        const QRect area = shown->availableGeometry();
        // The right and bottom edges are pulled in first and the left and top ones last, so a
        // dialog larger than the screen keeps its title bar and left side in view.
        place.moveBottom(qMin(place.bottom(), area.bottom()));
        place.moveRight(qMin(place.right(), area.right()));
        place.moveTopLeft(QPoint(qMax(place.left(), area.left()), qMax(place.top(), area.top())));
    }
    dialog.move(place.topLeft());
}

void dokFADOK::cmdPozPopraw_Click()
{
    // Tested here as well, because a refusal inside cmdPozNowa_Click would not stop this method
    // from going on with a dialog that is already open.
    if (!kursPodany())
        return;
    // Opens or reuses the dialog and prepares it for a new line; the current line is then written
    // over that. Without a current line the dialog stays ready for a new one.
    cmdPozNowa_Click();
    dokFAPOZ *dialog = lineDialog();
    if (!dialog)
        return;
    if (currentLine(shownSet()))
        WpiszPozycjeOkno(*dialog, shownSet());
    dialog->txtIlosc->setFocus(Qt::OtherFocusReason);
}

void dokFADOK::gridClick(LineSet set)
{
    // Reacts only while the editor is the active window. When the dialog adds or changes a line,
    // the grid's selection moves too, and that must not overwrite what is being typed there.
    if (!isActiveWindow() || !currentLine(set))
        return;
    if (dokFAPOZ *dialog = lineDialog())
        WpiszPozycjeOkno(*dialog, set);
}

void dokFADOK::gridPoz_Click()
{
    gridClick(LineSet::Document);
}

void dokFADOK::gridKor_Click()
{
    gridClick(LineSet::BeforeCorrection);
}

void dokFADOK::WpiszPozycjeOkno(dokFAPOZ &dialog, LineSet set)
{
    const std::optional<std::size_t> index = currentLine(set);
    if (!index)
        return;
    try {
        // Both tabs hold lines in a correction, so the dialog's title names the one the line comes
        // from.
        if (corrected())
            dialog.setWindowTitle(QStringLiteral("Pozycja dokumentu [") + tabPoz->tabText(tabPoz->currentIndex()) +
                                  QLatin1Char(']'));
        // The disabled box of the corrected kind serves here as the sign that limits what may be
        // changed in a correction; lineDialogButtons turns it into the state of three buttons.
        const LineDialogButtons buttons =
            lineDialogButtons(corrected(), !cmbDokKor->isEnabled(), tabPoz->currentIndex() == kBeforeTab);
        dialog.cmdNowa->setEnabled(buttons.newLine);
        dialog.cmdWpiszPro->setEnabled(buttons.product);
        dialog.cmdDodaj->setEnabled(buttons.add);
        dialog.showLine(set, *index, lines(set)[*index]);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszPozycjeOkno"));
    }
}

void dokFADOK::cmdPozUsun_Click()
{
    if (corrected()) {
        // The grid that is not shown is first moved to the row of the visible one, so both lists
        // lose the same line. This has to come before the first removal, which redraws a grid.
        if (tabPoz->currentIndex() == kLinesTab)
            gridKor->setRow(gridPoz->Row());
        else
            gridPoz->setRow(gridKor->Row());
    }
    UsunWiersz(LineSet::Document);
    if (corrected())
        UsunWiersz(LineSet::BeforeCorrection);
    // A deleted line is a change of the document: closing must still ask about it.
    zmiana = true;
    SumujWartosc();
    // Shows the line that now stands at the cursor in an open dialog, which would otherwise still
    // hold the deleted one.
    gridPoz_Click();
}

void dokFADOK::UsunWiersz(LineSet set)
{
    // Without a current line the list stays as it is.
    if (const std::optional<std::size_t> index = currentLine(set)) {
        removeLine(linesOf(set), *index);
        showLines(set);
    }
    if (const std::optional<int> top = topRowShowingLast(int(lines(set).size())))
        gridOf(set).setTopRow(*top);
}

void dokFADOK::SynchronizujSiatki(controls::FlexGrid &target, controls::FlexGrid &source)
{
    target.setTopRow(source.TopRow());
    const int row = source.Row();
    // Takes the row from the other grid but keeps the column of its own; with no current column,
    // -1 is raised to 0.
    target.selectRowRange(row, qMax(0, target.currentColumn()), target.Cols() - 1);
}

void dokFADOK::tabPoz_Click()
{
    const bool beforeTab = tabPoz->tabText(tabPoz->currentIndex()) == kBeforeCorrectionTab;
    // Without an answer the button stays as it was.
    if (const std::optional<bool> editable = lineEditable(beforeTab, !cmbDokKor->isEnabled()))
        cmdPozPopraw->setEnabled(*editable);
    if (beforeTab) {
        SynchronizujSiatki(*gridKor, *gridPoz);
        gridKor_Click();
    } else {
        // Only a correction has a second grid with matching rows; for other documents the cursor
        // of the lines is left where it is.
        if (corrected())
            SynchronizujSiatki(*gridPoz, *gridKor);
        gridPoz_Click();
    }
}

// ---- Buyer ------------------------------------------------------------------------------------------

void dokFADOK::cmdWpiszKon_Click()
{
    skipFailure([&] {
        ui::HourglassGuard hourglass;
        // Opens the list at the buyer the document already has.
        if (masterdata::dajSWKON *picker = masterdata::dajSWKON::open(this))
            picker->KarSetRow(konIndkon);
    });
    // Opening the picker counts as a change, whether or not a contractor is chosen.
    zmiana = true;
}

void dokFADOK::WpiszSWKON(db::Recordset &rst)
{
    ui::HourglassGuard hourglass;
    try {
        const takeover::Buyer buyer = takeover::KontrahentNabywca(rst);
        konIndkon = buyer.indkon;
        konNazkon = buyer.nazkon;
        konAdrkon = buyer.adrkon;
        konIdekon = buyer.idekon;
        konPoziom = buyer.poziom;
        // A register start marked as locked keeps its payment form, days and term against those of
        // the buyer.
        if (!startBlok) {
            cmbIndfpl->setValue(buyer.indfpl);
            // An empty term of the buyer keeps the text in the box, while the days are always
            // overwritten, also by nothing.
            if (!buyer.terPlat.isEmpty())
                cmbTerplat->setCurrentText(buyer.terPlat);
            cmbDni->setCurrentText(buyer.terDni);
            // Called by hand, because a box given the value it already has may send no signal. The
            // payment form comes last: one without a term empties the days and the term just
            // written.
            cmbDni_Change();
            cmbIndfpl_ValueChanged();
        }
        txtNazkon->setPlainText(buyer.text);
        OsobyKontrahenta(konIndkon);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszSWKON"));
        // What was taken before the failure stays, but the document is not marked as changed.
        return;
    }
    zmiana = true;
}

void dokFADOK::OsobyKontrahenta(qint32 indkon)
{
    const std::optional<QStringList> persons = takeover::OsobyKontrahenta(base(), indkon);
    // No list means that the entries offered so far stay; an empty list would clear them.
    if (!persons)
        return;
    // The recipient written on the document stays whatever the list offers.
    const QString recipient = cmbUprawniony->currentText();
    // Clearing the combo also empties its edit text, and adding entries may select the first one,
    // so the recipient is written back at the end.
    cmbUprawniony->clear();
    cmbUprawniony->addItems(*persons);
    cmbUprawniony->setEditText(recipient);
}

// ---- Dates, days and the due date -------------------------------------------------------------------

void dokFADOK::txtDatawyst_LostFocus()
{
    if (windowTitle().contains(QLatin1String("Poprawa")))
        return;
    const QVariant issued = txtDatawyst->Value();
    skipFailure([&] {
        const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
        // Leaves only this step: the delivery date below still follows the issue date in a
        // register that does not number by itself.
        if (!reg.NumAuto)
            return;
        // Without an issue date there is nothing to number by, so the number is emptied instead of
        // keeping one made for another date.
        txtNumer->setText(issued.isNull()
                              ? QString()
                              : registers::NumerNowy(QStringLiteral("fadok"), QStringLiteral("swrsp"),
                                                     QStringLiteral("datawyst"), reg.Indrsp, issued.toDate()));
    });
    if (!issued.isNull())
        txtDatasprz->setValue(issued);
}

DueDate dokFADOK::dueDateShown() const
{
    return {cmbDni->currentText(), cmbTerplat->currentText(), terData};
}

void dokFADOK::applyDueDate(const DueDate &dueDate)
{
    // A text that is already there is not written again: setting the text of a line edit moves its
    // cursor to the end, which would disturb the user's typing.
    if (cmbTerplat->currentText() != dueDate.term)
        cmbTerplat->setCurrentText(dueDate.term);
    if (cmbDni->currentText() != dueDate.days)
        cmbDni->setCurrentText(dueDate.days);
    terData = dueDate.due;
}

void dokFADOK::cmbDni_Change()
{
    // The term text written here is no typing: its own reaction waits.
    if (m_dueDateBusy)
        return;
    m_dueDateBusy = true;
    skipFailure([&] { applyDueDate(TerminZDni(txtDatawyst->Value().toDate(), dueDateShown(), cmbDni->isEnabled())); });
    // Stands outside the wrapped step, so a failure there does not leave the flag set and the
    // boxes without reactions.
    m_dueDateBusy = false;
}

void dokFADOK::cmbTerplat_Change()
{
    if (m_dueDateBusy)
        return;
    // A term from which no days can be told leaves the days and the due date as they are.
    const std::optional<QString> days = DniZTerminu(txtDatawyst->Value().toDate(), cmbTerplat->currentText());
    if (!days)
        return;
    if (cmbDni->currentText() != *days)
        cmbDni->setCurrentText(*days); // its reaction sets the due date
    else
        cmbDni_Change(); // the same days for another term text: the due date still follows the date typed
}

void dokFADOK::cmbTerplat_Click(int index)
{
    skipFailure([&] {
        // Rewrites the text of the first entry, "[data]" at the start, when firstTermItem gives
        // one for the chosen index, issue date and days; otherwise the list stays.
        if (const std::optional<QString> first =
                firstTermItem(index, txtDatawyst->Value().toDate(), cmbDni->currentText()))
            cmbTerplat->setItemText(0, *first);
    });
}

// ---- Exchange rate ------------------------------------------------------------------------------------

void dokFADOK::txtKurs_GotFocus()
{
    // txtKurs_Validate compares the typed rate with this one and puts it back when the new one is
    // refused.
    kursPoprzedni = txtKurs->Value();
}

void dokFADOK::txtKurs_Validate()
{
    // Only euro kinds price their lines by this rate, so for others a change of it needs no
    // reaction.
    if (!isEuroKind(kind()))
        return;
    switch (kursReakcja(txtKurs->Value(), kursPoprzedni)) {
    case RateReaction::Restore:
        txtKurs->setValue(kursPoprzedni);
        break;
    case RateReaction::Reprice:
        PrzeliczKurs();
        break;
    case RateReaction::Nothing:
        break;
    }
}

bool dokFADOK::PrzeliczKurs()
{
    // Nothing to reprice counts as success and leaves the totals alone.
    if (m_lines.empty())
        return true;
    ui::HourglassGuard hourglass;
    const std::optional<VatRates> rates = vatRatesRead(QStringLiteral(":PrzeliczKurs"));
    // Stops before anything is changed; vatRatesRead has already reported why.
    if (!rates)
        return false;
    // An open dialog may hold a line at the old rate, so it is closed before the lines get their
    // new prices.
    if (dokFAPOZ *open = lineDialog())
        open->close();
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    const VatRules rules{grossBasis(reg.PodstawaVAT), vatPerLine(reg.SposobVAT)};
    // The rate is kept in single precision, as the document stores it.
    const Amount rate(num::Currency::fromFloat(float(txtKurs->Value().toDouble())));
    // Works on a copy, so the document is redrawn and marked as changed only when some line really
    // differs. The lines before a correction are not repriced.
    SalesLines repriced = m_lines;
    const int tooLarge = repriceLines(repriced, rate, rules, *rates);
    if (repriced != m_lines) {
        m_lines = std::move(repriced);
        showLines(LineSet::Document);
        zmiana = true;
    }
    // One message covers all lines whose amounts grew too large, however many there are.
    if (tooLarge > 0)
        ui::message(this, kLineTooLarge, ui::Icon::Exclamation);
    SumujWartosc();
    return true;
}

// ---- Taking documents over ----------------------------------------------------------------------------

void dokFADOK::UstawMenuWczytaj()
{
    const shell::ProgramState &state = shell::PrgStan();
    const WczytajMenuState menu =
        wczytajMenu(kind(), {state.MagazynObecny, state.ZamowieniaObecne, state.TransportObecny},
                    [](const QString &picker) { return bool(documentPicker(picker)); });
    setItem(mnuDokFaktura, menu.faktura);
    setItem(mnuDokMagazyn, menu.magazyn);
    setItem(mnuDokZamow, menu.zamowienie);
    setItem(mnuDokZlectran, menu.zlecenie);
    // The plain button does the same as the menu's first entry, so it is enabled along with it.
    cmdWczytaj->setEnabled(menu.faktura.enabled);
}

void dokFADOK::cmdWczytaj_Click()
{
    openDocumentPicker(kPickerFaktura);
}

void dokFADOK::cmdWczytMenu_Click()
{
    // Worked out at each opening, since the kind may have changed meanwhile; exec then blocks
    // until the menu closes.
    UstawMenuWczytaj();
    mnuDokWczytaj->exec(QCursor::pos());
}

void dokFADOK::openDocumentPicker(const QString &name)
{
    // Without a maker for this name the click does nothing.
    const DocumentPickerMaker make = documentPicker(name);
    if (!make)
        return;
    skipFailure([&] {
        framework::PickerWindowBase *picker = framework::PickerWindowBase::open(name, this, make);
        if (!picker)
            return;
        if (name == kPickerFaktura) {
            // The picker's register box is found by its object name, so renaming it there would
            // silently leave the list on its own register.
            if (auto *registerBox = picker->findChild<controls::OrvCombo *>(QStringLiteral("cmbRejestr")))
                registerBox->setValue(shell::PrgStan().SpRejestr.Indrsp);
        } else if (name == kPickerZamowienie) {
            picker->UkryjDotyczy();
            picker->UstawRodzaj(QStringLiteral("O"));
        }
    });
}

// ---- Closing --------------------------------------------------------------------------------------------

void dokFADOK::markUnchanged()
{
    // The lines and program changes are marked in zmiana and the boxes keep marks of their own;
    // changed reads both, so both are cleared together.
    zmiana = false;
    framework::FormDataChangedSet(this, false);
}

bool dokFADOK::changed()
{
    return zmiana || framework::FormDataChanged(this);
}

bool dokFADOK::QueryUnload()
{
    // A document without lines closes without a question, even if its header was filled in.
    if (m_lines.empty() || !changed())
        return true;
    const ui::Answer answer = ui::ask(this,
                                      QStringLiteral("Dokument: ") + cmbDok->Text() + QStringLiteral(" Nr ") +
                                          txtNumer->text() + QStringLiteral(" został zmieniony. Zapisać zmiany?"),
                                      ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::Yes);
    if (answer == ui::Answer::Cancel)
        return false;
    // "No" closes and drops the changes; "Yes" closes only after a successful save, so a refused
    // save keeps the window and its data.
    return answer == ui::Answer::No || ZapiszDokument();
}

void dokFADOK::closeEvent(QCloseEvent *event)
{
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    // The contractor and sales document pickers opened for this editor go with it.
    for (const QString &name : {QStringLiteral("dajSWKON"), kPickerFaktura})
        if (QWidget *picker = shell::findWindow(name))
            if (auto *opened = dynamic_cast<shell::PickerWindow *>(picker); opened && opened->oknoParent == this)
                picker->close();
    QWidget::closeEvent(event);
}

// ---- Dictionaries from the header's combos ---------------------------------------------------------------

void dokFADOK::insertKey(QObject *combo)
{
    const std::pair<QObject *, const char *> dictionaries[] = {
        {cmbIndfpl, "sloSWFPL"}, {cmbDni, "sloSWDNI"}, {cmbIndrch, "sloSWRCH"}, {cmbIndsds, "sloSWSDS"}};
    // The dictionary window belongs to the box the key was pressed in; a box outside this table
    // opens nothing.
    for (const auto &[box, name] : dictionaries)
        if (box == combo)
            framework::SlownikShow(m_dictionary, QString::fromLatin1(name), this);
    // The days box is no data-bound list that the dictionary refreshes: it is filled again here, with
    // no days chosen.
    if (combo == cmbDni)
        skipFailure([&] { framework::ComboPopulate(*cmbDni, kDaysSql, QString()); });
}

// ---- Attachments ------------------------------------------------------------------------------------------

void dokFADOK::ZrodloNowy()
{
    // Only a true result marks the document as changed.
    if (registers::ZrodloWskaz(true, *lstZrodlo))
        zmiana = true;
}

void dokFADOK::ZrodloPlik()
{
    if (registers::ZrodloWskaz(false, *lstZrodlo))
        zmiana = true;
}

void dokFADOK::ZrodloUsun()
{
    QTreeWidgetItem *item = lstZrodlo->currentItem();
    // A selected entry stands in when the tree has no current one.
    if (!item && !lstZrodlo->selectedItems().isEmpty())
        item = lstZrodlo->selectedItems().constFirst();
    // Deleting an item also takes it out of its tree, and deleting null does nothing. Only the
    // entry goes; no file is touched here.
    delete item;
    zmiana = true;
}

void dokFADOK::ZrodloOtworz()
{
    registers::ZrodloOtworz(*lstZrodlo);
}

void dokFADOK::cmdSkanerDodaj_Click()
{
    // The count of attachments already in the list goes into the name, beside the register and the
    // document's number.
    const QString name =
        registers::salesScanName(shell::PrgStan().SpRejestr.Indrsp, txtNumer->text(), lstZrodlo->topLevelItemCount());
    if (registers::ZrodloSkanDodaj(this, name, *lstZrodlo))
        zmiana = true;
}

void dokFADOK::lstZrodlo_MouseDown(Qt::MouseButton button, const QPoint &at)
{
    if (button == Qt::RightButton)
        registers::ZrodloPopup(*lstZrodlo, at);
}

// ---- Saving ---------------------------------------------------------------------------------------

void dokFADOK::ustawZapis()
{
    // Either a register the user may only read or a database opened read-only is enough to switch
    // saving off.
    const bool viewOnly = connection::UprReadOnly(QStringLiteral("swrsp"), shell::PrgStan().SpRejestr.Indrsp) ||
                          connection::BaseReadOnlyOpen();
    const SaveState state = saveState(viewOnly, cashBook(), bool(cashDocumentWriter()), bool(reportPrinter()));
    cmdZapisz->setEnabled(state.save);
    // Each check box appears only where the service that would carry it out is present, so no
    // choice is offered that the save could not follow.
    cbAutoKP->setVisible(state.autoKPShown);
    cbDrukuj->setVisible(state.printShown);
}

// Copies the state of the window for the save without changing anything. What the user does not
// see, such as the buyer's key, the due date and the links to source documents, comes from the
// members.
SalesDocument dokFADOK::dokument() const
{
    SalesDocument d;
    d.caption = windowTitle();
    d.tag = shell::windowTag(this);
    d.popNumer = popNumer;
    d.popZaplacono = popZaplacono;
    d.korIndrsp = korIndrsp;
    d.konIndkon = konIndkon;
    d.konNazkon = konNazkon;
    d.konAdrkon = konAdrkon;
    d.konIdekon = konIdekon;
    d.terData = terData;
    d.zroIndrsp = zroIndrsp;
    d.zroInddok = zroInddok;
    d.zroNumer = zroNumer;
    d.zamIndrzm = zamIndrzm;
    d.zamNumer = zamNumer;
    d.traIndrtr = traIndrtr;
    d.traNumer = traNumer;
    // The result of the last SumujWartosc, so each change of lines has to be followed by it before
    // a save.
    d.totalsValid = sumaPoprawna;
    d.kind = cmbDok->Value();
    d.number = txtNumer->text();
    d.issueDate = txtDatawyst->Value();
    d.deliveryDate = txtDatasprz->Value();
    d.correctedKind = cmbDokKor->Value();
    d.correctedNumber = txtKorNumer->text();
    d.correctedDate = txtKorDatawyst->Value();
    d.paymentForm = cmbIndfpl->Value();
    d.daysText = cmbDni->currentText();
    d.daysEnabled = cmbDni->isEnabled();
    d.termText = cmbTerplat->currentText();
    d.bankAccount = cmbIndrch->Value();
    d.footer = cmbIndsds->Value();
    d.currency = cmbIndwal->Value();
    d.currencyText = cmbIndwal->Text();
    d.rate = txtKurs->Value();
    d.rateText = txtKurs->Text();
    // isHidden again, so that a minimised window still counts its rate as shown.
    d.rateShown = !txtKurs->isHidden();
    d.podstawa = txtPodstawa->text();
    d.wydane = txtWydane->text();
    d.odebral = cmbUprawniony->currentText();
    d.remarks = txtUwagi->toPlainText();
    // The totals are passed as the texts on display, in the order net, VAT, gross, first in złoty
    // and then in the currency.
    d.totals = {txtRazNetto->Text(),    txtRazVAT->Text(),    txtRazBrutto->Text(),
                txtRazNettoWal->Text(), txtRazVATWal->Text(), txtRazBruttoWal->Text()};
    // The lines come from the lists and not from the grids, so columns hidden by the register lose
    // nothing.
    d.lines = lineGridOf(m_lines);
    d.linesBefore = lineGridOf(m_linesBefore);
    d.attachments = registers::attachmentsOf(*lstZrodlo);
    d.autoKP = cbAutoKP->isChecked();
    d.print = cbDrukuj->isChecked();
    return d;
}

void dokFADOK::focusOn(Focus field)
{
    // Indexed by the number of the Focus value, so this order has to follow the enum; entry 0 is
    // null and moves no focus.
    QWidget *const boxes[] = {nullptr, txtDatawyst, txtDatasprz, cmbDni,         cmbTerplat,
                              txtKurs, cmbDokKor,   txtKorNumer, txtKorDatawyst, txtUwagi};
    if (QWidget *box = boxes[int(field)])
        box->setFocus(Qt::OtherFocusReason);
}

void dokFADOK::applySaveResult(const SaveResult &result)
{
    // The save may settle on another number or delivery date than those shown. Equal values are
    // not written again, which spares the boxes their reactions.
    if (txtNumer->text() != result.number)
        txtNumer->setText(result.number);
    if (txtDatasprz->Value() != result.deliveryDate)
        txtDatasprz->setValue(result.deliveryDate);
    // The link to the source document is dropped in the editor as well, or the next attempt to
    // save would bring it back.
    if (result.takenOverCleared) {
        zroIndrsp = 0;
        zroInddok.clear();
        zroNumer.clear();
    }
    if (result.remarks) {
        txtUwagi->setPlainText(*result.remarks);
        // The notes tab, third in build. It is opened before the focus is set, since a box on a
        // hidden page could not show it.
        tabPoz->setCurrentIndex(2);
    }
    focusOn(result.focus);
}

bool dokFADOK::ZapiszDokument()
{
    // Stops before anything is collected when a number box holds text that is no number.
    if (!framework::numbersReadable(this))
        return false;
    SalesDocument document = dokument();
    const SaveResult result = sales::ZapiszDokument(base(), document);
    // Applied before success is tested, so a refused save can also correct boxes and lead the user
    // to the field in question.
    applySaveResult(result);
    if (!result.stored())
        return false;
    // The copy was made before the save, so it takes over the final number and date for the steps
    // after it and for the print.
    document.number = result.number;
    document.deliveryDate = result.deliveryDate;
    if (QWidget *documents = shell::findWindow(QStringLiteral("karFADOK")))
        KarParent = documents;
    PoZapisie(document, result);
    if (document.print && reportPrinter()) {
        // The print dialog outlives the editor, which is closed right after.
        showMinimized();
        // The print gets data built from the copy and the main window as its parent, so neither
        // depends on the editor that is about to close.
        skipFailure([&] { reportPrinter()(DrukujDokument(document, shell::mdiMenu::instance())); });
    }
    // Has to come after the print and the follow-up steps. It empties the lines and clears the
    // change marks, so the close that follows asks nothing.
    NowyDokument();
    return true;
}

void dokFADOK::cmdZapisz_Click()
{
    // After a refused save the window stays open with the document as it was typed.
    if (ZapiszDokument())
        close();
}

} // namespace sales
