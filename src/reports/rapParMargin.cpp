/*
 * Edits the print margins kept for each pair of printer and template width, with a scaled preview
 * of the sheet. Choosing a printer or a width leads to refresh, which reads the page from the
 * program's printer, sets the ranges of the boxes, loads the stored margins and redraws. Typing a
 * margin only redraws and marks the change. The geometry comes from marginLayout; this code places
 * the widgets by its result and shows the right margin it computes. Margins are in millimetres,
 * the preview in twips until px turns them into pixels.
 */
#include "reports/rapParMargin.h"

#include "connection/DialogParts.h"
#include "connection/UserModal.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/MenuCommands.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace reports {

namespace {

constexpr int kMaxMargin = 999;
constexpr int kShadowOffset = 30;
// The preview box as designed, twips inside its area.
constexpr PaperBox kPreviewBox{120, 120, 2700, 3400};

// The list lives in a function so that it is built at its first use, whatever the order in which
// static objects are initialised.
rapParMargin::PrinterList &printerList()
{
    static rapParMargin::PrinterList list;
    return list;
}

// Printers whose settings cannot be read are left out.
QStringList installedPrinters()
{
    // A list that has been set answers alone; the system's printers are then not asked.
    if (printerList())
        return printerList()();
    QStringList names;
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        if (!QPrinterInfo::printerInfo(name).isNull())
            names << name;
    return names;
}

int px(double twips)
{
    return controls::twipsToPixels(int(std::lround(twips)));
}

// Sizes are kept to at least one pixel, so that a thin line does not vanish by rounding. The
// margin lines are 15 twips thick, which is one pixel at 96 dpi.
void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(px(left), px(top), std::max(1, px(width)), std::max(1, px(height)));
}

QFrame *shape(const char *name, QWidget *parent, const QColor &color, Qt::BrushStyle brush = Qt::SolidPattern)
{
    auto *frame = controls::named<QFrame>(name, parent);
    QPalette palette = frame->palette();
    palette.setBrush(QPalette::Window, QBrush(color, brush));
    frame->setPalette(palette);
    // A plain child widget does not paint its own background; without this the colour and pattern
    // in the palette would not show.
    frame->setAutoFillBackground(true);
    return frame;
}

controls::OrvUpDown *marginBox(const char *name, QWidget *parent, int digits)
{
    auto *box = controls::named<controls::OrvUpDown>(name, parent);
    box->setMax(kMaxMargin);
    box->setMaxDigits(digits);
    return box;
}

} // namespace

// Takes effect for dialogs built afterwards, because the printers are read once, in the
// constructor's load.
void rapParMargin::setPrinterList(PrinterList list)
{
    printerList() = std::move(list);
}

