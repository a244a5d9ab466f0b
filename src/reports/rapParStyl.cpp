/*
 * Runs the report style editor. One RepStyleRec, reached through RepStyleCurrent(), is shared by
 * the whole dialog. A change in a control runs a handler that writes its part of that record at
 * once, redraws the miniature page and clears the "Standard" tick. Values set by code run the same
 * handlers, so code that wants the tick on has to set it last. The constructor builds the
 * controls, the preview and the connections in that order, then loads the record. OK passes the
 * record to RepStyleSave, while Cancel just closes the dialog.
 */
#include "reports/rapParStyl.h"

#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/UserModal.h"
#include "framework/LogoFile.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "reports/ReportStyle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace reports {

namespace {

// The "Standard" box runs its owner's press before its tick changes.
class PressBox : public QCheckBox {
public:
    // The callback runs on a press, before QCheckBox changes its tick on release. It therefore
    // sees the old state, and whatever tick it leaves behind is what the release then flips.
    PressBox(const QString &text, QWidget *parent, std::function<void()> press)
        : QCheckBox(text, parent), m_press(std::move(press))
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_press();
        QCheckBox::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Holding Space down sends repeated presses. Only the first may run the callback, because
        // the box toggles once, on release.
        if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
            m_press();
        QCheckBox::keyPressEvent(event);
    }

private:
    std::function<void()> m_press;
};

// One row of a combo: the key is the value kept in the style record, the text is a UTF-8 literal
// shown to the user.
struct Entry {
    QVariant key;
    const char *text;
};

// The keys are what borderStyle() switches on, so a style added here needs a case there or the
// preview draws no line. They are not consecutive: there is no 2.
const std::vector<Entry> kLineStyles = {{0, "(brak)"}, {1, "Ciągła"}, {3, "Przerywana"}, {4, "Punktowa"}};
// The key is twenty times the thickness in points, so 30 reads "1.5 pkt" and 70 reads "3.5 pkt";
// restyleShapes() divides it by ten for the preview's pixels.
const std::vector<Entry> kThicknesses = {{0, "Włos"},   {10, "0.5 pkt"}, {20, "1.0 pkt"}, {30, "1.5 pkt"},
                                         {40, "2 pkt"}, {50, "2.5 pkt"}, {60, "3.0 pkt"}, {70, "3.5 pkt"}};
// UstawLogo() compares against the literal keys "Lewy" and "Prawy", and the key chosen is stored
// as it is in RapLogoMiejsce, so these texts are data and must not be translated or reworded.
const std::vector<Entry> kLogoPlaces = {{QStringLiteral(""), "(brak)"},
                                        {QStringLiteral("Lewy"), "W lewym rogu"},
                                        {QStringLiteral("Prawy"), "W prawym rogu"}};

// The elements as the list shows them, with the preview labels each reaches.
struct ListedElement {
    // Must be a key elementStyle() knows: ZapiszElement() dereferences its result without a test
    // for each element listed here.
    const char *key;
    const char *caption;
    // Object names given to the labels in buildPreview(). ZapiszElement() uses what
    // previewObject() returns for them directly, so a name without a label would be a null
    // dereference.
    QStringList labels;
};
// Built on first use and constant afterwards, so the pointers listedElement() hands out stay
// valid. The order here is the order of rows in the list.
const std::vector<ListedElement> &listedElements()
{
    static const std::vector<ListedElement> elements = {
        {"RapEleNaglowek", "Nagłówek raportu", {"labFirmaNazwa", "labFirmaAdres", "labFirmaTelefon"}},
        {"RapEleIdentRap", "Identyfikator raportu", {"labIdent"}},
        {"RapEleTytulRap", "Tytuł raportu", {"labTytul"}},
        {"RapElePodtytul", "Podtytuł raportu", {"labPodtytul"}},
        {"RapEleFiltrRap", "Filtr - warunek", {"labFiltr"}},
        {"RapEleNagKolum", "Nagłowki kolumn", {"labTytul1", "labTytul2", "labTytul3"}},
        {"RapElePoleText", "Pola tekstowe tabeli", {"labText1", "labText2", "labText3"}},
        {"RapElePoleNume", "Pola liczbowe tabeli", {"labLiczba1", "labLiczba2", "labLiczba3"}},
        {"RapElePoleData", "Pola daty tabeli", {"labData1", "labData2", "labData3"}},
        {"RapElePoleSuma", "Pola sum", {"labSuma"}},
        {"RapElePoleUwag", "Pola uwag", {"labUwaga"}},
        {"RapElePoleOpis", "Opisy pól", {"labOpis"}},
        {"RapElePoleInne", "Pola, teksty inne", {"labInne"}},
    };
    return elements;
}

