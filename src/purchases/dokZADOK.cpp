/*
 * Runs the editor window of one purchase document: it builds the controls, adapts them to the
 * current register, loads a stored document or starts a blank one, and passes checked values to an
 * installed saver. The constructor builds and scales the controls, connects their reactions and
 * then loads the lists and start values. Controls, the rates in m_rates and members such as
 * DokKontrahent hold the document; edits flow through reactions into totals, dates and the VAT
 * month. Unsaved work is known from DokZmieniony and the framework's change marks, and the window
 * title tells a new document from a correction.
 */
#include "purchases/dokZADOK.h"

#include "connection/Connection.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "framework/ComboPopulate.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "masterdata/dajSWKON.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/OrvGrid.h"
#include "platform/controls/Placement.h"
#include "platform/controls/TextFit.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "purchases/EditorStates.h"
#include "purchases/GridKeyboard.h"
#include "purchases/PaymentTerms.h"
#include "purchases/RateGrid.h"
#include "purchases/RateRows.h"
#include "registers/Attachments.h"
#include "registers/DocumentKinds.h"
#include "registers/Numbering.h"
#include "registers/dlgScaner.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using shell::skipFailure;

namespace purchases {

namespace {

// Widths and heights here are design twips, before scaled() stretches them to the font;
// kNotesLength counts characters.
constexpr int kPanelWidth = 1515;
constexpr int kLabelHeight = 195;
constexpr int kNotesLength = 255;
const QString kNone = QStringLiteral("(brak)");

// The one editor that load() hands out. A QPointer turns null by itself when the window is
// destroyed, so a deleted editor is never returned.
QPointer<dokZADOK> &current()
{
    static QPointer<dokZADOK> editor;
    return editor;
}

// Shared by every editor and empty until setSaver is called; ZapiszDokument reports failure while
// it is empty.
dokZADOK::Saver &installedSaver()
{
    static dokZADOK::Saver saver;
    return saver;
}

db::Database &base()
{
    return connection::BaseCurrent();
}

// Read from the program state on each call, so a change of register takes effect at once in all
// the conditions below, while the controls follow only when RejestrChange runs.
const shell::PurchaseRegister &reg()
{
    return shell::PrgStan().ZakRejestr;
}

// The amount a totals box shows as the box's value (Null when empty).
QVariant boxValue(const std::optional<num::Currency> &amount)
{
    return amount ? QVariant(amount->rounded(2, num::Rounding::HalfAwayFromZero).toDouble()) : QVariant();
}

// A blank box and a text that is no number both count as 0 here; ZapiszDokument checks the
// readability of the boxes separately.
num::Currency boxAmount(const controls::OrvNumber *box)
{
    return amountOf(box->text()).value_or(num::Currency());
}

controls::OrvCombo *listBox(const char *name, QWidget *parent, const QString &sql, const QString &slownik,
                            const QString &nullEntry = {})
{
    auto *box = controls::named<controls::OrvCombo>(name, parent);
    box->setSql(sql);
    box->setSlownik(slownik);
    if (!nullEntry.isEmpty())
        box->setNullEntry(nullEntry);
    return box;
}

controls::OrvNumber *amountBox(const char *name, QWidget *parent)
{
    auto *box = controls::named<controls::OrvNumber>(name, parent);
    box->setMask(QStringLiteral("#,##0.00"));
    box->setAlignment(Qt::AlignRight);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    return controls::named(new QCheckBox(text, parent), QString::fromLatin1(name));
}

// Every list assignment raises the list's reaction, also when the value stays.
void assignRaising(controls::OrvCombo *list, const QVariant &value)
{
    // Compared before the assignment, since afterwards both would be equal. The null test makes
    // Null against a value count as a change even if sameKey should match them. An unchanged value
    // gets its signal by hand below, unless the list is blocked.
    const bool same = controls::sameKey(list->Value(), value) && list->Value().isNull() == value.isNull();
    list->setValue(value);
    if (same && !list->BlockClick())
        emit list->ValueChanged();
}

} // namespace

// ---- Making the window ----------------------------------------------------------------------------

dokZADOK::dokZADOK(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dokZADOK"));
    setWindowTitle(QStringLiteral("Dokument zakupu"));
    // Registered before anything is built, so load() and instance() already find this window while
    // it is being set up.
    current() = this;
    // The order matters: fitToFont measures what build() has placed, the reactions need the
    // controls to exist, and Form_Load asks for a new number by the date in txtData, which
    // therefore has to be set before it.
    build();
    fitToFont();
    connectReactions();
    txtData->setToday();
    DokAutor = connection::currentUser().UserId;
    Form_Load();
}

dokZADOK::~dokZADOK() = default;

dokZADOK *dokZADOK::load()
{
    // The constructor itself stores the window in current(), so a second call returns the open
    // editor instead of making another.
    if (!current()) {
        auto *editor = new dokZADOK(QApplication::activeWindow());
        editor->setAttribute(Qt::WA_DeleteOnClose);
    }
    return current();
}

dokZADOK *dokZADOK::instance()
{
    return current();
}

void dokZADOK::setSaver(Saver saver)
{
    installedSaver() = std::move(saver);
}

QLabel *dokZADOK::addLabel(const QString &text, QWidget *box)
{
    // The label is named after its box with the three-letter prefix replaced: "txtNumer" gives
    // "labNumer". The m_labels entry is what later moves, shows and hides the label together with
    // its box.
    QLabel *label = controls::named(controls::labelFor(text, box), QStringLiteral("lab") + box->objectName().mid(3));
    m_labels.insert(box, label);
    return label;
}

void dokZADOK::placeAt(QWidget *box, int left, int top, int width, int height)
{
    // The unscaled rectangle is remembered under the widget, replacing an earlier one, so that
    // fitToFont can place everything again once the scale is known.
    m_places.insert(box, QRect(left, top, width, height));
    controls::placeTwips(box, scaled(m_places.value(box)));
}

QRect dokZADOK::scaled(const QRect &twips) const
{
    // The edges are rounded, not the sizes, so that boxes sharing an edge in the design still
    // share it when stretched. At a scale of 1.25, left 330 and width 195 give edges 413 and 656
    // and a width of 243; rounding the width alone would give 244 and overlap the neighbour by
    // one.
    const int left = qRound(twips.left() * m_scaleX);
    const int top = qRound(twips.top() * m_scaleY);
    return {left, top, qRound((twips.left() + twips.width()) * m_scaleX) - left,
            qRound((twips.top() + twips.height()) * m_scaleY) - top};
}

void dokZADOK::fitToFont()
{
    // One scale serves the whole window: the largest stretch that a single widget needs, up to
    // this limit. A box designed 100 pixels wide that lacks 20 asks for 1.2. Only the top fields
    // and the right panel are placed by now and so measured; the other blocks take over the same
    // scale in placeBlocks.
    constexpr double kMostStretch = 1.6;
    for (auto place = m_places.cbegin(); place != m_places.cend(); ++place) {
        const QSize designed(controls::twipsToPixels(place.value().width()),
                             controls::twipsToPixels(place.value().height()));
        if (designed.isEmpty())
            continue;
        const QSize lacks = controls::textShortfall(place.key(), designed);
        m_scaleX = qMax(m_scaleX, double(designed.width() + lacks.width()) / designed.width());
        // Boxes of one line set the height; labels and taller controls follow.
        if (qobject_cast<QLineEdit *>(place.key()) || qobject_cast<QComboBox *>(place.key()))
            m_scaleY = qMax(m_scaleY, double(place.key()->sizeHint().height()) / designed.height());
    }
    m_scaleX = qMin(m_scaleX, kMostStretch);
    m_scaleY = qMin(m_scaleY, kMostStretch);
    // Calls placeTwips directly because placeAt would write into m_places while it is being
    // iterated.
    for (auto place = m_places.cbegin(); place != m_places.cend(); ++place)
        controls::placeTwips(place.key(), scaled(place.value()));
}

void dokZADOK::placeField(QWidget *box, int left, int labelTop, int fieldTop, int width, int height)
{
    // A box without an entry in m_labels is placed alone, so addLabel has to come before this call
    // for the label to move along.
    if (QLabel *label = m_labels.value(box))
        placeAt(label, left, labelTop, width, kLabelHeight);
    placeAt(box, left, fieldTop, width, height);
}

void dokZADOK::build()
{
    buildTop();
    buildPayment();
    buildGrid();
    buildTotals();
    buildNotes();
    buildMarkers();
    buildPanel();
    // What the user types into the plain boxes is a change as much as a rate is; the data-bound
    // boxes keep such a mark of their own. The notice and "&Auto KW" say what the save does, not
    // what the document holds.
    for (QWidget *box :
         std::initializer_list<QWidget *>{txtNumer, cmbDni, cbWymwyj, cbKsiega, cbRejVAT, cbZatwMer, cbZatwZap})
        framework::trackDataChanged(box);
}

void dokZADOK::buildTop()
{
    txtNumer = controls::named<QLineEdit>("txtNumer", this);
    txtNumer->setMaxLength(20);
    addLabel(QStringLiteral("Lp. rejestru"), txtNumer);
    placeField(txtNumer, 240, 120, 330, 1800);
    txtData = controls::named<controls::OrvDate>("txtData", this);
    addLabel(QStringLiteral("&Data rejestracji"), txtData);
    placeField(txtData, 2160, 120, 330, 1300);
    txtDotyczy = controls::named<QComboBox>("txtDotyczy", this);
    txtDotyczy->setEditable(true);
    txtDotyczy->setInsertPolicy(QComboBox::NoInsert);
    txtDotyczy->lineEdit()->setMaxLength(kNotesLength);
    framework::trackDataChanged(txtDotyczy);
    addLabel(QStringLiteral("D&otyczy"), txtDotyczy);
    placeField(txtDotyczy, 3580, 120, 330, 4415);

    cmbInddok = controls::named<controls::OrvCombo>("cmbInddok", this);
    addLabel(QStringLiteral("Nazwa doku&mentu"), cmbInddok);
    placeField(cmbInddok, 240, 750, 960, 2400);
    txtNumdok = controls::named<QLineEdit>("txtNumdok", this);
    txtNumdok->setMaxLength(30);
    framework::trackDataChanged(txtNumdok);
    addLabel(QStringLiteral("&Numer dokumentu"), txtNumdok);
    placeField(txtNumdok, 2760, 750, 960, 2100);
    txtDatawyst = controls::named<controls::OrvDate>("txtDatawyst", this);
    addLabel(QStringLiteral("Data wystaw."), txtDatawyst);
    placeField(txtDatawyst, 4980, 750, 960, 1300);
    txtDatasprz = controls::named<controls::OrvDate>("txtDatasprz", this);
    addLabel(QStringLiteral("Data sprzedaży"), txtDatasprz);
    placeField(txtDatasprz, 6400, 750, 960, 1595);

    txtNazkon = controls::named<QPlainTextEdit>("txtNazkon", this);
    txtNazkon->setReadOnly(true);
    txtNazkon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The supplier box is read-only and filled by the program, so it takes the tooltip colours to
    // stand apart from the boxes one can type into.
    QPalette tip = txtNazkon->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    txtNazkon->setPalette(tip);
    addLabel(QStringLiteral("&Sprzedawca (kontrahent)"), txtNazkon);
    controls::describeScrollBars(txtNazkon, QStringLiteral("Sprzedawca (kontrahent)"));
    placeField(txtNazkon, 240, 1380, 1590, 7305, 600);
    cmdWpiszKon = controls::named<QToolButton>("cmdWpiszKon", this);
    cmdWpiszKon->setText(QStringLiteral("..."));
    cmdWpiszKon->setToolTip(QStringLiteral("Wpisz kontrahenta"));
    controls::describe(cmdWpiszKon, QStringLiteral("Wpisz kontrahenta"));
    placeAt(cmdWpiszKon, 7590, 1590, 405, 405);
}

void dokZADOK::buildPayment()
{
    cmbIndfpl = listBox("cmbIndfpl", this, QStringLiteral("SELECT Indfpl, Nazwa FROM swfpl ORDER BY Nazwa"),
                        QStringLiteral("SWFPL"));
    addLabel(QStringLiteral("Sposó&b zapłaty"), cmbIndfpl);
    cmbDni = controls::named<QComboBox>("cmbDni", this);
    cmbDni->setEditable(true);
    // The days of a payment term: a number box of the column's range.
    framework::numberCombo(cmbDni, framework::fieldBounds(db::FieldType::Integer));
    cmbDni->setInsertPolicy(QComboBox::NoInsert);
    addLabel(QStringLiteral("Dn&i"), cmbDni);
    txtTerplat = controls::named<controls::OrvDate>("txtTerplat", this);
    addLabel(QStringLiteral("&Termin płatności"), txtTerplat);
}

void dokZADOK::buildGrid()
{
    gridPoz = controls::named<controls::OrvGrid>("gridPoz", this);
    gridPoz->verticalHeader()->hide();
    // A rate's row is as tall as the box a cell is typed in, not the toolkit's taller default: seven
    // rates of that outgrow a screen at a desktop scale above 100 %.
    QLineEdit cell;
    cell.setFrame(false);
    cell.setFont(gridPoz->font());
    gridPoz->verticalHeader()->setDefaultSectionSize(
        std::max(cell.sizeHint().height(), gridPoz->verticalHeader()->minimumSectionSize()));
    gridPoz->setSelectionMode(QAbstractItemView::SingleSelection);
    controls::describe(gridPoz, QStringLiteral("Kwoty według stawek VAT"));
    new TabOutOfGrid(gridPoz);
}

void dokZADOK::buildTotals()
{
    txtRazNetto = amountBox("txtRazNetto", this);
    addLabel(QStringLiteral("Razem Netto"), txtRazNetto);
    txtRazVAT = amountBox("txtRazVAT", this);
    addLabel(QStringLiteral("Kwota VAT"), txtRazVAT);
    txtRazBrutto = amountBox("txtRazBrutto", this);
    addLabel(QStringLiteral("Razem Brutto"), txtRazBrutto);
    cmbIndwal = listBox("cmbIndwal", this, QStringLiteral("SELECT Indwal FROM swwal ORDER BY Indwal"),
                        QStringLiteral("SWWAL"), kNone);
    addLabel(QStringLiteral("Waluta"), cmbIndwal);
    cmbIndkom = listBox("cmbIndkom", this, QStringLiteral("SELECT Indkom, Nazwa FROM swkom ORDER BY Nazwa"),
                        QStringLiteral("SWKOM"), kNone);
    addLabel(QStringLiteral("Przekazano do"), cmbIndkom);
}

void dokZADOK::buildNotes()
{
    tabUwagi = controls::named<QTabWidget>("tabUwagi", this);
    controls::describe(tabUwagi, QStringLiteral("Uwagi i dokumenty dołączone"));
    txtUwagi = controls::named<QPlainTextEdit>("txtUwagi", nullptr);
    controls::describe(txtUwagi, QStringLiteral("Uwagi"));
    controls::describeScrollBars(txtUwagi, QStringLiteral("Uwagi"));
    // QPlainTextEdit has no length limit of its own, so the surplus is cut after each change. Text
    // inserted in the middle of full notes therefore pushes their end out. The signals are blocked
    // because setPlainText would otherwise raise this handler again, and the cursor is moved
    // because setPlainText sends it to the start.
    connect(txtUwagi, &QPlainTextEdit::textChanged, txtUwagi, [box = txtUwagi] {
        const QString text = box->toPlainText();
        if (text.size() > kNotesLength) {
            const QSignalBlocker quiet(box);
            box->setPlainText(text.left(kNotesLength));
            box->moveCursor(QTextCursor::End);
        }
    });
    framework::trackDataChanged(txtUwagi);
    tabUwagi->addTab(txtUwagi, QStringLiteral("&Uwagi"));

    auto *attachments = new QWidget;
    controls::group(attachments, QStringLiteral("Dokumenty dołączone"));
    lstZrodlo = controls::named<QTreeWidget>("lstZrodlo", attachments);
    registers::setUpAttachmentList(*lstZrodlo);
    controls::keepCaptionsWhole(lstZrodlo->header());
    lstZrodlo->setContextMenuPolicy(Qt::CustomContextMenu);
    controls::describe(lstZrodlo, QStringLiteral("Dokumenty dołączone"));
    cmdZrodloDodaj = controls::pushButton(attachments, QStringLiteral("cmdZrodloDodaj"), QStringLiteral("Dodaj..."));
    cmdZrodloDodaj->setToolTip(QStringLiteral("Dołącz plik"));
    cmdSkanerDodaj = controls::pushButton(attachments, QStringLiteral("cmdSkanerDodaj"), QStringLiteral("Skanuj..."));
    cmdSkanerDodaj->setToolTip(QStringLiteral("Skanuj"));
    cmdZrodloPodglad = controls::pushButton(attachments, QStringLiteral("cmdZrodloPodglad"), QStringLiteral("Otwórz"));
    cmdZrodloPodglad->setToolTip(QStringLiteral("Otwórz dołączony plik"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdZrodloDodaj);
    buttons->addWidget(cmdSkanerDodaj);
    buttons->addWidget(cmdZrodloPodglad);
    buttons->addStretch();
    auto *row = new QHBoxLayout(attachments);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lstZrodlo, 1);
    row->addLayout(buttons);
    tabUwagi->addTab(attachments, QStringLiteral("&Dokumenty dołączone"));
}

void dokZADOK::buildMarkers()
{
    cmbIndwks = listBox("cmbIndwks", this,
                        QStringLiteral("SELECT Indwks, Indwks & ' - ' & Nazwa FROM swwks WHERE Indprg = 'JV' "
                                       "ORDER BY Indwks"),
                        QStringLiteral("SWWKS"), kNone);
    addLabel(QStringLiteral("&Wyróżnik księgowy #1"), cmbIndwks);
    cmbIndwks2 = listBox("cmbIndwks2", this,
                         QStringLiteral("SELECT Indwks, Indwks & ' - ' & Nazwa FROM swwks WHERE Indprg = 'J2' "
                                        "ORDER BY Indwks"),
                         QStringLiteral("SWWKS"), kNone);
    addLabel(QStringLiteral("&Wyróżnik księgowy #2"), cmbIndwks2);
}

void dokZADOK::buildPanel()
{
    m_line = controls::named<QFrame>("linPanel", this);
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("&Zapisz"));
    cbWymwyj = checkBox("cbWymwyj", QStringLiteral("Wymaga wyjaśnień"), this);
    cbMail = checkBox("cbMail", QStringLiteral("Powiadom odbiorcę (E-Mail)"), this);
    cbAutoKP = checkBox("cbAutoKP", QStringLiteral("&Auto KW"), this);
    cbAutoKP->setToolTip(QStringLiteral("Automatycznie wystaw dokument KP"));
    cbKsiega = checkBox("cbKsiega", QStringLiteral("&Księga"), this);
    cbRejVAT = checkBox("cbRejVAT", QStringLiteral("&Rej.VAT"), this);
    cmbokoVAT = listBox("cmbokoVAT", this, QString::fromUtf8(shell::PeriodsSql), QStringLiteral("DBOKO"), kNone);
    labOkoVAT = addLabel(QStringLiteral("&Miesiąc VAT"), cmbokoVAT);
    // addLabel would leave the name "labokoVAT", with the lower-case letter of the box's own name.
    labOkoVAT->setObjectName(QStringLiteral("labOkoVAT"));
    // Hidden, yet still in use: the document kind and the stored document set these controls, and
    // RejVATClick keeps the VAT month in step with the tick.
    for (QWidget *hidden : std::initializer_list<QWidget *>{cbKsiega, cbRejVAT, labOkoVAT, cmbokoVAT})
        hidden->hide();