rapParMargin::rapParMargin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rapParMargin"));
    setWindowTitle(QStringLiteral("Marginesy"));
    connection::setFixedDialogFrame(this);

    cmbPrinter = controls::named<QComboBox>("cmbPrinter", this);
    cmbSzerSzab = controls::named<controls::OrvCombo>("cmbSzerSzab", this);
    upGorny = marginBox("upGorny", this, 4);
    upDolny = marginBox("upDolny", this, 4);
    upLewy = marginBox("upLewy", this, 4);
    upPrawy = marginBox("upPrawy", this, 3);
    // The right margin is a result, not an entry: redraw sets it from the layout. Its change
    // signal is not connected, so setting it does not count as an edit.
    upPrawy->setReadOnly(true);
    upPrawy->setButtonSymbols(QAbstractSpinBox::NoButtons);
    upPrawy->setMinimum(-kMaxMargin); // a template wider than the paper shows how far it runs over
    cbStandard = controls::named(new QCheckBox(QStringLiteral("Standard"), this), QStringLiteral("cbStandard"));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdZapisz->setDefault(true);

    auto *area = new QWidget(this);
    // Leaves the same gap on both sides of the sheet plus room for the shadow: 2 * 120 + 2700 + 30
    // = 2970 twips wide and 2 * 120 + 3400 + 30 = 3670 high.
    area->setFixedSize(px(kPreviewBox.left * 2 + kPreviewBox.width + kShadowOffset),
                       px(kPreviewBox.top * 2 + kPreviewBox.height + kShadowOffset));
    // Created before picPapier, so it lies beneath the sheet; the two are siblings, and Qt stacks
    // later ones on top.
    shCien = shape("shCien", area, Qt::black);
    picPapier = shape("picPapier", area, Qt::white);
    picPapier->setFrameShape(QFrame::Box);
    controls::describe(picPapier, QStringLiteral("Podgląd strony"));
    // The report area and the margin lines are children of the sheet, so their positions count
    // from the sheet's corner and not from the area's.
    shRaport = shape("shRaport", picPapier, Qt::black, Qt::DiagCrossPattern);
    linLewy = shape("linLewy", picPapier, Qt::gray);
    linPrawy = shape("linPrawy", picPapier, Qt::gray);
    linGorny = shape("linGorny", picPapier, Qt::gray);
    linDolny = shape("linDolny", picPapier, Qt::gray);
    m_remembered = kPreviewBox;
    blankSheet();

    auto *boxes = new QGridLayout;
    boxes->addWidget(controls::labelFor(QStringLiteral("Drukarka"), cmbPrinter), 0, 0);
    boxes->addWidget(cmbPrinter, 0, 1, 1, 2);
    boxes->addWidget(controls::labelFor(QStringLiteral("Szerokość szablonu raporu"), cmbSzerSzab), 1, 0);
    boxes->addWidget(cmbSzerSzab, 1, 1, 1, 2);
    int row = 2;
    // The row number grows only with the third widget, so caption, box and "mm" share a row. The
    // margins take rows 2 to 5, the check box row 6, and row 7 takes the stretch.
    for (auto [caption, box] :
         {std::pair{"Górny", upGorny}, {"Dolny", upDolny}, {"Lewy", upLewy}, {"Prawy", upPrawy}}) {
        boxes->addWidget(controls::labelFor(QString::fromUtf8(caption), box), row, 0);
        boxes->addWidget(box, row, 1);
        boxes->addWidget(new QLabel(QStringLiteral("mm"), this), row++, 2);
    }
    boxes->addWidget(cbStandard, row++, 1);
    boxes->setRowStretch(row, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(boxes);
    top->addWidget(area);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(cmbPrinter, &QComboBox::currentIndexChanged, this, [this] { printerChosen(); });
    connect(cmbSzerSzab, &controls::OrvCombo::ValueChanged, this, [this] { refresh(); });
    // clicked comes from the user alone, not from setChecked, so marginChanged can clear the box
    // without standardClicked putting the standard margins back.
    connect(cbStandard, &QCheckBox::clicked, this, [this] { standardClicked(); });
    for (controls::OrvUpDown *box : {upGorny, upDolny, upLewy})
        connect(box, &QSpinBox::valueChanged, this, [this] { marginChanged(); });
    connect(cmdZapisz, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it may run printerChosen, which needs all the boxes and preview parts to
    // exist.
    load();
}

// Tells whether the list has entries, not whether one is chosen: the index can still be -1.
bool rapParMargin::hasPrinter() const
{
    return cmbPrinter->count() > 0;
}

void rapParMargin::load()
{
    cmbSzerSzab->AddEntry(QStringLiteral("A4"), QStringLiteral("185 mm - papier A4"));
    cmbSzerSzab->AddEntry(QStringLiteral("15"), QStringLiteral("305 mm - papier 15'"));
    {
        const QSignalBlocker quiet(cmbSzerSzab);
        cmbSzerSzab->setValue(QStringLiteral("A4"));
    }
    const QStringList printers = installedPrinters();
    if (printers.isEmpty()) {
        for (controls::OrvUpDown *box : {upGorny, upDolny, upLewy, upPrawy})
            box->setEnabled(false);
    } else {
        const QSignalBlocker quiet(cmbPrinter);
        cmbPrinter->addItems(printers);
        // A program printer that is not in the list gives -1: no entry is selected, printerChosen
        // is not called, and the sheet stays blank.
        cmbPrinter->setCurrentIndex(int(printers.indexOf(shell::programPrinter().printerName())));
    }
    if (cmbPrinter->currentIndex() >= 0)
        printerChosen();
    // refresh has enabled the button by now, but nothing has been changed yet, so it is turned off
    // after the loading.
    cmdZapisz->setEnabled(false);
}

void rapParMargin::printerChosen()
{
    // The choice goes to the program's shared printer at once, not on "OK", because refresh reads
    // the page from that printer.
    shell::programPrinter().setPrinterName(cmbPrinter->currentText());
    refresh();
}

void rapParMargin::refresh()
{
    if (!hasPrinter())
        return;
    try {
        // The order matters: the page gives the limits, and the limits must stand before the
        // stored margins go into the boxes.
        m_page = printerPage(shell::programPrinter());
        limitMargins();
        qint16 standard = 1;
        qint16 top = 0;
        qint16 bottom = 0;
        qint16 left = 0;
        shell::RegPrintKeyRead(cmbPrinter->currentText(), cmbSzerSzab->Value().toString(), standard, top, bottom, left);
        {
            const QSignalBlocker quiet(cbStandard);
            cbStandard->setChecked(standard == 1);
        }
        // With the standard flag at 1 the stored margins are ignored. The flag also starts at 1
        // before the settings are read.
        if (standard == 1)
            showMargins(kStandardMarginMm, kStandardMarginMm, kStandardMarginMm);
        else
            showMargins(top, bottom, left);
        cmdZapisz->setEnabled(true);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("Marginesy:Odswiez"));
    }
}