// Gives nullptr for a key that is not listed; ZapiszElement() then writes no style.
const ListedElement *listedElement(const QString &key)
{
    for (const ListedElement &element : listedElements())
        if (key == QLatin1String(element.key))
            return &element;
    return nullptr;
}

void fill(controls::OrvCombo *combo, const std::vector<Entry> &entries)
{
    for (const Entry &entry : entries)
        combo->AddEntry(entry.key, QString::fromUtf8(entry.text));
}

// The Windows colour a chooser holds; value 1 is "no colour chosen".
qint32 chosen(const controls::OrvColor *chooser)
{
    return reporting::fromColor(chooser->Value());
}
// The four non-text choosers store the window-frame colour for "no colour chosen".
qint32 frameChosen(const controls::OrvColor *chooser)
{
    const qint32 color = chosen(chooser);
    return color == kKeepColor ? kWindowFrameColor : color;
}
void showColor(controls::OrvColor *chooser, qint32 color)
{
    chooser->setValue(reporting::toColor(color == kWindowFrameColor ? kKeepColor : color));
}
// How the preview draws a chosen colour: "no colour" in the palette's colour of its kind.
QColor drawn(qint32 color, QPalette::ColorRole role)
{
    return color == kKeepColor || color == kWindowFrameColor ? QPalette().color(role) : reporting::toColor(color);
}

// Translates a kLineStyles key to a style sheet word. Key 0 and any key not listed give "none",
// which hides the line.
QString borderStyle(int lineStyle)
{
    switch (lineStyle) {
    case 1:
        return QStringLiteral("solid");
    case 3:
        return QStringLiteral("dashed");
    case 4:
        return QStringLiteral("dotted");
    default:
        return QStringLiteral("none");
    }
}

void setShapeSheet(QWidget *shape, const QString &style, int width, const QColor &border, const QColor &fill)
{
    // QColor::name() drops the alpha channel, so Qt::transparent would come out as "#000000" and
    // paint the shape black. A fill with zero alpha is therefore written as the word
    // "transparent".
    shape->setStyleSheet(
        QStringLiteral("QFrame { border: %1px %2 %3; background: %4; }")
            .arg(width)
            .arg(style, border.name(), fill.alpha() == 0 ? QStringLiteral("transparent") : fill.name()));
}

// Least dialog widths with the preview hidden and shown. The 2800 twips between them take the 2535
// wide page and leave 265 for spacing.
constexpr int kNarrowTwips = 6100;
constexpr int kWideTwips = 8900;

void setLeft(QWidget *widget, int twips)
{
    widget->move(controls::twipsToPixels(twips), widget->y());
}

} // namespace

// The order matters: connectHandlers() lays out widgets the two build steps create, and load()
// sets values whose handlers already need the preview shapes to exist.
rapParStyl::rapParStyl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rapParStyl"));
    setWindowTitle(QStringLiteral("Styl raportów"));
    connection::setFixedDialogFrame(this);
    buildControls();
    buildPreview();
    connectHandlers();
    load();
}

// Returns nullptr for an unknown name. The callers in this class do not test for it, so the names
// they use must match those buildPreview() registers.
QWidget *rapParStyl::previewObject(const QString &name) const
{
    return m_preview.value(name);
}