    fraZatwierdzam =
        controls::named(new QGroupBox(QStringLiteral("Zatwierdzam"), this), QStringLiteral("fraZatwierdzam"));
    cbZatwMer = checkBox("cbZatwMer", QStringLiteral("Merytorycznie"), fraZatwierdzam);
    labZatwMer = controls::named(new QLabel(fraZatwierdzam), QStringLiteral("labZatwMer"));
    cbZatwZap = checkBox("cbZatwZap", QStringLiteral("Do zapłaty"), fraZatwierdzam);
    labZatwzap = controls::named(new QLabel(fraZatwierdzam), QStringLiteral("labZatwzap"));
    auto *stamps = new QVBoxLayout(fraZatwierdzam);
    for (QWidget *part : std::initializer_list<QWidget *>{cbZatwMer, labZatwMer, cbZatwZap, labZatwzap})
        stamps->addWidget(part);
    stamps->addStretch();
    // Placed at the default layout so that fitToFont has the panel's captions to measure;
    // placeBlocks moves the panel again once the register's layout is known.
    placePanel(EditorLayout());
}

void dokZADOK::placePanel(const EditorLayout &at)
{
    placeAt(cmdZamknij, at.panelLeft, 330, kPanelWidth, 375);
    placeAt(cmdZapisz, at.panelLeft, 780, kPanelWidth, 375);
    placeAt(cbWymwyj, at.panelLeft, 1350, kPanelWidth, 255);
    placeAt(cbMail, at.panelLeft, 1680, kPanelWidth, 255);
    placeAt(cbAutoKP, at.panelLeft, 2010, kPanelWidth, 255);
    placeAt(cbKsiega, at.panelLeft, 2340, kPanelWidth, 255);
    placeAt(cbRejVAT, at.panelLeft, 2670, kPanelWidth, 255);
    placeField(cmbokoVAT, at.panelLeft, 3000, 3210, kPanelWidth);
    placeAt(fraZatwierdzam, at.panelLeft, at.approvalTop, kPanelWidth + 120, 1500);
    // The frame holds two ticks and two stamp labels, which can need more height than the design
    // gives, so it grows to its size hint but never shrinks below the placed size.
    fraZatwierdzam->resize(fraZatwierdzam->size().expandedTo(fraZatwierdzam->sizeHint()));
    placeAt(m_line, at.lineLeft, 0, 30, at.windowHeight);
}

