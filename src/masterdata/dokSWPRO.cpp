/*
 * Builds and runs the editing window for one product, moving values between a database row, the
 * boxes and the price calculator. New text in the key box reaches keyChanged, and KarOdczyt then
 * reads the row and fills the boxes through show; a save goes the other way, from typed into
 * saveProduct. Prices live in m_prices: the boxes report edits to it and it writes its results
 * back through a callback. Two guards keep program writes apart from user edits, m_quiet for the
 * price, rate and group boxes and the quiet state of m_key for the key box.
 */
#include "masterdata/dokSWPRO.h"

#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "masterdata/CardBoxes.h"
#include "masterdata/ProductPicture.h"
#include "masterdata/Products.h"
#include "masterdata/Symbols.h"
#include "masterdata/dajSWKLA.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/controls/ToolPictures.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

const QString kCaptionPrefix = QStringLiteral("Dane produktu: ");

db::Database &base()
{
    return connection::BaseCurrent();
}

// A database null and a column absent from the row both come out as an empty string, since a
// missing map entry gives an invalid QVariant, which also counts as null.
QString text(const QVariantMap &row, const char *column)
{
    const QVariant value = row.value(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

// Blank input means no key and gives nullopt, which stays distinct from key 0. Text that is not a
// number gives 0, as toInt does on failure.
std::optional<qint32> keyOf(const QVariant &value)
{
    if (isBlank(value))
        return std::nullopt;
    return value.toInt();
}

// An absent price becomes a null QVariant and not 0, so "no price" and a price of zero stay
// different in the boxes and in the saved row.
QVariant shown(const PriceCalculator::Value &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// The order matters: wirePrices uses the number boxes and combos that build creates, and load ends
// by writing the key box, whose textChanged signal build has connected to keyChanged.
dokSWPRO::dokSWPRO(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dokSWPRO"));
    setWindowTitle(QStringLiteral("Produkt"));
    connection::setFixedDialogFrame(this);
    build();
    wirePrices();
    load();
}

// ---- The window --------------------------------------------------------------------------------

void dokSWPRO::build()
{
    tabSWKON = controls::named<QTabWidget>("tabSWKON", this);
    tabSWKON->addTab(nameTab(), QStringLiteral("&Nazwa"));
    tabSWKON->addTab(pricesTab(), QStringLiteral("&Kalkulacja ceny"));
    tabSWKON->addTab(pictureTab(), QStringLiteral("&Rysunek"));
    tabSWKON->addTab(notesTab(), QStringLiteral("N&otatki"));

    const TabbedFoot foot = layTabbedCard(
        this, tabSWKON, [this] { cmdZapisz_Click(); }, [this] { cmdAnuluj_Click(); });
    cbAktywny = foot.cbAktywny;
    cmdZapisz = foot.buttons.cmdZapisz;
    cmdAnuluj = foot.buttons.cmdAnuluj;
    m_key.box = txtIndpro;
    connect(txtIndpro, &QLineEdit::textChanged, this, &dokSWPRO::keyChanged);
    // These four combos pass their events through eventFilter, where the Insert key opens the
    // matching dictionary. cmbIndgrb has no entry there.
    for (QWidget *combo : {static_cast<QWidget *>(cmbGrupa), static_cast<QWidget *>(cmbJedn),
                           static_cast<QWidget *>(cmbStawka), static_cast<QWidget *>(cmbKlasyf)})
        combo->installEventFilter(this);
    connect(txtSymksp, &controls::OrvClick::ButtonClick, this, &dokSWPRO::txtSymksp_ToolClick);
    connect(cmdRysunek, &QPushButton::clicked, this, &dokSWPRO::cmdRysunek_Click);
    connect(cmdLogoUsun, &QPushButton::clicked, this, &dokSWPRO::cmdLogoUsun_Click);
    connect(cmdPodglad, &QToolButton::clicked, this, &dokSWPRO::cmdPodglad_Click);
}

// Makes a number box and files it under its calculator box in m_numbers. wirePrices uses every
// index below kBoxes, so each Box value needs one priceBox call in the tabs, and a new value needs
// a new box.
controls::OrvNumber *dokSWPRO::priceBox(const char *name, Box box)
{
    controls::OrvNumber *number = numberBox(name);
    number->setMask(kPriceFormat);
    m_numbers[size_t(box)] = number;
    return number;
}

QWidget *dokSWPRO::nameTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    txtIndpro = lineBox("txtIndpro", 0);
    txtIndpro->setReadOnly(true);
    txtSymbol = lineBox("txtSymbol", 24);
    cmbGrupa =
        listBox("cmbGrupa", QStringLiteral("SELECT Indgpr, Nazwa FROM swgpr ORDER BY Nazwa"), QStringLiteral("SWGPR"));
    txtNazwa = notesBox("txtNazwa");
    cmbJedn =
        listBox("cmbJedn", QStringLiteral("SELECT indjed, indjed FROM swjed ORDER BY indjed"), QStringLiteral("SWJED"));
    txtCenaspnet = priceBox("txtCenaspnet", Box::Net);
    cmbStawka = listBox("cmbStawka", QStringLiteral("SELECT indvat, indvat FROM swvat ORDER BY wartosc DESC"),
                        QStringLiteral("SWVAT"));
    txtCenabr = priceBox("txtCenabr", Box::Gross);
    txtNumkat = lineBox("txtNumkat", 20);
    cmbKlasyf = listBox("cmbKlasyf", QStringLiteral("SELECT indksp, indksp FROM swksp ORDER BY indksp"),
                        QStringLiteral("SWKSP"));
    cmbKlasyf->setNullEntry(QStringLiteral("(brak)"));
    txtSymksp = clickBox("txtSymksp", QStringLiteral("Wprowdź ze słownika..."));
    txtSymksp->editor()->setMaxLength(SymbolLength);
    addRow(form, QStringLiteral("Numer"), txtIndpro);
    addRow(form, QStringLiteral("&Symbol"), txtSymbol);
    addRow(form, QStringLiteral("Grupa produktów"), cmbGrupa);
    addRow(form, QStringLiteral("Nazwa"), txtNazwa);
    addRow(form, QStringLiteral("Jedn. miary"), cmbJedn);
    addRow(form, QStringLiteral("Cena sprzed.netto"), txtCenaspnet);
    addRow(form, QStringLiteral("Stawka VAT"), cmbStawka);
    addRow(form, QStringLiteral("Cena sprzed.brutto"), txtCenabr);
    addRow(form, QStringLiteral("Nr katalogowy"), txtNumkat);
    addRow(form, QStringLiteral("Klasyfikacja"), cmbKlasyf);
    addRow(form, QStringLiteral("Symbol klasyfikacji"), txtSymksp);
    return page;
}

QWidget *dokSWPRO::pricesTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    txtCenazak = priceBox("txtCenazak", Box::Purchase);
    txtCenazak->setMaxLength(20);
    txtCenasp = priceBox("txtCenasp", Box::Base);
    txtNarzut = priceBox("txtNarzut", Box::Markup);
    cmbIndgrb =
        listBox("cmbIndgrb", QStringLiteral("SELECT indgrb, nazwa FROM swgrb ORDER BY nazwa"), QStringLiteral("SWGRB"));
    // Having no discount group is a valid choice: the blank value passes through keyOf and reaches
    // groupChosen as nullopt.
    cmbIndgrb->setNullEntry(QStringLiteral("(brak)"));
    // Each cell row takes two grid rows, the caption above its box: row 2 fills grid rows 4 and 5,
    // and discount level 1, placed at 2 + 1 = 3, fills 6 and 7.
    const auto cell = [grid](const QString &caption, QWidget *box, int row, int column) {
        grid->addWidget(labelFor(caption, box), row * 2, column);
        grid->addWidget(box, row * 2 + 1, column);
    };
    cell(QStringLiteral("&Cena zakupu netto"), txtCenazak, 0, 0);
    cell(QStringLiteral("Cena sprzedaży netto"), txtCenasp, 1, 1);
    cell(QStringLiteral("Narzut [%]"), txtNarzut, 1, 2);
    cell(QStringLiteral("Grupa rabatowa"), cmbIndgrb, 2, 0);
    // The tab chain goes on from the group combo through each level's discount, price and markup,
    // so previous has to move along after every link.
    QWidget *previous = cmbIndgrb;
    QWidget::setTabOrder(txtCenazak, txtCenasp);
    QWidget::setTabOrder(txtCenasp, txtNarzut);
    QWidget::setTabOrder(txtNarzut, cmbIndgrb);
    for (int level = 1; level <= 3; ++level) {
        // Level 1 gives txtUpust1, txtCenasp1 and txtNarzut1, each tied to the calculator's box
        // for the same level.
        const QByteArray n = QByteArray::number(level);
        auto *discount = priceBox(QByteArray("txtUpust" + n).constData(), PriceCalculator::discount(level));
        // More than the whole price off is a price below zero: the save names the box.
        discount->setMaximum(100.0);
        auto *price = priceBox(QByteArray("txtCenasp" + n).constData(), PriceCalculator::levelPrice(level));
        auto *markup = priceBox(QByteArray("txtNarzut" + n).constData(), PriceCalculator::levelMarkup(level));
        const QString number = QString::number(level);
        cell(QStringLiteral("Rabat %1 [%]").arg(number), discount, 2 + level, 0);
        cell(QStringLiteral("Cena sprzed. Rabat %1").arg(number), price, 2 + level, 1);
        cell(QStringLiteral("Narzut %1 [%]").arg(number), markup, 2 + level, 2);
        for (QWidget *next :
             {static_cast<QWidget *>(discount), static_cast<QWidget *>(price), static_cast<QWidget *>(markup)}) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
    return page;
}

QWidget *dokSWPRO::pictureTab()
{
    auto *page = new QWidget;
    picRysunek = controls::named(new QLabel(page), QStringLiteral("picRysunek"));
    picRysunek->setFrameShape(QFrame::Box);
    picRysunek->setScaledContents(true);
    picRysunek->setFixedSize(320, 240);
    controls::describe(picRysunek, QStringLiteral("Rysunek produktu"));
    cmdPodglad = controls::named(new QToolButton(page), QStringLiteral("cmdPodglad"));
    cmdPodglad->setIcon(controls::toolPicture(QStyle::SP_FileDialogContentsView, this));
    cmdPodglad->setToolTip(QStringLiteral("Podgląd..."));
    controls::describe(cmdPodglad, QStringLiteral("Podgląd..."));
    cmdRysunek = controls::pushButton(page, QStringLiteral("cmdRysunek"), QStringLiteral("&Wczytaj..."));
    cmdLogoUsun = controls::pushButton(page, QStringLiteral("cmdLogoUsun"), QStringLiteral("&Usuń"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdPodglad);
    buttons->addWidget(cmdRysunek);
    buttons->addWidget(cmdLogoUsun);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(picRysunek);
    layout->addLayout(buttons);
    return page;
}

QWidget *dokSWPRO::notesTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    txtUwagi = notesBox("txtUwagi", 0); // the column's length is the database's to enforce
    controls::describe(txtUwagi, QStringLiteral("Notatki"));
    layout->addWidget(txtUwagi);
    return page;
}

void dokSWPRO::wirePrices()
{
    // Setting a box can raise ValueChanged again. m_quiet makes the handlers below ignore that
    // echo, which would otherwise go back into the calculator as if typed. The former value is
    // restored instead of plain false, so a write made while m_quiet is already set does not end
    // the outer quiet stretch.
    m_prices.written = [this](Box box, PriceCalculator::Value value) {
        const bool was = std::exchange(m_quiet, true);
        m_numbers[size_t(box)]->setValue(shown(value));
        m_quiet = was;
    };
    m_prices.groupDropped = [this] {
        cmbIndgrb->setBlockClick(true);
        cmbIndgrb->setValue(QVariant());
        cmbIndgrb->setBlockClick(false);
    };
    // base() is called at each lookup, so the discounts come from the database that is current
    // then, not from the one open at construction.
    m_prices.groupDiscounts = [](qint32 group) { return OdczytRabat(base(), group); };
    // User input reaches the calculator by two signals: ValueChanged brings the number, KeyUp only
    // tells which box was typed in.
    for (int i = 0; i < PriceCalculator::kBoxes; ++i) {
        const Box box = Box(i);
        controls::OrvNumber *field = m_numbers[size_t(i)];
        connect(field, &controls::OrvNumber::ValueChanged, this, [this, box, field] {
            if (!m_quiet)
                m_prices.write(box, number(field->Value()));
        });
        connect(field, &controls::OrvNumber::KeyUp, this, [this, box] {
            if (!m_quiet)
                m_prices.keyTyped(box);
        });
    }
    // These three are the boxes for which eventFilter tells the calculator when they are entered
    // or left.
    for (QWidget *focused :
         {static_cast<QWidget *>(txtCenaspnet), static_cast<QWidget *>(txtCenabr), static_cast<QWidget *>(txtCenasp)})
        focused->installEventFilter(this);
    connect(cmbStawka, &controls::OrvCombo::ValueChanged, this, [this] {
        if (!m_quiet)
            m_prices.vatChosen(cmbStawka->Value().toString());
    });
    connect(cmbIndgrb, &controls::OrvCombo::ValueChanged, this, [this] {
        if (!m_quiet)
            m_prices.groupChosen(keyOf(cmbIndgrb->Value()));
    });
}

void dokSWPRO::load()
{
    ui::HourglassGuard hourglass;
    m_mayEdit = !connection::UprReadOnly();
    cmdZapisz->setEnabled(m_mayEdit);
    framework::ControlEnable(txtIndpro, false);
    cmdPodglad->setEnabled(false);
    try {
        // Refilling a combo can change its value, and m_quiet keeps that from reaching the
        // calculator as a VAT or group choice. The catch block resets the flag itself, because an
        // exception skips the line that restores it.
        const bool was = std::exchange(m_quiet, true);
        for (controls::OrvCombo *combo : {cmbGrupa, cmbJedn, cmbStawka, cmbKlasyf, cmbIndgrb}) {
            combo->setDatabase(base());
            combo->Refresh();
        }
        m_quiet = was;
    } catch (...) {
        m_quiet = false;
        shell::ErrorReport(windowTitle() + QStringLiteral(":Form_Load"));
    }
    // Changing the text leads through keyChanged to KarOdczyt under the window's tag. It stands
    // after the try block, so it also happens when the lists could not be filled.
    txtIndpro->setText(QStringLiteral("0"));
}

// ---- Values between the boxes and the row ------------------------------------------------------

PriceCalculator::Value dokSWPRO::number(const QVariant &value)
{
    return priceOf(value);
}

// Gathers what saveProduct gets, keyed by column name. The prices are taken from the calculator
// and not from the boxes, and an empty one goes out as null.
QVariantMap dokSWPRO::typed() const
{
    QVariantMap values{
        {QStringLiteral("Symbol"), txtSymbol->text()},      {QStringLiteral("Aktywny"), cbAktywny->isChecked()},
        {QStringLiteral("Indgpr"), cmbGrupa->Value()},      {QStringLiteral("Indjed"), cmbJedn->Value()},
        {QStringLiteral("Indvat"), cmbStawka->Value()},     {QStringLiteral("Indksp"), cmbKlasyf->Value()},
        {QStringLiteral("Indgrb"), cmbIndgrb->Value()},     {QStringLiteral("Symksp"), txtSymksp->Text()},
        {QStringLiteral("Nazwa"), txtNazwa->toPlainText()}, {QStringLiteral("Numkat"), txtNumkat->text()},
        {QStringLiteral("Uwagi"), txtUwagi->toPlainText()}, {QStringLiteral("Rysunek"), m_picturePath},
    };
    // Cenanet is filled from Box::Base, the box txtCenasp on the calculation tab, not from
    // Box::Net. The net box, the markups and the discounts have no entry here, so they are not
    // handed to the save.
    const std::pair<const char *, Box> prices[] = {
        {"Cenazak", Box::Purchase}, {"Cenanet", Box::Base},    {"Cenabr", Box::Gross},
        {"Cenanet1", Box::Level1},  {"Cenanet2", Box::Level2}, {"Cenanet3", Box::Level3},
    };
    for (const auto &[column, box] : prices)
        values.insert(QString::fromLatin1(column), shown(m_prices.value(box)));
    return values;
}

void dokSWPRO::show(const QVariantMap &row)
{
    setWindowTitle(kCaptionPrefix + text(row, "Symbol"));
    // Under m_quiet the stored rate and group are set without vatChosen or groupChosen, which
    // would treat them as fresh choices by the user. The key is written quietly because a loud
    // write would start another KarOdczyt from inside this one.
    const bool was = std::exchange(m_quiet, true);
    m_key.setQuietly(text(row, "Indpro"));
    txtSymbol->setText(text(row, "Symbol"));
    cbAktywny->setChecked(row.value(QStringLiteral("Aktywny")).toBool());
    cmbGrupa->setValue(row.value(QStringLiteral("Indgpr")));
    cmbJedn->setValue(row.value(QStringLiteral("Indjed")));
    cmbStawka->setValue(row.value(QStringLiteral("Indvat")));
    cmbKlasyf->setValue(row.value(QStringLiteral("Indksp")));
    cmbIndgrb->setValue(row.value(QStringLiteral("Indgrb")));
    txtSymksp->setText(text(row, "Symksp"));
    txtNazwa->setPlainText(text(row, "Nazwa"));
    txtNumkat->setText(text(row, "Numkat"));
    m_quiet = was;
    const auto price = [&](const char *column) { return priceOf(row.value(QString::fromLatin1(column))); };
    // The calculator takes all stored prices in one call and shows them through the written
    // callback, which sets m_quiet for itself. The columns pair up with the boxes as in typed; a
    // change to one mapping needs the same change in the other.
    m_prices.read({text(row, "Indvat"),
                   keyOf(row.value(QStringLiteral("Indgrb"))),
                   price("Cenazak"),
                   price("Cenanet"),
                   price("Cenabr"),
                   {price("Cenanet1"), price("Cenanet2"), price("Cenanet3")}});
    txtUwagi->setPlainText(text(row, "Uwagi"));
    setPicturePath(text(row, "Rysunek"));
    // With true, a picture file that cannot be loaded now leaves the stored path in place, so the
    // next save does not erase it from the row.
    WczytajRysunek(true);
}

// The key is taken before FormClear and put back quietly afterwards, so restoring it starts no
// read. The calculator needs its own clear, since m_quiet keeps the emptied boxes from reporting
// to it.
void dokSWPRO::emptyNew()
{
    const QString key = txtIndpro->text();
    const bool was = std::exchange(m_quiet, true);
    framework::FormClear(this);
    m_quiet = was;
    m_prices.clear();
    m_key.setQuietly(key);
    setPicturePath(QString());
    WczytajRysunek(false);
}

void dokSWPRO::keyChanged()
{
    if (!m_key.quiet())
        KarOdczyt(shell::windowTag(this));
}

// QLineEdit sends no textChanged when the text stays the same, so with "0" already in the box
// KarOdczyt has to be called directly. Otherwise the write itself leads there through keyChanged.
void dokSWPRO::showNothing()
{
    if (txtIndpro->text() == QLatin1String("0"))
        KarOdczyt(shell::windowTag(this));
    else
        txtIndpro->setText(QStringLiteral("0"));
}

// The picture path sits in no input box, so a flag of its own records its changes. The const_cast
// is needed because the form helper takes a non-const pointer.
bool dokSWPRO::changed() const
{
    return m_pictureChanged || framework::FormDataChanged(const_cast<dokSWPRO *>(this));
}

void dokSWPRO::clearChanged()
{
    framework::FormDataChangedSet(this, false);
    m_pictureChanged = false;
}

// ---- Reading and saving ------------------------------------------------------------------------

void dokSWPRO::KarOdczyt(const QString &opcja)
{
    ui::HourglassGuard hourglass;
    try {
        if (opcja != QLatin1String("Nowy")) {
            if (!txtIndpro->text().isEmpty())
                if (const std::optional<QVariantMap> row = readProduct(base(), m_key.value()))
                    show(*row);
        } else {
            setWindowTitle(QStringLiteral("Nowy produkt"));
            // A visible window keeps what it shows as the new product's starting values.
            if (!isVisible())
                emptyNew();
            tabSWKON->setCurrentIndex(0);
            // Comes after emptyNew, whose clearing of the form could otherwise undo the tick.
            cbAktywny->setChecked(true);
        }
    } catch (...) {
        // An exception out of show or emptyNew skips the line that restores m_quiet; left at true,
        // it would cut the price boxes off from the calculator.
        m_quiet = false;
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarOdczyt"));
    }
    clearChanged();
}

// Returns true only after a completed save; a refusal, an offered dictionary and an exception all
// give false.
QVariant dokSWPRO::KarZapisz(QString &opcja)
{
    try {
        const bool isNew = opcja == QLatin1String("Nowy");
        // A new product goes to saveProduct with key 0, and the box is set to match without
        // starting a read. The real key, say 57, comes back in result.key and enters the box only
        // once the save has succeeded.
        if (isNew)
            m_key.setQuietly(QStringLiteral("0"));
        ui::HourglassGuard hourglass;
        const SaveResult result =
            saveProduct(base(), typed(), isNew ? 0 : m_key.value(), connection::currentUser().UserId);
        // Some refusals come with a question that offers a dictionary window. The save is not
        // repeated here, so the result is false even when the user agrees, and they have to save
        // again afterwards.
        if (const QString question = dictionaryQuestion(result.refusal); !question.isEmpty()) {
            if (ui::askYesNo(this, question, ui::Answer::Yes))
                openDictionary(this, dictionaryWindow(result.refusal));
            return false;
        }
        if (!result.saved())
            return false;
        clearChanged();
        if (isNew)
            m_key.setQuietly(QString::number(result.key));
        // The window now holds an existing product, so its tag leaves "Nowy" behind. opcja still
        // carries the mode of this save, which is what the opener is told.
        shell::setWindowTag(this, QStringLiteral("Popraw"));
        setWindowTitle(kCaptionPrefix + txtSymbol->text());
        tellOpener(*this, opcja, result.key);
        return true;
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarZapisz"));
        return false;
    }
}

void dokSWPRO::cmdZapisz_Click()
{
    if (!framework::numbersReadable(this))
        return;
    // typed reads its prices from the calculator, so the net box is closed off there before the
    // save, even if the focus never left it.
    m_prices.leaveNet();
    if (!saveInMode(this, *this))
        return;
    // Hiding has to come first: in the "Nowy" mode KarOdczyt empties only a window that is not
    // visible, so showNothing would otherwise leave the old values standing.
    hide();
    showNothing();
}

void dokSWPRO::cmdAnuluj_Click()
{
    // The question comes up only if the user may edit and something has changed. With read-only
    // rights Save is disabled, so there is nothing to ask about.
    if (m_mayEdit && changed() && !mayLeaveChanged(this, *this))
        return;
    hide();
    showNothing();
}

// QDialog calls this for the Escape key, which therefore takes the same way as Cancel, question
// included.
void dokSWPRO::reject()
{
    cmdAnuluj_Click();
}

void dokSWPRO::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own closing, which would cancel through the change question.
    event->accept();
    unloadCard(this);
}

void dokSWPRO::BaseChange()
{
    unloadCard(this);
}

// Focus events are only observed here and still go on to QDialog. Insert on one of the four
// dictionary combos returns true, which keeps the key from the combo itself.
bool dokSWPRO::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        for (const Box box : {Box::Net, Box::Gross, Box::Base})
            if (watched == m_numbers[size_t(box)]) {
                // On leaving, the calculator also learns whether the box holds a readable number:
                // any fault other than None is passed as false.
                if (type == QEvent::FocusIn)
                    m_prices.focusIn(box);
                else
                    m_prices.focusOut(box, m_numbers[size_t(box)]->fault() == controls::NumberFault::None);
            }
    }
    if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        const std::pair<QWidget *, const char *> dictionaries[] = {
            {cmbGrupa, "sloSWGPR"}, {cmbJedn, "sloSWJED"}, {cmbStawka, "sloSWVAT"}, {cmbKlasyf, "sloSWKSP"}};
        for (const auto &[combo, dictionary] : dictionaries)
            if (watched == combo) {
                openDictionary(this, QString::fromLatin1(dictionary));
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The classification symbol -----------------------------------------------------------------

void dokSWPRO::txtSymksp_ToolClick()
{
    dajSWKLA::open(this, cmbKlasyf->Value());
}

// The two values are written in separate steps, so a failure at the classification still lets the
// symbol through. Both boxes are marked as changed by hand, so that changed() notices a choice
// that was not typed.
void dokSWPRO::WpiszSWKLA(db::Recordset &rst)
{
    ui::HourglassGuard hourglass;
    shell::skipFailure([&] {
        cmbKlasyf->setValue(rst.value(QStringLiteral("Indksp")));
        framework::setDataChanged(cmbKlasyf, true);
    });
    shell::skipFailure([&] {
        const QVariant symbol = rst.value(QStringLiteral("Symksp"));
        txtSymksp->setText(symbol.isNull() ? QString() : symbol.toString());
        txtSymksp->setDataChanged(true);
    });
}

// ---- The picture -------------------------------------------------------------------------------

void dokSWPRO::setPicturePath(const QString &path)
{
    m_picturePath = path;
    picRysunek->setToolTip(path);
}

// The old picture and the preview button are reset first, so an empty path or a failed load leaves
// neither behind. Preview is enabled again only once the image has been loaded.
void dokSWPRO::WczytajRysunek(bool keepPathOnFailure)
{
    ui::HourglassGuard hourglass;
    picRysunek->clear();
    cmdPodglad->setEnabled(false);
    if (m_picturePath.isEmpty())
        return;
    if (const std::optional<QImage> image = loadPicture(m_picturePath)) {
        picRysunek->setPixmap(QPixmap::fromImage(*image));
        cmdPodglad->setEnabled(true);
        return;
    }
    ui::message(this, pictureLoadMessage(pictureFile(m_picturePath)), ui::Icon::Information);
    if (!keepPathOnFailure)
        setPicturePath(QString());
}

void dokSWPRO::cmdRysunek_Click()
{
    const std::optional<QString> chosen = choosePicture(this);
    if (!chosen)
        return;
    // The path has to be set before loading, since WczytajRysunek takes it from m_picturePath. A
    // cancelled choice has already returned and keeps the present picture.
    setPicturePath(*chosen);
    m_pictureChanged = true;
    WczytajRysunek(false);
}

// Only the window changes here: the empty path reaches the row with the next save, and the picture
// file is not touched.
void dokSWPRO::cmdLogoUsun_Click()
{
    picRysunek->clear();
    setPicturePath(QString());
    cmdPodglad->setEnabled(false);
    m_pictureChanged = true;
}

void dokSWPRO::cmdPodglad_Click()
{
    openPicture(m_picturePath);
}

} // namespace masterdata