// Every control is first made a child of the dialog; adding it to a group box's layout further
// down moves it under that box.
void rapParStyl::buildControls()
{
    using controls::named;
    const auto check = [this](const char *name, const char *text) {
        return named(new QCheckBox(QString::fromUtf8(text), this), QString::fromLatin1(name));
    };
    tabPar = named<QTabWidget>("tabPar", this);
    cbStandard = named(new PressBox(QStringLiteral("Standard"), this, [this] { cbStandard_Press(); }),
                       QStringLiteral("cbStandard"));
    cmbLogoMiejsce = named<controls::OrvCombo>("cmbLogoMiejsce", this);
    colLogoKolRamki = named<controls::OrvColor>("colLogoKolRamki", this);
    cbLogoRamka = check("cbLogoRamka", "Dodaj ramkę");
    cbLogoCien = check("cbLogoCien", "Cień");
    cmbObraStylLini = named<controls::OrvCombo>("cmbObraStylLini", this);
    cmbObraBrubLini = named<controls::OrvCombo>("cmbObraBrubLini", this);
    colObraKolLini = named<controls::OrvColor>("colObraKolLini", this);
    colObraKolTla = named<controls::OrvColor>("colObraKolTla", this);
    cbObraCien = check("cbObraCien", "Cień");
    cmbLinieStyl = named<controls::OrvCombo>("cmbLinieStyl", this);
    colLinie = named<controls::OrvColor>("colLinie", this);
    listElementy = named<controls::OrvList>("listElementy", this);
    controls::describe(listElementy, QStringLiteral("Elementy raportu"));
    cbWlasBold = check("cbWlasBold", "Tekst pogrubiony");
    cbWlasItalic = check("cbWlasItalic", "Kursywa");
    cbWlasUnder = check("cbWlasUnder", "Tekst podkreślony");
    colWlasKolor = named<controls::OrvColor>("colWlasKolor", this);
    txtWlasWidok = named<QLineEdit>("txtWlasWidok", this);
    txtWlasWidok->setReadOnly(true);
    controls::describe(txtWlasWidok, QStringLiteral("Wygląd elementu"));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdPodglad = controls::pushButton(this, QStringLiteral("cmdPodglad"), QStringLiteral("Podgląd >>"));
    cmdZapisz->setDefault(true);

    // Lays out label and control pairs, one per row. A null label leaves the first column empty,
    // which suits check boxes that carry their own text and keeps them in line with the other
    // controls.
    const auto form = [](QGroupBox *frame, std::initializer_list<std::pair<const char *, QWidget *>> rows) {
        auto *grid = new QGridLayout(frame);
        int row = 0;
        for (const auto &[label, control] : rows) {
            if (label)
                grid->addWidget(controls::labelFor(QString::fromUtf8(label), control), row, 0);
            grid->addWidget(control, row++, 1);
        }
    };
    auto *header = new QWidget(tabPar);
    auto *logo = new QGroupBox(QStringLiteral("Logo firmy"), header);
    form(logo, {{"Lokalizacja", cmbLogoMiejsce},
                {"Kolor ramki", colLogoKolRamki},
                {nullptr, cbLogoRamka},
                {nullptr, cbLogoCien}});
    auto *frame = new QGroupBox(QStringLiteral("Obramowanie"), header);
    form(frame, {{"Styl linii", cmbObraStylLini},
                 {"Grubość linii", cmbObraBrubLini},
                 {"Kolor linii", colObraKolLini},
                 {"Kolor tła", colObraKolTla},
                 {nullptr, cbObraCien}});
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(logo);
    headerLayout->addWidget(frame);
    tabPar->addTab(header, QStringLiteral("&Nagłówek"));

    auto *elements = new QWidget(tabPar);
    auto *properties = new QGroupBox(QStringLiteral("Właściwości"), elements);
    form(properties, {{nullptr, txtWlasWidok},
                      {nullptr, cbWlasBold},
                      {nullptr, cbWlasItalic},
                      {nullptr, cbWlasUnder},
                      {"Kolor tekstu", colWlasKolor}});
    auto *lines = new QGroupBox(QStringLiteral("Linie raportu"), elements);
    form(lines, {{"Styl linii", cmbLinieStyl}, {"Kolor linii", colLinie}});
    auto *side = new QVBoxLayout;
    side->addWidget(properties);
    side->addWidget(lines);
    auto *elementsLayout = new QHBoxLayout(elements);
    elementsLayout->addWidget(listElementy);
    elementsLayout->addLayout(side);
    tabPar->addTab(elements, QStringLiteral("&Elementy"));
}