void dokZADOK::connectReactions()
{
    // Return and the keypad's Enter are different keys to Qt, so each gets its own shortcut.
    // Auto-repeat is off so that a held key does not save again and again.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *save = new QShortcut(keys, this);
        save->setAutoRepeat(false);
        connect(save, &QShortcut::activated, this, &dokZADOK::keyboardSave);
    }
    connect(cmdZapisz, &QPushButton::clicked, this, &dokZADOK::cmdZapisz_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &dokZADOK::cmdZamknij_Click);
    connect(cmdWpiszKon, &QToolButton::clicked, this, &dokZADOK::cmdWpiszKon_Click);
    connect(cmbInddok, &controls::OrvCombo::ValueChanged, this,
            [this] { DokumentRodzajOdczyt(cmbInddok->Value().toString()); });
    connect(txtDatawyst, &controls::OrvDate::ValueChanged, this, &dokZADOK::DatawystChange);
    connect(txtDatasprz, &controls::OrvDate::ValueChanged, this, &dokZADOK::DatasprzChange);
    connect(cmbIndfpl, &controls::OrvCombo::ValueChanged, this, &dokZADOK::IndfplChange);
    // The days and the due date write each other: DniChange sets the date, and TerplatChange sets
    // the days only when they differ, which is what ends the round.
    connect(cmbDni, &QComboBox::editTextChanged, this, &dokZADOK::DniChange);
    connect(txtTerplat, &controls::OrvDate::ValueChanged, this, &dokZADOK::TerplatChange);
    connect(txtRazNetto, &controls::OrvNumber::ValueChanged, this, &dokZADOK::RazemChange);
    connect(txtRazVAT, &controls::OrvNumber::ValueChanged, this, &dokZADOK::RazemChange);
    connect(cbRejVAT, &QCheckBox::toggled, this, &dokZADOK::RejVATClick);
    connect(cmbIndkom, &controls::OrvCombo::ValueChanged, this, &dokZADOK::KomorkaZmiana);
    // The addresses are read again each time the department list is asked for, and the mail box is
    // then set by the fresh ones.
    connect(cmbIndkom, &controls::OrvCombo::ListRequest, this, [this] {
        if (!cbMail->isHidden()) {
            KomorkiEmailOdczyt();
            KomorkaZmiana();
        }
    });
    connect(gridPoz, &controls::OrvGrid::CellChange, this, &dokZADOK::gridCellChange);
    // Told once the cell's editor is closed, not in the middle of closing it.
    connect(gridPoz, &controls::OrvGrid::CellRefused, this, &dokZADOK::gridCellRefused, Qt::QueuedConnection);
    connect(cbZatwMer, &QCheckBox::toggled, this, [this] { ZatwClick(cbZatwMer, labZatwMer); });
    connect(cbZatwZap, &QCheckBox::toggled, this, [this] { ZatwClick(cbZatwZap, labZatwzap); });
    connect(lstZrodlo, &QTreeWidget::customContextMenuRequested, this, &dokZADOK::showAttachmentMenu);
    connect(lstZrodlo, &QTreeWidget::itemDoubleClicked, this, &dokZADOK::cmdZrodloPodglad_Click);
    connect(cmdZrodloPodglad, &QPushButton::clicked, this, &dokZADOK::cmdZrodloPodglad_Click);
    connect(cmdZrodloDodaj, &QPushButton::clicked, this, &dokZADOK::ZrodloNowy);
    connect(cmdSkanerDodaj, &QPushButton::clicked, this, &dokZADOK::cmdSkanerDodaj_Click);
    // An editable combo box keeps the keyboard focus in its line edit, so cmbDni is watched
    // together with that line edit. What the events are used for is decided in eventFilter.
    for (QObject *watched : std::initializer_list<QObject *>{txtData, cmbIndfpl, cmbDni, cmbDni->lineEdit(), cmbIndwks,
                                                             txtTerplat, gridPoz})
        watched->installEventFilter(this);
}