// No box goes below the least margin the printer keeps, and the left one no further than leaves
// the template on the paper with that margin at its right: the margins shown are those printed.
void rapParMargin::limitMargins()
{
    if (m_page.dpiX <= 0 || m_page.dpiY <= 0)
        return;
    const double least = leastMargin(unprintableEdges(m_page));
    const int leastMm = leastMarginMm(least);
    const int widest = maxLeftMargin(paperTwips(m_page).width(), templateWidth(cmbSzerSzab->Value().toString()), least);
    // Raising a minimum can change a box's value. Unblocked, that would reach marginChanged, which
    // clears "Standard" and counts as an edit by the user.
    const QSignalBlocker quiet(upLewy); // the margins shown follow
    const QSignalBlocker quietTop(upGorny);
    const QSignalBlocker quietBottom(upDolny);
    for (controls::OrvUpDown *box : {upGorny, upDolny, upLewy})
        box->setMinimum(leastMm);
    // With a least margin of 5 mm, a widest of 20 gives the range 5 to 20; a widest of 3 leaves no
    // room, and the upper limit goes back to 999.
    upLewy->setMax(widest >= leastMm ? widest : kMaxMargin); // a template wider than the paper fits at none
}

void rapParMargin::showMargins(int top, int bottom, int left)
{
    // Set while the three boxes are filled, so that marginChanged returns at once: one redraw
    // follows instead of three, and "Standard" keeps its state. The redraw reads the boxes again,
    // so the preview shows what they really hold.
    m_filling = true;
    upGorny->setValue(top);
    upDolny->setValue(bottom);
    upLewy->setValue(left);
    m_filling = false;
    redraw();
}

// Until a printer tells its paper (and with none at all) the sheet stands blank on its shadow:
// there are no edges or report to draw on it, and a part not yet placed would cross it.
void rapParMargin::blankSheet()
{
    place(picPapier, m_remembered.left, m_remembered.top, m_remembered.width, m_remembered.height);
    place(shCien, m_remembered.left + kShadowOffset, m_remembered.top + kShadowOffset, m_remembered.width,
          m_remembered.height);
    for (QWidget *part : {shRaport, linLewy, linPrawy, linGorny, linDolny})
        part->hide();
}

void rapParMargin::redraw()
{
    if (!hasPrinter() || m_page.dpiX <= 0 || m_page.dpiY <= 0 || m_page.paperPixels.isEmpty())
        return;
    // Undoes blankSheet once the page is known; the guard above keeps the sheet blank until then.
    for (QWidget *part : {shRaport, linLewy, linPrawy, linGorny, linDolny})
        part->show();
    m_layout = marginLayout(
        {m_remembered, m_page, cmbSzerSzab->Value().toString(), upGorny->Value(), upDolny->Value(), upLewy->Value()});
    const PaperBox &box = m_layout.box;
    place(picPapier, box.left, box.top, box.width, box.height);
    place(shCien, box.left + kShadowOffset, box.top + kShadowOffset, box.width, box.height);
    place(linLewy, m_layout.lineLeft, 0, 15, box.height);
    place(linPrawy, m_layout.lineRight, 0, 15, box.height);
    place(linGorny, 0, m_layout.lineTop, box.width, 15);
    place(linDolny, 0, m_layout.lineBottom, box.width, 15);
    const QRectF &report = m_layout.report;
    place(shRaport, report.left(), report.top(), report.width(), report.height());
    upPrawy->setValue(m_layout.rightMargin);
}

void rapParMargin::noteChange()
{
    cmdZapisz->setEnabled(hasPrinter());
}

void rapParMargin::standardClicked()
{
    // Ticking and unticking both put the standard margins in the boxes; the difference lies in the
    // flag that save stores.
    showMargins(kStandardMarginMm, kStandardMarginMm, kStandardMarginMm);
    noteChange();
}

void rapParMargin::marginChanged()
{
    if (m_filling)
        return;
    redraw();
    noteChange();
    cbStandard->setChecked(false);
}

void rapParMargin::save()
{
    // Stored under printer and template width together, the same pair refresh reads with. The
    // casts lose nothing, as the boxes stop at 999.
    shell::RegPrintKeySave(cmbPrinter->currentText(), cmbSzerSzab->Value().toString(), cbStandard->isChecked() ? 1 : 0,
                           qint16(upGorny->Value()), qint16(upDolny->Value()), qint16(upLewy->Value()));
    cmdZapisz->setEnabled(false);
    accept();
}

void MarginesyPokaz(QWidget *owner)
{
    // Held by pointer so that the dialog outlives the block that shows the hourglass.
    std::unique_ptr<rapParMargin> dialog;
    {
        ui::HourglassGuard hourglass; // while it opens
        dialog = std::make_unique<rapParMargin>(owner);
    }
    connection::showModal(*dialog);
}

} // namespace reports