// Draws the miniature page from widgets placed in twips relative to its corner. Siblings created
// later lie on top, so the order of creation is also the drawing order.
void rapParStyl::buildPreview()
{
    picStrona = controls::named<QFrame>("picStrona", this);
    picStrona->setFixedSize(controls::twipsToPixels(2535), controls::twipsToPixels(3405));
    // The "#picStrona" selector keeps the border and background off the child frames and labels,
    // which are QFrames too and would otherwise inherit the rule.
    picStrona->setStyleSheet(QStringLiteral("QFrame#picStrona { background: white; border: 1px solid black; }"));
    controls::describe(picStrona, QStringLiteral("Podgląd strony"));
    // The object name doubles as the key in m_preview, so each name must be used once; a second
    // insert would replace the first widget in the map.
    const auto add = [this](QWidget *widget, const char *name, int left, int top, int width, int height) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(controls::twipsToPixels(left), controls::twipsToPixels(top), controls::twipsToPixels(width),
                            controls::twipsToPixels(height));
        m_preview.insert(widget->objectName(), widget);
    };
    const auto shapeAt = [&](const char *name, int left, int top, int width, int height) {
        add(new QFrame(picStrona), name, left, top, width, height);
    };
    const auto label = [&](const char *name, const char *text, int left, int top, int width = 900) {
        auto *sample = new QLabel(QString::fromUtf8(text), picStrona);
        QFont font = sample->font();
        font.setPointSizeF(5);
        sample->setFont(font);
        add(sample, name, left, top, width, 180);
    };
    // The shadow comes before the frame it belongs to. Both have the same size and the shadow sits
    // 45 twips further right and down, so only its right and bottom edges show.
    shapeAt("shObraCien", 135, 135, 2310, 1290);
    shapeAt("shObra", 90, 90, 2310, 1290);
    shapeAt("shLogoCien", 150, 210, 780, 600);
    shapeAt("shLogoBorder", 120, 120, 840, 660);
    // Lies 30 twips inside the logo border on every side: 150 against 120 at the left, and 930
    // against 960 at the right. The contents are scaled, so a logo of any size fills this box.
    auto *picture = new QLabel(picStrona);
    picture->setScaledContents(true);
    add(picture, "picLogo", 150, 150, 780, 600);
    label("labFirmaNazwa", "Nazwa firmy...", 1020, 150);
    label("labFirmaAdres", "Adres firmy...", 1020, 330);
    label("labFirmaTelefon", "Telefony...", 1020, 510);
    // One line under another, none over its neighbour.
    label("labIdent", "QA-57", 2000, 720, 450);
    label("labTytul", "Tytuł raportu", 150, 900, 2000);
    label("labPodtytul", "Podtytuł raportu", 150, 1080, 2000);
    label("labFiltr", "Filtr - warunek wyboru", 150, 1260, 2000);
    shapeAt("shTabela", 120, 1500, 2295, 1140);
    for (int n = 1; n <= 5; ++n) {
        const QByteArray name = "liniaTab" + QByteArray::number(n);
        if (n <= 3)
            shapeAt(name.constData(), 120, 1500 + 240 * n, 2295, 15); // under the headers and rows
        else
            shapeAt(name.constData(), n == 4 ? 880 : 1660, 1500, 15, 1140); // between the columns
    }
    label("labTytul1", "Nagł.", 180, 1530, 650);
    label("labTytul2", "Nagł.kol.", 940, 1530, 650);
    label("labTytul3", "Nag.", 1720, 1530, 650);
    for (int n = 1; n <= 3; ++n) {
        const int top = 1530 + 240 * n;
        label(QByteArray("labText" + QByteArray::number(n)).constData(), "Tekst...", 180, top, 650);
        label(QByteArray("labLiczba" + QByteArray::number(n)).constData(), "123,45", 940, top, 650);
        label(QByteArray("labData" + QByteArray::number(n)).constData(), "01.01.2000", 1720, top, 650);
    }
    // Spans 880 to 1660, the same as the middle column, so the sum stands under the numbers. The
    // sample is their real total: 3 × 123,45 = 370,35.
    shapeAt("shSuma", 880, 2700, 780, 240);
    label("labSuma", "370,35", 940, 2730, 650);
    label("labUwaga", "Uwaga...", 150, 3000, 1000);
    label("labOpis", "Opis pola:", 150, 3180, 800);
    label("labInne", "Inne pole", 1300, 3180, 1000);
    // The dialog opens without the preview. A layout gives no room to a hidden widget, and
    // togglePreview() reads this state to decide what the first click does.
    picStrona->hide();
}