// ---- Load, layout, number, start values -----------------------------------------------------------

void dokZADOK::Form_Load()
{
    // Runs when the window is made and again from BaseChange, so each step has to bear being
    // repeated on controls that are already filled.
    try {
        cmdZapisz->setEnabled(!connection::UprReadOnly(QStringLiteral("swrza"), reg().Indrza));
        for (controls::OrvCombo *list : {cmbIndfpl, cmbokoVAT, cmbIndwks, cmbIndwks2, cmbIndkom, cmbIndwal}) {
            list->setDatabase(base());
            // The reactions of these two lists stay silent while they are read: a refreshed
            // department list must not touch the mail box before UstawRejestr has loaded the
            // addresses.
            const bool quiet = list == cmbokoVAT || list == cmbIndkom;
            list->setBlockClick(quiet);
            list->Refresh();
            list->setBlockClick(false);
        }
        framework::ComboPopulate(*cmbDni, QStringLiteral("SELECT inddni FROM swdni ORDER BY inddni"), QString());
        // Automatic cash documents are offered only when the register names a cash register and
        // the program state reports cash as present; IndfplChange tests the same pair before it
        // changes the tick.
        cbAutoKP->setVisible(reg().KasaIndrka > 0 && shell::PrgStan().KasaObecna);
        UstawRejestr();
        // Filling the lists and start values can set change marks, and an untouched new document
        // must close without a question.
        markUnchanged();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
}

void dokZADOK::UstawRejestr()
{
    // Each step is guarded on its own, so one that fails does not keep the later ones from
    // running. The title comes first because UstawNumer and KomorkaZmiana read from it whether the
    // document is new.
    skipFailure([&] { setWindowTitle(captionFor(reg().rodzaj, false)); });
    skipFailure([&] {
        labelOf(txtRazNetto)->setText(totalsLabel(QStringLiteral("Razem Netto"), reg().Indwal));
        labelOf(txtRazVAT)->setText(totalsLabel(QStringLiteral("Kwota VAT"), reg().Indwal));
        labelOf(txtRazBrutto)->setText(totalsLabel(QStringLiteral("Razem Brutto"), reg().Indwal));
    });
    skipFailure([&] {
        // Blocked so that filling the list does not read the marks of a kind nobody has chosen;
        // the start kind is assigned later with its reaction.
        cmbInddok->setBlockClick(true);
        registers::DokumentyZakComboWypelnij(reg().Dokumenty, cmbInddok, QString(), false);
        cmbInddok->setBlockClick(false);
    });
    skipFailure([&] {
        cbMail->show();
        KomorkiEmailOdczyt();
        KomorkaZmiana();
    });
    // The default layout is applied first, so a usable window remains if working out the
    // register's own layout fails.
    skipFailure([&] { PolozenieDomyslne(); });
    skipFailure([&] { showCurrency(); });
    skipFailure([&] {
        m_layout = layoutFor({reg().rodzaj, reg().termin, reg().StawkiVAT, reg().wyroznik, reg().wyroznik2});
        applyLayout();
    });
    skipFailure([&] { repaint(); });
    UstawNumer();
    // A failure abandons the start values only; the editor stays usable.
    shell::skipFailure([&] { OdczytStartRejestru(); });
}

void dokZADOK::PolozenieDomyslne()
{
    // The totals start locked; applyLayout then opens the ones that the layout lets the user type
    // into.
    for (controls::OrvNumber *total : {txtRazNetto, txtRazVAT, txtRazBrutto})
        framework::ControlEnable(total, false);
    m_layout = EditorLayout();
    applyLayout();
}

void dokZADOK::showWithLabel(QWidget *box, bool shown)
{
    box->setVisible(shown);
    if (QLabel *label = m_labels.value(box))
        label->setVisible(shown);
}

void dokZADOK::applyLayout()
{
    // The adjustments go into a copy. m_layout keeps the register's design, so calling this again
    // after the rates change starts from the design and does not add growth to growth.
    m_shown = m_layout;
    // Every rate in view; a window then too tall for its screen takes the height from the notes.
    if (m_shown.grid) {
        growGrid(m_shown, ratesGridLack());
        // The last argument is the least height the notes may keep: the tab widget's minimum in
        // pixels, turned into design twips by dividing by the vertical scale and rounded up.
        shrinkNotes(m_shown, beyondScreen(m_shown),
                    int(std::ceil(tabUwagi->minimumSizeHint().height() * double(controls::TwipsPerPixel) / m_scaleY)));
    }
    const EditorLayout &at = m_shown;
    showWithLabel(txtDatasprz, at.saleDate);
    showWithLabel(txtRazNetto, at.netTotal);
    showWithLabel(txtRazVAT, at.netTotal);
    framework::ControlEnable(txtRazNetto, at.netTyped);
    framework::ControlEnable(txtRazVAT, at.vatTyped);
    framework::ControlEnable(txtRazBrutto, at.grossTyped);
    for (QWidget *payment : std::initializer_list<QWidget *>{cmbIndfpl, cmbDni, txtTerplat})
        showWithLabel(payment, at.payment);
    gridPoz->setVisible(at.grid);
    showWithLabel(cmbIndwks, at.marker1);
    showWithLabel(cmbIndwks2, at.marker2);

    fraZatwierdzam->setVisible(reg().Zatwierdzanie);
    placeBlocks(at);
    // The opening size is the least; a window the user made larger keeps what it gained.
    const QSize grown = m_grown;
    // An empty m_opening makes resizeEvent return at once. Without this, fixing the size below
    // would count as a change by the user and overwrite m_grown.
    m_opening = QSize(); // what the window gained is kept while the opening size is measured
    controls::setFixedSizeTwips(this, qRound(at.windowWidth * m_scaleX), qRound(at.windowHeight * m_scaleY));
    m_opening = size();
    // Lifts the upper limit again so that the user can enlarge the window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(m_opening + grown);
    // Placed directly as well, because resizing a window to the size it already has, or while it
    // is hidden, brings no immediate resize event.
    placeBlocks(stretched());
}

void dokZADOK::placeBlocks(const EditorLayout &at)
{
    // Only the blocks whose position depends on the layout are placed here; the fields at the top
    // stay where buildTop put them.
    placeField(cmbIndfpl, 240, at.paymentLabelsTop, at.paymentFieldsTop, 2400);
    placeField(cmbDni, 2760, at.paymentLabelsTop, at.paymentFieldsTop, 900);
    placeField(txtTerplat, 3780, at.paymentLabelsTop, at.paymentFieldsTop, 1300);
    placeAt(gridPoz, 240, at.gridTop, at.gridWidth, at.gridHeight);
    placeField(txtRazNetto, 240, at.totalsLabelsTop, at.totalsFieldsTop, 1400);
    placeField(txtRazVAT, 1760, at.totalsLabelsTop, at.totalsFieldsTop, 1400);
    placeField(txtRazBrutto, 3280, at.totalsLabelsTop, at.totalsFieldsTop, 1310);
    placeField(cmbIndwal, at.currencyLeft, at.totalsLabelsTop, at.totalsFieldsTop, at.currencyWidth);
    placeField(cmbIndkom, at.departmentLeft, at.totalsLabelsTop, at.totalsFieldsTop, at.departmentWidth);
    placeAt(tabUwagi, 240, at.notesTop, at.notesWidth, at.notesHeight);
    placeField(cmbIndwks, at.marker1Left, at.markerLabelsTop, at.markerListsTop, at.marker1Width);
    placeField(cmbIndwks2, at.marker2Left, at.markerLabelsTop, at.markerListsTop, at.marker2Width);
    placePanel(at);
}

EditorLayout dokZADOK::stretched() const
{
    EditorLayout at = m_shown;
    // Clamped at zero, so a window below the opening size is laid out as if it had that size. The
    // gain in pixels is divided by the scale because scaled() multiplies it back: at 1.25, a gain
    // of 100 pixels becomes 80 pixels' worth of design twips and ends as 100 pixels again.
    const QSize extra = (size() - m_opening).expandedTo(QSize(0, 0));
    stretch(at, int(extra.width() * controls::TwipsPerPixel / m_scaleX),
            int(extra.height() * controls::TwipsPerPixel / m_scaleY));
    return at;
}

void dokZADOK::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Until applyLayout has measured the opening size there is nothing to compare with, so these
    // early events move nothing.
    if (m_opening.isEmpty())
        return;
    // Remembered so that applyLayout can give the window the same gain on top of a different
    // opening size when the register changes.
    m_grown = (size() - m_opening).expandedTo(QSize(0, 0));
    placeBlocks(stretched());
}