// Connects each control to its field in the record, then arranges the tabs, buttons and page. The
// small helpers capture the control or field by value, because their lambdas run long after this
// method has returned.
void rapParStyl::connectHandlers()
{
    const auto onCombo = [this](controls::OrvCombo *combo, std::function<void(RepStyleRec &, int)> store) {
        connect(combo, &controls::OrvCombo::ValueChanged, this,
                [this, combo, store] { stored([&](RepStyleRec &style) { store(style, combo->Value().toInt()); }); });
    };
    // The record holds flags as 1 or 0, and UstawStyl() ticks a box only when its field equals 1.
    const auto onCheck = [this](QCheckBox *box, qint16 RepStyleRec::*field) {
        connect(box, &QCheckBox::toggled, this,
                [this, field](bool on) { stored([&](RepStyleRec &style) { style.*field = on ? 1 : 0; }); });
    };
    const auto onFrameColor = [this](controls::OrvColor *chooser, qint32 RepStyleRec::*field) {
        connect(chooser, &controls::OrvColor::ValueChanged, this,
                [this, chooser, field] { stored([&](RepStyleRec &style) { style.*field = frameChosen(chooser); }); });
    };
    // UstawLogo() has to come first. It shows or hides the logo's shadow with the logo, and
    // restyleShapes(), run by stored(), then hides the shadow again unless "Cień" is ticked.
    connect(cmbLogoMiejsce, &controls::OrvCombo::ValueChanged, this, [this] {
        UstawLogo();
        stored([this](RepStyleRec &style) { style.RapLogoMiejsce = cmbLogoMiejsce->Value().toString(); });
    });
    onCheck(cbLogoRamka, &RepStyleRec::RapLogoRamka);
    onCheck(cbLogoCien, &RepStyleRec::RapLogoCien);
    onFrameColor(colLogoKolRamki, &RepStyleRec::RapLogoKolRamki);
    onCombo(cmbObraStylLini, [](RepStyleRec &style, int value) { style.RapRamStyl = qint16(value); });
    onCombo(cmbObraBrubLini, [](RepStyleRec &style, int value) { style.RapRamGrub = qint16(value); });
    onFrameColor(colObraKolLini, &RepStyleRec::RapRamKolLini);
    onFrameColor(colObraKolTla, &RepStyleRec::RapRamKolTla);
    onCheck(cbObraCien, &RepStyleRec::RapRamCien);
    onCombo(cmbLinieStyl, [](RepStyleRec &style, int value) { style.RapLinieStyl = qint16(value); });
    onFrameColor(colLinie, &RepStyleRec::RapLinieKolor);

    // The sample box shows the element's caption in the element's own style, so a choice in the
    // list reads the style and then replaces the text.
    connect(listElementy, &controls::OrvList::ValueChanged, this, [this] {
        OdczytElementu(listElementy->Value().toString());
        txtWlasWidok->setText(listElementy->Text());
    });
    for (QCheckBox *box : {cbWlasBold, cbWlasItalic, cbWlasUnder})
        connect(box, &QCheckBox::toggled, this, [this] { sampleChanged(); });
    connect(colWlasKolor, &controls::OrvColor::ValueChanged, this, [this] { sampleChanged(); });

    connect(cmdPodglad, &QPushButton::clicked, this, [this] { togglePreview(); });
    connect(cmdZapisz, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbStandard);
    buttons->addStretch();
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdAnuluj);
    buttons->addWidget(cmdPodglad);
    auto *left = new QVBoxLayout;
    left->addWidget(tabPar);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(picStrona, 0, Qt::AlignTop);
}

// Fills the lists and sets starting values, then reads the stored style. The handlers are already
// connected, so the starting values are written into the shared record too; RepStyleRead() must
// stay after them, or they would overwrite what it read.
void rapParStyl::load()
{
    setMinimumWidth(controls::twipsToPixels(kNarrowTwips));
    fill(cmbObraBrubLini, kThicknesses);
    fill(cmbObraStylLini, kLineStyles);
    fill(cmbLinieStyl, kLineStyles);
    cmbObraBrubLini->setValue(0);
    cmbObraStylLini->setValue(0);
    cmbLinieStyl->setValue(1);
    for (const ListedElement &element : listedElements())
        listElementy->AddEntry(QString::fromLatin1(element.key), QString::fromUtf8(element.caption));
    selectElement(QStringLiteral("RapEleNaglowek"));
    fill(cmbLogoMiejsce, kLogoPlaces);
    cmbLogoMiejsce->setValue(QStringLiteral("Lewy"));
    showColor(colLogoKolRamki, 0);
    showColor(colLinie, 0);
    showColor(colObraKolLini, 0);
    showColor(colObraKolTla, 16777215);

    // The cast below relies on buildPreview() making picLogo a QLabel. An empty path gives a null
    // pixmap, which clears the picture.
    QString path;
    framework::LogoRead(connection::BaseCurrent(), path);
    // A logo that is no picture shows as none; the editor opens all the same.
    static_cast<QLabel *>(previewObject(QStringLiteral("picLogo")))
        ->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));

    RepStyleRec &style = RepStyleCurrent();
    RepStyleRead(style);
    // Any value but "0" counts as standard. The tick is set here, after all the settings above,
    // because their handlers clear it. Ticking it from code runs nothing else, as PressBox reacts
    // only to presses.
    if (style.RapStandard != QLatin1String("0"))
        cbStandard->setChecked(true);
    else
        UstawStyl();
    restyleShapes();
    QCoreApplication::processEvents();
}