// The twips the rates grid lacks to show every rate of the dictionary without scrolling.
int dokZADOK::ratesGridLack() const
{
    const QHeaderView *header = gridPoz->horizontalHeader();
    // Measured in real pixels: the frame above and below, the header unless hidden, then each
    // row's height.
    int needed = 2 * gridPoz->frameWidth() + (header->isHidden() ? 0 : header->sizeHint().height());
    for (int row = 0; row < gridPoz->rowCount(); ++row)
        needed += gridPoz->rowHeight(row);
    const int designed = controls::twipsToPixels(scaled(QRect(0, m_layout.gridTop, 1, m_layout.gridHeight)).height());
    if (needed <= designed)
        return 0;
    // Converted back to design twips and rounded up, so the last row is not cut. With 260 pixels
    // needed, 200 designed and a scale of 1.25, the 60 missing pixels become 48 pixels' worth of
    // twips.
    return int(std::ceil((needed - designed) * double(controls::TwipsPerPixel) / m_scaleY));
}

int dokZADOK::beyondScreen(const EditorLayout &at) const
{
    // Before the window manager has framed the window, room for a title bar and borders.
    constexpr int kFrameAllowance = 32;
    const QScreen *shownOn = screen();
    if (!shownOn)
        return 0;
    // The window's real frame is used once there is one; until then frame and content are equally
    // high and the allowance stands in for it.
    const int frame = frameGeometry().height() > height() ? frameGeometry().height() - height() : kFrameAllowance;
    const int tall = controls::twipsToPixels(qRound(at.windowHeight * m_scaleY));
    // With a frame of 32, a content height of 1050 and 1040 pixels available on the screen, 42
    // pixels have to go. Zero or less means that the window fits.
    const int beyond = frame + tall - shownOn->availableGeometry().height();
    return beyond <= 0 ? 0 : int(std::ceil(beyond * double(controls::TwipsPerPixel) / m_scaleY));
}

void dokZADOK::showCurrency()
{
    // The register's currency is shown in any case; the list is open to the user only when the
    // register allows a free currency.
    cmbIndwal->setValue(reg().Indwal);
    framework::ControlEnable(cmbIndwal, reg().WalutaDowolna);
}

void dokZADOK::UstawNumer()
{
    // The numbering template is read first because both the number and the right to type it are
    // decided from it.
    skipFailure([&] { registers::NumerSzablonOdczyt(QStringLiteral("swrza"), reg().Indrza, DokNumerSzablon); });
    skipFailure([&] {
        // A correction keeps the number it was stored under, even when the register or the
        // database is set up again.
        if (!newDocument())
            return;
        // With automatic numbering the proposal depends on the registration date in txtData;
        // txtData_LostFocus asks again when that date has been left.
        if (DokNumerSzablon.NumAuto)
            txtNumer->setText(registers::NumerNowy(QStringLiteral("zadok"), QStringLiteral("swrza"),
                                                   QStringLiteral("data"), reg().Indrza, txtData->Value().toDate()));
        else
            txtNumer->clear();
    });
    skipFailure([&] { setNumerEnabled(registers::numberTypedByUser(DokNumerSzablon)); });
}

void dokZADOK::setNumerEnabled(bool enabled)
{
    framework::ControlEnable(txtNumer, enabled);
}

void dokZADOK::OdczytStartRejestru()
{
    // The start values are the register's choice, no change of the document.
    const QScopedValueRollback<bool> unchanged(DokZmieniony);
    // The grid is filled before the start values are read, so its rows are there even when the
    // register has none.
    if (reg().StawkiVAT)
        rebuildGrid();
    const std::optional<RegisterStart> start = readRegisterStart(base(), reg().Indrza);
    if (start) {
        // assignRaising is used because these reactions do more than follow a change: the payment
        // method opens or closes the days and the due date, and the department sets the mail box.
        // They have to run even when the start value is the one already shown.
        assignRaising(cmbInddok, start->StartDok);
        assignRaising(cmbIndfpl, start->Startfpl);
        assignRaising(cmbIndwks, start->Startwks);
        assignRaising(cmbIndkom, start->Startkom);
        if (const std::optional<QVariant> currency = startCurrency(reg().WalutaDowolna, start))
            cmbIndwal->setValue(*currency);
    }
    // The typed subject is kept aside because clear() empties the edit line too. Adding items to
    // an empty combo box selects the first one, hence the index -1 before the text is put back.
    const QString typed = txtDotyczy->currentText();
    txtDotyczy->clear();
    if (start && start->StartDotLinie >= 1)
        txtDotyczy->addItems(subjectSuggestions(base(), reg().Indrza, start->StartDotLinie));
    txtDotyczy->setCurrentIndex(-1);
    txtDotyczy->setEditText(typed);
}

void dokZADOK::rebuildGrid()
{
    const QColor inactive = framework::colourOfNumber(shell::settings().KolorTla);
    gridPoz->ClearGrid();
    const Qt::Alignment right = Qt::AlignRight;
    // A typed amount reads as the computed ones once the cell is left, with the decimals typed.
    const QString typed = QStringLiteral("#,##0.00##");
    const double largest = framework::kLargestAmount;
    // The columns have to be added in the order of the constants in col (Netto 1 to Uwagi 6),
    // since every read and write of a cell goes by those numbers.
    gridPoz->AddColumn(
        {QStringLiteral("NUMBER"), QStringLiteral("Wartość netto"), 1200, right, false, typed, {}, largest});
    gridPoz->AddColumn({QStringLiteral("TEXT"), QStringLiteral("St.VAT"), 600, Qt::AlignHCenter, true,
                        QStringLiteral("#,##0.00"), inactive});
    gridPoz->AddColumn({QStringLiteral("NUMBER"), QStringLiteral("Kwota VAT"), 1000, right, false, typed, {}, largest});
    gridPoz->AddColumn({QStringLiteral("NUMBER"), QStringLiteral("Wartość brutto"), 1200, right, true,
                        QStringLiteral("#,##0.00"), inactive});
    // A width of 0 keeps the rate's percentage out of sight; the arithmetic uses the rate held in
    // m_rates, not this cell.
    gridPoz->AddColumn({QStringLiteral("NUMBER"), QStringLiteral("Wart stawki"), 0, right, true, {}, {}});
    gridPoz->AddColumn({QStringLiteral("TEXT"), QStringLiteral("Uwagi"), 3150, Qt::AlignLeft, false, {}, {}});
    // Without the rates the document has no rows to type into: told, not passed over.
    try {
        m_rates = rateRows(vatRates(base()));
    } catch (...) {
        m_rates.clear();
        shell::ErrorReport(windowTitle() + QStringLiteral(":UstawRejestr"));
    }
    showRates();
    applyLayout(); // room for every rate
}

void dokZADOK::KomorkiEmailOdczyt()
{
    // When no addresses are returned, the ones read before stay in use.
    if (std::optional<QHash<qint32, QString>> emails = departmentEmails(base()))
        KomorkiEmail = std::move(*emails);
}