// Common end of the frame, logo and line handlers. It clears the tick, as an edited style is no
// longer the standard one, but leaves RapStandard alone; save() sets that field from the tick.
void rapParStyl::stored(const std::function<void(RepStyleRec &)> &store)
{
    store(RepStyleCurrent());
    restyleShapes();
    cbStandard->setChecked(false);
}

// The shapes of the miniature page drawn from the choosers and combos.
void rapParStyl::restyleShapes()
{
    // Colours and styles are taken from the controls, not from the record, so the page matches
    // what the user sees in the dialog.
    const QColor logoColor = drawn(chosen(colLogoKolRamki), QPalette::WindowText);
    setShapeSheet(previewObject(QStringLiteral("shLogoBorder")),
                  cbLogoRamka->isChecked() ? QStringLiteral("solid") : QStringLiteral("none"), 1, logoColor,
                  Qt::transparent);
    setShapeSheet(previewObject(QStringLiteral("shLogoCien")), QStringLiteral("none"), 0, Qt::gray, Qt::gray);
    // isVisibleTo() asks whether the logo would show if the page did. Plain isVisible() would be
    // false whenever the preview is closed, and the shadow would stay hidden after opening it.
    previewObject(QStringLiteral("shLogoCien"))
        ->setVisible(cbLogoCien->isChecked() && previewObject(QStringLiteral("picLogo"))->isVisibleTo(picStrona));
    const QColor frameLine = drawn(chosen(colObraKolLini), QPalette::WindowText);
    // Keys 0 and 10 both give one pixel, 20 gives 2 and 70 gives 7. The lower limit keeps the
    // thinnest line visible.
    const int width = std::max(1, cmbObraBrubLini->Value().toInt() / 10);
    setShapeSheet(previewObject(QStringLiteral("shObra")), borderStyle(cmbObraStylLini->Value().toInt()), width,
                  frameLine, drawn(chosen(colObraKolTla), QPalette::Window));
    setShapeSheet(previewObject(QStringLiteral("shObraCien")), QStringLiteral("solid"), 1, frameLine, frameLine);
    previewObject(QStringLiteral("shObraCien"))->setVisible(cbObraCien->isChecked());
    const QColor lineColor = drawn(chosen(colLinie), QPalette::WindowText);
    // The table lines are thin frames with a transparent fill, so their border is all that shows;
    // style 0 makes the whole grid disappear.
    for (const char *name : {"shTabela", "liniaTab1", "liniaTab2", "liniaTab3", "liniaTab4", "liniaTab5", "shSuma"})
        setShapeSheet(previewObject(QLatin1String(name)), borderStyle(cmbLinieStyl->Value().toInt()), 1, lineColor,
                      Qt::transparent);
}

// Moves the logo group and the company lines so that they never share a side. With "Lewy" the
// border ends at 960 and the texts start at 1020. With "Prawy" the border starts at 1470 and the
// texts go back to 150, where they also stand when there is no logo.
void rapParStyl::UstawLogo()
{
    const QString place = cmbLogoMiejsce->Value().toString();
    const bool shown = place == QLatin1String("Lewy") || place == QLatin1String("Prawy");
    const bool left = place == QLatin1String("Lewy");
    for (const char *name : {"picLogo", "shLogoBorder", "shLogoCien"})
        previewObject(QLatin1String(name))->setVisible(shown);
    if (shown) {
        setLeft(previewObject(QStringLiteral("picLogo")), left ? 150 : 1500);
        setLeft(previewObject(QStringLiteral("shLogoCien")), left ? 150 : 1500);
        setLeft(previewObject(QStringLiteral("shLogoBorder")), left ? 120 : 1470);
    }
    for (const char *name : {"labFirmaNazwa", "labFirmaAdres", "labFirmaTelefon"})
        setLeft(previewObject(QLatin1String(name)), left ? 1020 : 150);
}

// Runs for each change of the text style controls, whether by the user or by OdczytElementu(). It
// restyles the sample box and then stores the controls' state under the element selected in the
// list.
void rapParStyl::sampleChanged()
{
    QFont font = txtWlasWidok->font();
    font.setBold(cbWlasBold->isChecked());
    font.setItalic(cbWlasItalic->isChecked());
    font.setUnderline(cbWlasUnder->isChecked());
    txtWlasWidok->setFont(font);
    QPalette palette = txtWlasWidok->palette();
    palette.setColor(QPalette::Text, drawn(chosen(colWlasKolor), QPalette::WindowText));
    txtWlasWidok->setPalette(palette);
    ZapiszElement(listElementy->Value().toString());
}

// Copies the current state of the three boxes and the colour chooser into the element `key`, in
// its preview labels and in the record. The key need not be the selected one: UstawStandard() uses
// this to write many elements from one setting.
void rapParStyl::ZapiszElement(const QString &key)
{
    // No element is selected, so there is nothing to store and the "Standard" tick stays as it is.
    if (key.isEmpty())
        return;
    const ElementParts parts{cbWlasBold->isChecked() ? 1 : 0, cbWlasItalic->isChecked() ? 1 : 0,
                             cbWlasUnder->isChecked() ? 1 : 0, chosen(colWlasKolor)};
    if (const ListedElement *element = listedElement(key)) {
        for (const QString &name : element->labels) {
            QWidget *label = previewObject(name);
            QFont font = label->font();
            font.setBold(parts.bold == 1);
            font.setItalic(parts.italic == 1);
            font.setUnderline(parts.underline == 1);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, drawn(parts.color, QPalette::WindowText));
            label->setPalette(palette);
        }
        *elementStyle(RepStyleCurrent(), key) = joinElement(parts);
    }
    cbStandard->setChecked(false);
}

// Loads an element's style into the controls. An element unknown to elementStyle() shows the
// default ElementParts.
void rapParStyl::OdczytElementu(const QString &key)
{
    QString *style = elementStyle(RepStyleCurrent(), key);
    // The parts are copied out before any control changes, because each change runs
    // sampleChanged(), which writes this same element back. Going from bold to italic, for
    // example, first stores neither and then italic; after the last change the controls and the
    // record agree again.
    const ElementParts parts = style ? splitForEditor(*style) : ElementParts{};
    cbWlasBold->setChecked(parts.bold == 1);
    cbWlasItalic->setChecked(parts.italic == 1);
    cbWlasUnder->setChecked(parts.underline == 1);
    colWlasKolor->setValue(reporting::toColor(parts.color));
}

// Changing the list's value runs its handler, so this also loads the element's style through
// OdczytElementu().
void rapParStyl::selectElement(const QString &key)
{
    listElementy->setValue(key);
}

// Puts the record into the controls. Callers read the record with RepStyleRead() first, and set
// the "Standard" tick afterwards if they need it, since the handlers run here clear it.
void rapParStyl::UstawStyl()
{
    RepStyleRec &style = RepStyleCurrent();
    style.RapStandard = QStringLiteral("0");
    // Each setting runs its handler, which writes the field back: read every value first.
    const RepStyleRec from = style;
    cmbObraStylLini->setValue(int(from.RapRamStyl));
    cmbObraBrubLini->setValue(int(from.RapRamGrub));
    cbObraCien->setChecked(from.RapRamCien == 1);
    showColor(colObraKolLini, from.RapRamKolLini);
    showColor(colObraKolTla, from.RapRamKolTla);
    cmbLogoMiejsce->setValue(from.RapLogoMiejsce);
    cbLogoRamka->setChecked(from.RapLogoRamka == 1);
    showColor(colLogoKolRamki, from.RapLogoKolRamki);
    cbLogoCien->setChecked(from.RapLogoCien == 1);
    cmbLinieStyl->setValue(int(from.RapLinieStyl));
    showColor(colLinie, from.RapLinieKolor);
    // Selecting an element passes its stored style through the controls to its preview labels.
    // "RapEleNaglowek" comes last so that the list ends on its first row, the one load() starts
    // with.
    for (const char *key : {"RapEleIdentRap", "RapEleTytulRap", "RapElePodtytul", "RapEleNagKolum", "RapEleFiltrRap",
                            "RapElePoleText", "RapElePoleNume", "RapElePoleData", "RapElePoleSuma", "RapElePoleUwag",
                            "RapElePoleOpis", "RapElePoleInne", "RapEleNaglowek"})
        selectElement(QLatin1String(key));
}