void dokZADOK::DokumentRodzajOdczyt(const QString &code)
{
    try {
        const std::optional<KindMarks> marks = kindMarks(base(), code);
        if (!marks)
            return;
        cbKsiega->setChecked(marks->Ksiega);
        cbRejVAT->setChecked(marks->RejVAT);
        // Called by hand because setChecked raises no toggled signal when the tick already has
        // that state, and the VAT month still has to be brought in line. When the tick did change,
        // this second run only sets the same values again.
        RejVATClick();
    } catch (...) {
        // The marks stay as they were.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

// ---- Saving, clearing, closing --------------------------------------------------------------------

EditorValues dokZADOK::values() const
{
    // Filled by position, so the order here has to follow the fields of EditorValues exactly.
    return {txtNumer->text(),     txtNumdok->text(),         txtData->Value(),   cmbInddok->Value(),
            txtDatawyst->Value(), txtDotyczy->currentText(), cmbIndfpl->Value(), cmbIndwal->Value()};
}

bool dokZADOK::ZapiszDokument()
{
    // Returns true only when the document was really saved; every caller uses that to decide
    // whether the window may close or be cleared. Unreadable numbers stop the save before the
    // fields are checked.
    if (!framework::numbersReadable(this))
        return false;
    const FieldChecks checked = checkFields(this, values(), reg());
    if (!checked.passed) {
        // checkFields names the control to return to by its object name; an empty or unknown name
        // leaves the focus where it is.
        if (auto *target = findChild<QWidget *>(checked.focus); target && !checked.focus.isEmpty())
            target->setFocus();
        return false;
    }
    // Only a saver that is installed and returns true counts as a save; otherwise the change marks
    // stay, and closing still asks.
    if (!installedSaver() || !installedSaver()(*this, checked))
        return false;
    markUnchanged();
    return true;
}

void dokZADOK::cmdZapisz_Click()
{
    if (!ZapiszDokument())
        return;
    // By now the change marks are cleared, so the close goes through without a question. Otherwise
    // the same window is emptied for the next document.
    if (closesAfterSave(shell::settings().NieZamykajNowy, shell::windowTag(this)))
        cmdZamknij_Click();
    else
        NastepnyDokument();
}

void dokZADOK::keyboardSave()
{
    // An amount still being typed into the grid counts, as it would when the button is pressed.
    if (QWidget *focused = focusWidget(); focused && focused != gridPoz && gridPoz->isAncestorOf(focused))
        gridPoz->setFocus();
    // The gross is taken once more from the texts of the net and VAT boxes, so what stands in them
    // counts. For the kind "R" the gross box keeps its own value.
    if (reg().rodzaj != QLatin1String("R"))
        RazemChange();
    cmdZapisz_Click();
}

void dokZADOK::cmdZamknij_Click()
{
    close();
}

void dokZADOK::reject()
{
    // Escape in a QDialog ends in reject(). Sending it to close() puts it through closeEvent, so
    // it asks about unsaved changes like the button does.
    close();
}

void dokZADOK::closeEvent(QCloseEvent *event)
{
    // m_closing is true while the question of mayClose is on the screen; another attempt to close
    // in that time is ignored instead of asking twice.
    if (m_closing || !mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    afterClose();
}

void dokZADOK::markUnchanged()
{
    // There are two marks and both have to be reset, since changed() reports unsaved work as soon
    // as either is set.
    DokZmieniony = false;
    framework::FormDataChangedSet(this, false);
}

bool dokZADOK::changed()
{
    // DokZmieniony covers what the tracked boxes cannot see: amounts typed into the grid, a newly
    // picked supplier and the attachment list.
    return DokZmieniony || framework::FormDataChanged(this);
}

bool dokZADOK::mayClose()
{
    if (!changed())
        return true;
    m_closing = true;
    const ui::Answer answer = ui::ask(this,
                                      QStringLiteral("Dokument: ") + cmbInddok->Text() + QStringLiteral(" Nr ") +
                                          txtNumer->text() + QStringLiteral(" został zmieniony. Zapisać zmiany?"),
                                      ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::Yes);
    // No closes and drops the changes, Cancel keeps the window, and Yes closes only if the save
    // succeeds, so a refused save leaves the typed document open.
    bool close = answer == ui::Answer::No;
    if (answer == ui::Answer::Yes)
        close = ZapiszDokument();
    m_closing = false;
    return close;
}

void dokZADOK::afterClose()
{
    // A window with WA_DeleteOnClose is deleted later, from the event loop. Until then the
    // QPointer would still be set, and load() would return the window that is closing, so it is
    // cleared here.
    if (current() == this && testAttribute(Qt::WA_DeleteOnClose))
        current() = nullptr;
    if (KarParent) {
        KarParent->activateWindow();
        KarParent->setFocus();
    }
}

void dokZADOK::NastepnyDokument()
{
    // Empties the editor step by step, each step guarded on its own so that a failure does not
    // leave the rest of the previous document behind. The window title is not touched here.
    skipFailure([&] { setNumerEnabled(true); });
    // These members belong to the previous document and have no control that FormClear could
    // empty.
    DokNumerStary.clear();
    DokKontrahent = Contractor();
    DokZaplacono = num::Currency();
    // Read before FormClear empties the box and put back afterwards: the next document starts with
    // the same registration date, and its number is asked for by that date.
    const QVariant date = txtData->Value();
    skipFailure([&] { framework::FormClear(this); });
    skipFailure([&] { txtData->setFocus(); });
    skipFailure([&] { clearGridAmounts(); });
    skipFailure([&] {
        DokAutor = connection::currentUser().UserId;
        lstZrodlo->clear();
    });
    skipFailure([&] {
        txtData->setValue(date);
        txtNumer->setText(registers::NumerNowy(QStringLiteral("zadok"), QStringLiteral("swrza"), QStringLiteral("data"),
                                               reg().Indrza, date.toDate()));
    });
    skipFailure([&] {
        // FormClear has emptied the currency as well. The register's own is shown first, and a
        // start currency replaces it only where the currency is free.
        showCurrency();
        if (!reg().WalutaDowolna)
            return;
        if (const std::optional<QVariant> currency =
                startCurrency(reg().WalutaDowolna, readRegisterStart(base(), reg().Indrza)))
            cmbIndwal->setValue(*currency);
    });
    skipFailure([&] {
        // loadStamp may have locked these for the previous document.
        for (QCheckBox *stamp : {cbZatwMer, cbZatwZap})
            stamp->setEnabled(true);
    });
    skipFailure([&] { framework::FormDataChangedSet(this, false); });
}

void dokZADOK::clearGridAmounts()
{
    // Rows of a rate no longer in the dictionary belong to the document they were loaded with; the
    // notes of a rate stay for the next document.
    m_rates.removeIf([](const RateRow &row) { return !row.rate; });
    for (RateRow &row : m_rates)
        row.net = row.vat = row.gross = std::nullopt;
    showRates();
}

// ---- Loading a stored document --------------------------------------------------------------------

void dokZADOK::PoprawZADOK(db::Recordset &rstDok)
{
    // The editor is emptied first so that nothing of the earlier document shows through. The title
    // changes before loadFields because the department's reaction, raised from there, reads it.
    // The attachments and rates are read by the text in txtNumer, so they have to wait for
    // loadFields. A failure anywhere leaves a blank editor, not half a document.
    try {
        NastepnyDokument();
        setWindowTitle(captionFor(reg().rodzaj, true));
        repaint();
        const StoredPurchase stored = readStoredPurchase(rstDok);
        loadFields(stored);
        registers::ZrodloOdczyt(*lstZrodlo, QStringLiteral("ZADOK"), reg().Indrza, txtNumer->text(), 0);
        if (reg().Zatwierdzanie) {
            loadStamp(stored.ZatwMer, cbZatwMer, labZatwMer);
            loadStamp(stored.ZatwZap, cbZatwZap, labZatwzap);
        }
        repaint();
        if (reg().StawkiVAT)
            WpiszZAPOZ(QStringLiteral("Popraw"), reg().Indrza, txtNumer->text());
        // Opens on the attachments when the notes are empty but files are attached, provided that
        // tab is shown.
        if (txtUwagi->toPlainText().isEmpty() && lstZrodlo->topLevelItemCount() > 0 && tabUwagi->isTabVisible(1))
            tabUwagi->setCurrentIndex(1);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PoprawZADOK"));
        NastepnyDokument();
    }
    // Loading sets the change marks through the reactions; a document just opened counts as
    // unchanged.
    markUnchanged();
}

void dokZADOK::loadFields(const StoredPurchase &d)
{
    txtNumer->setText(d.Numer);
    // Read back from the box, not from the record, so that it equals what the box holds after its
    // limit of 20 characters.
    DokNumerStary = txtNumer->text();
    txtData->setValue(d.Data);
    txtDotyczy->setEditText(d.Dotyczy);
    cbWymwyj->setChecked(d.Wymwyj);
    // Blocked because the reaction would set the marks usual for the kind. The document's own
    // marks are loaded further down.
    cmbInddok->setBlockClick(true);
    cmbInddok->setValue(d.Inddok);
    cmbInddok->setBlockClick(false);
    txtNumdok->setText(d.Numdok);
    // The issue date goes in before the sale date: DatawystChange copies it into the sale date,
    // and the stored sale date then has to replace that copy.
    txtDatawyst->setValue(d.Datawyst);
    txtDatasprz->setValue(d.Datasprz);
    txtRazNetto->setValue(boxValue(d.WartNetto));
    txtRazVAT->setValue(boxValue(d.WartVAT));
    // Set after net and VAT, whose reactions write their sum into this box. The stored gross has
    // the last word.
    txtRazBrutto->setValue(boxValue(d.WartBrutto));
    cmbIndwal->setValue(storedCurrency(d.Indwal));
    if (reg().termin) {
        // The reaction opens or clears the days and the due date and may compute a date from the
        // days. The stored due date follows, and TerplatChange derives the days from it.
        assignRaising(cmbIndfpl, d.Indfpl);
        txtTerplat->setValue(d.TerPlat);
    }
    cbRejVAT->setChecked(d.RejVAT);
    // Takes the VAT month from the issue date if the tick is set; a stored month below replaces
    // it. With a MiesVAT of 0 the derived one stays.
    RejVATClick();
    if (reg().wyroznik) {
        cmbIndwks->setValue(d.Indwks);
        if (d.MiesVAT > 0)
            cmbokoVAT->setValue(vatPeriodKey(d.MiesVAT, d.RokVAT));
    }
    if (reg().wyroznik2)
        cmbIndwks2->setValue(d.Indwks2);
    DokAutor = d.Indoso;
    cbKsiega->setChecked(d.Ksiega);
    DokZaplacono = d.Zaplacono;
    DokKontrahent = d.supplier;
    txtNazkon->setPlainText(DokKontrahent.Nazkon + QLatin1Char('\n') + DokKontrahent.Adrkon);
    assignRaising(cmbIndkom, d.Indkom);
    txtUwagi->setPlainText(d.Uwagi);
}

void dokZADOK::loadStamp(const QString &text, QCheckBox *box, QLabel *stamp)
{
    const StampState state = stampState(text, connection::currentUser().UserAdmin);
    // Ticking raises ZatwClick, which writes a stamp of the current user and time. The stored text
    // therefore has to be set after the tick, or opening a document would seem to approve it anew.
    if (state.ticked)
        box->setChecked(true);
    stamp->setText(text);
    if (state.locked)
        box->setEnabled(false);
}

void dokZADOK::WpiszZAPOZ(const QString &opcja, qint32 par_indrza, const QString &par_numer)
{
    (void)opcja;
    (void)par_indrza; // the current register's amounts are read, whichever key is passed
    try {
        // Only the rows are shown here. The totals boxes keep the amounts stored with the document
        // until the user edits a cell.
        m_rates = rateRows(vatRates(base()), storedAmounts(base(), reg().Indrza, par_numer));
        showRates();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PoprawZADOK"));
        NastepnyDokument();
    }
}

// ---- Reactions ------------------------------------------------------------------------------------

bool dokZADOK::newDocument() const
{
    // The title serves as the editor's state, so a change to the captions' wording changes what
    // counts as new here and as a correction below.
    return windowTitle().contains(QLatin1String("Nowy"));
}

bool dokZADOK::correction() const
{
    return windowTitle().contains(QLatin1String("Poprawa"));
}

void dokZADOK::showRate(int row)
{
    // Grid rows count from 1 and m_rates from 0, so grid row 1 shows m_rates[0].
    const RateRow &shown = m_rates.at(row - 1);
    gridPoz->EnsureRow(row);
    gridPoz->setCellText(row, col::StVAT, shown.code);
    gridPoz->setCellText(row, col::WartStawki, rateCellText(shown.rate));
    gridPoz->setCellText(row, col::Netto, cellText(shown.net));
    gridPoz->setCellText(row, col::KwotaVAT, cellText(shown.vat));
    gridPoz->setCellText(row, col::Brutto, cellText(shown.gross));
    gridPoz->setCellText(row, col::Uwagi, shown.notes);
}

void dokZADOK::showRates()
{
    gridPoz->setRowCount(int(m_rates.size()));
    for (int row = 1; row <= m_rates.size(); ++row)
        showRate(row);
}

void dokZADOK::showRateTotals()
{
    const Totals totals = totalsOf(m_rates);
    txtRazNetto->setValue(boxValue(totals.net));
    txtRazVAT->setValue(boxValue(totals.vat));
    // Written last, since the two boxes above raise RazemChange, which adds amounts already
    // rounded. A net of 0.004 and a VAT of 0.004 show as 0.00 each and would give 0.00, while the
    // unrounded total is 0.008 and shows as 0.01.
    txtRazBrutto->setValue(boxValue(totals.gross));
}

void dokZADOK::gridCellChange(int row, int column)
{
    // Rows outside m_rates have no data behind them, so a change reported there is passed over.
    if (row < 1 || row > m_rates.size())
        return;
    RateRow &edited = m_rates[row - 1];
    const QString typed = gridPoz->CellText(row, column);
    // A number cell holds what its text shows: the grid took only a number within its bounds.
    const std::optional<num::Currency> amount = typed.trimmed().isEmpty() ? std::nullopt : amountOf(typed);
    if (column == col::Netto)
        edited.net = amount;
    else if (column == col::KwotaVAT)
        edited.vat = amount;
    else if (column == col::Uwagi)
        edited.notes = typed;
    // editRow fills in what follows from the edit: a net of 100 in a row at 23 percent gets a VAT
    // of 23.00 and a gross of 123.00. The whole row is then written back and the totals are summed
    // again.
    edited = editRow(edited, column);
    showRate(row);
    showRateTotals();
    DokZmieniony = true;
}

void dokZADOK::gridCellRefused(int row, int column, const QString &text)
{
    // This arrives through the event queue, so the row is checked again before its rate is named.
    // After the message the cursor returns to the refused cell.
    const QString rate = row >= 1 && row <= m_rates.size() ? m_rates.at(row - 1).code : QString();
    const QString name = gridPoz->column(column).head + QStringLiteral(" (St.VAT ") + rate + QLatin1Char(')');
    ui::message(this, framework::numberFaultMessage(name, text, framework::numberFault(text)), ui::Icon::Exclamation);
    gridPoz->setFocus(Qt::OtherFocusReason);
    gridPoz->setEditPosition(row, column);
}

void dokZADOK::RazemChange()
{
    // An empty box counts as 0: a net of 100,00 without a VAT gives a gross of 100,00.
    txtRazBrutto->setValue(boxValue(boxAmount(txtRazNetto) + boxAmount(txtRazVAT)));
}

void dokZADOK::setVatMonthFromIssueDate()
{
    // Without a valid issue date the month already chosen stays.
    const QDate issued = txtDatawyst->Value().toDate();
    if (issued.isValid())
        cmbokoVAT->setValue(vatPeriodKey(issued.month(), issued.year()));
}

void dokZADOK::RejVATClick()
{
    // A document entered in the VAT register needs a month, so the "(brak)" entry is withdrawn and
    // the month is proposed from the issue date. Otherwise the month is emptied and the list
    // locked.
    if (cbRejVAT->isChecked()) {
        cmbokoVAT->setNullEntry(QString());
        framework::ControlEnable(cmbokoVAT, true);
        setVatMonthFromIssueDate();
    } else {
        cmbokoVAT->setNullEntry(kNone);
        cmbokoVAT->setValue(QVariant());
        framework::ControlEnable(cmbokoVAT, false);
    }
}

void dokZADOK::DatasprzChange()
{
    if (cbRejVAT->isChecked())
        setVatMonthFromIssueDate();
}

void dokZADOK::DatawystChange()
{
    const QVariant issued = txtDatawyst->Value();
    // The sale date follows each change of the issue date, and its own reaction then renews the
    // VAT month while the tick is set. isVisibleTo asks whether the layout shows the box, which
    // also works before the window itself is on the screen.
    if (!issued.isNull() && txtDatasprz->isVisibleTo(this))
        txtDatasprz->setValue(issued);
}

void dokZADOK::txtData_LostFocus()
{
    // A stored document keeps its number and dates when its registration date is merely visited or
    // changed.
    if (correction())
        return;
    const QVariant date = txtData->Value();
    if (reg().NumAuto) {
        if (date.isNull())
            txtNumer->clear();
        else
            txtNumer->setText(registers::NumerNowy(QStringLiteral("zadok"), QStringLiteral("swrza"),
                                                   QStringLiteral("data"), reg().Indrza, date.toDate()));
    }
    // Only empty dates are filled, so typed ones survive. Setting the issue date already passes it
    // on to the sale date; the second test covers an issue date that was there before.
    if (txtDatawyst->text().isEmpty())
        txtDatawyst->setValue(date);
    if (txtDatasprz->isVisibleTo(this) && txtDatasprz->text().isEmpty())
        txtDatasprz->setValue(date);
}

void dokZADOK::IndfplChange()
{
    bool settles = false;
    // The answer has two parts: the return value says that the method has no due date, and settles
    // decides on the automatic cash document below.
    const bool noTerm = OdczytBezTerminu(cmbIndfpl->Value().toInt(), settles);
    if (noTerm) {
        // The days are emptied first, because their reaction may still write a due date, which the
        // next line then removes.
        cmbDni->setEditText(QString());
        txtTerplat->setValue(QVariant());
    }
    framework::ControlEnable(cmbDni, !noTerm);
    framework::ControlEnable(txtTerplat, !noTerm);
    if (!noTerm)
        DniChange();
    if (shell::PrgStan().KasaObecna && reg().KasaIndrka > 0) {
        cbAutoKP->setChecked(settles);
        framework::ControlEnable(cbAutoKP, settles);
    }
}

void dokZADOK::DniChange()
{
    // Without an issue date there is nothing to count from, and the due date stays as typed. It
    // also stays when dueDateFor gives no date.
    if (txtDatawyst->text().isEmpty())
        return;
    const QVariant issued = txtDatawyst->Value();
    if (const std::optional<QDate> due =
            dueDateFor(issued.isNull() ? std::nullopt : std::optional<QDate>(issued.toDate()), cmbDni->currentText()))
        txtTerplat->setValue(*due);
}

void dokZADOK::TerplatChange()
{
    if (txtTerplat->text().isEmpty() || txtDatawyst->text().isEmpty())
        return;
    // Days are written only when they differ from those shown. Issued on the 1st and due on the
    // 15th gives 14; DniChange then sets the 15th again, the days already match, and the round
    // ends.
    if (const std::optional<int> days = daysBetween(txtDatawyst->Value().toDate(), txtTerplat->Value().toDate());
        days && *days != daysOf(cmbDni->currentText()))
        cmbDni->setEditText(QString::number(*days));
}

void dokZADOK::KomorkaZmiana()
{
    // mailState decides from the department, the known addresses and whether the title marks the
    // document as new. The tick is left alone when the result carries none.
    const MailState state =
        mailState(cmbIndkom->Value(), KomorkiEmail, windowTitle().endsWith(QLatin1String("[Nowy]")));
    if (state.changed)
        DokZmieniony = true;
    if (state.checked)
        cbMail->setChecked(*state.checked);
    framework::ControlEnable(cbMail, state.enabled);
}

void dokZADOK::ZatwClick(QCheckBox *box, QLabel *stamp)
{
    // The stamp follows the tick: setting it writes the current user and time, removing it erases
    // the text.
    stamp->setText(box->isChecked() ? approvalStamp(connection::currentUser().UserId, QDateTime::currentDateTime())
                                    : QString());
}

void dokZADOK::gridFocusIn()
{
    // PozOdPoczatku is set in eventFilter when the focus leaves the last field before the grid,
    // and it is used up here. Entering from there starts at the first net amount; coming back from
    // elsewhere keeps the cell one was in.
    if (!PozOdPoczatku)
        return;
    PozOdPoczatku = false;
    if (gridPoz->Rows() > 1 && gridPoz->columnCount() > 0)
        gridPoz->setEditPosition(1, col::Netto);
}

void dokZADOK::insertKey(QObject *watched)
{
    QPointer<QWidget> dictionary;
    if (watched == cmbIndfpl) {
        framework::SlownikShow(dictionary, QStringLiteral("sloSWFPL"), this);
    } else if (watched == cmbIndwks) {
        framework::SlownikShow(dictionary, QStringLiteral("sloSWWKS"), this, QStringLiteral("JV"));
    } else {
        // What remains is cmbDni, as eventFilter passes on only these three controls. Its list is
        // a plain combo box, so it is filled again here by the same query as in Form_Load.
        framework::SlownikShow(dictionary, QStringLiteral("sloSWDNI"), this);
        framework::ComboPopulate(*cmbDni, QStringLiteral("SELECT inddni FROM swdni ORDER BY inddni"), QString());
    }
}

bool dokZADOK::eventFilter(QObject *watched, QEvent *event)
{
    // Only Insert without modifiers opens a dictionary, so that Ctrl+Insert and Shift+Insert keep
    // copying and pasting. Returning true stops the key there, while the focus events below go on
    // to their controls.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier &&
        (watched == cmbIndfpl || watched == cmbIndwks || watched == cmbDni || watched == cmbDni->lineEdit())) {
        insertKey(watched == cmbDni->lineEdit() ? cmbDni : watched);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtData)
            txtData_LostFocus();
        else if (watched == cmbIndwks || (watched == txtTerplat && cmbIndwks->isHidden()))
            PozOdPoczatku = true;
    }
    if (event->type() == QEvent::FocusIn && watched == gridPoz)
        gridFocusIn();
    return QDialog::eventFilter(watched, event);
}

// ---- Supplier -------------------------------------------------------------------------------------

void dokZADOK::cmdWpiszKon_Click()
{
    ui::HourglassGuard hourglass;
    masterdata::dajSWKON *picker = nullptr;
    // A failure to open leaves the pointer null and ends the action quietly. The picker is placed
    // on the current supplier; WpiszSWKON takes over a contractor's record.
    skipFailure([&] { picker = masterdata::dajSWKON::open(this); });
    if (!picker)
        return;
    skipFailure([&] { picker->KarSetRow(DokKontrahent.Indkon); });
    skipFailure([&] { picker->showNormal(); });
}

void dokZADOK::WpiszSWKON(db::Recordset &rst)
{
    try {
        // The member is what the document holds, the box only shows it. The box is read-only and
        // not tracked, so the change has to be marked by hand.
        DokKontrahent = contractorOf(rst);
        txtNazkon->setPlainText(contractorBoxText(rst));
        activateWindow();
        DokZmieniony = true;
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszSWKON"));
    }
}

// ---- Attachments ----------------------------------------------------------------------------------

QTreeWidget *dokZADOK::zrodloList()
{
    return lstZrodlo;
}

void dokZADOK::ZrodloNowy()
{
    if (registers::ZrodloWskaz(true, *lstZrodlo))
        DokZmieniony = true;
}

void dokZADOK::ZrodloPlik()
{
    if (registers::ZrodloWskaz(false, *lstZrodlo))
        DokZmieniony = true;
}

void dokZADOK::ZrodloUsun()
{
    // Deleting a tree item also takes it out of its list, and with no current item the delete does
    // nothing. Only the list is changed here; the files are left alone.
    skipFailure([&] { delete lstZrodlo->currentItem(); });
    DokZmieniony = true;
}

void dokZADOK::cmdZrodloPodglad_Click()
{
    registers::ZrodloOtworz(*lstZrodlo);
}

QString dokZADOK::SkanNazwa() const
{
    // The number of files already attached goes into the name along with the register and document
    // numbers.
    return registers::purchaseScanName(reg().Indrza, txtNumer->text(), txtNumdok->text(),
                                       lstZrodlo->topLevelItemCount());
}

void dokZADOK::cmdSkanerDodaj_Click()
{
    // The inner block ends the hourglass before the scanning starts, so it is shown only while the
    // name is worked out.
    QString name;
    {
        ui::HourglassGuard hourglass;
        name = SkanNazwa();
    }
    if (registers::ZrodloSkanDodaj(this, name, *lstZrodlo))
        DokZmieniony = true;
}

void dokZADOK::showAttachmentMenu(const QPoint &position)
{
    registers::ZrodloPopup(*lstZrodlo, position);
}

// ---- Register and database changes ----------------------------------------------------------------

void dokZADOK::BaseChange()
{
    // All lists have to be bound to the new database and read again, so the whole loading is
    // repeated, including the reset of the change marks.
    Form_Load();
}

void dokZADOK::RejestrChange()
{
    // The database is the same, so the bound lists stay as they are, and only what depends on the
    // register is set up again.
    UstawRejestr();
}

} // namespace purchases