// Sets the built-in look through the controls, so their handlers fill the record. This overwrites
// the user's own values in memory; cbStandard_Press() reads them again when the box is unticked.
void rapParStyl::UstawStandard()
{
    RepStyleCurrent().RapStandard = QStringLiteral("1");
    cmbObraStylLini->setValue(1);
    cmbObraBrubLini->setValue(0);
    cbObraCien->setChecked(false);
    showColor(colObraKolLini, 0);
    // 16777215 is 0xFFFFFF, all three channels full: white.
    showColor(colObraKolTla, 16777215);
    cmbLogoMiejsce->setValue(QStringLiteral("Lewy"));
    cbLogoRamka->setChecked(false);
    showColor(colLogoKolRamki, 0);
    cbLogoCien->setChecked(false);
    cmbLinieStyl->setValue(1);
    showColor(colLinie, 0);
    // These must be set before the loop below, because ZapiszElement() takes the style from the
    // controls and not from its argument.
    cbWlasBold->setChecked(false);
    cbWlasItalic->setChecked(false);
    cbWlasUnder->setChecked(false);
    colWlasKolor->setValue(reporting::toColor(0));
    for (const char *key : {"RapEleNaglowek", "RapElePodtytul", "RapEleFiltrRap", "RapElePoleText", "RapElePoleNume",
                            "RapElePoleData", "RapElePoleSuma", "RapElePoleUwag", "RapElePoleOpis", "RapElePoleInne"})
        ZapiszElement(QLatin1String(key));
    cbWlasBold->setChecked(true);
    for (const char *key : {"RapEleIdentRap", "RapEleTytulRap", "RapEleNagKolum"})
        ZapiszElement(QLatin1String(key));
}

// Runs before the click changes the tick, so a ticked box here means the user is turning
// "Standard" off.
void rapParStyl::cbStandard_Press()
{
    ui::HourglassGuard hourglass;
    // The many handlers run below each restyle the page; painting is held back until all of them
    // are done.
    setUpdatesEnabled(false);
    if (cbStandard->isChecked()) {
        RepStyleRead(RepStyleCurrent());
        UstawStyl();
        // UstawStyl() has usually cleared the tick through the handlers. It is put back so that
        // the release which follows turns it off; left clear, the release would turn it on again.
        // The other branch does the opposite for the same reason.
        cbStandard->setChecked(true);
    } else {
        UstawStandard();
        cbStandard->setChecked(false);
    }
    setUpdatesEnabled(true);
}

void rapParStyl::togglePreview()
{
    ui::HourglassGuard hourglass;
    // isHidden() reports the page's own state, which is what this button switches, whatever the
    // state of the dialog around it.
    const bool show = picStrona->isHidden();
    picStrona->setVisible(show);
    cmdPodglad->setText(show ? QStringLiteral("<< Podgląd") : QStringLiteral("Podgląd >>"));
    // The frame is fixed: the preview widens it to its one new size.
    setFixedSize(sizeHint().expandedTo(QSize(controls::twipsToPixels(show ? kWideTwips : kNarrowTwips), 0)));
}

// RapStandard is taken from the tick because edits made by hand clear the tick without touching
// the field.
void rapParStyl::save()
{
    RepStyleRec &style = RepStyleCurrent();
    style.RapStandard = cbStandard->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    RepStyleSave(style);
    accept();
}

void StylRaportuPokaz(QWidget *owner)
{
    // Declared outside the block so that the dialog outlives the hourglass: the guard ends with
    // the block, before the modal loop starts, and the dialog is destroyed when this function
    // returns.
    std::unique_ptr<rapParStyl> dialog;
    {
        ui::HourglassGuard hourglass; // while it opens
        dialog = std::make_unique<rapParStyl>(owner);
    }
    connection::showModal(*dialog);
}

} // namespace reports
