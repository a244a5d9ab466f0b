/*
 * Lets the user pick a printer, a paper and an orientation, starting from what the given QPrinter
 * holds. The paper list depends on the printer selected, so listPapers() fills it once in the
 * constructor and again at each change of printer. The widgets alone hold the choice until OK,
 * when apply() copies it into the printer and the dialog is accepted. The printer is kept by
 * reference and must outlive the dialog.
 */
#include "platform/ui/PrinterSetupDialog.h"

#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Offered when the printer names none of its own.
const QList<QPageSize::PageSizeId> CommonPapers = {QPageSize::A4,       QPageSize::A5,     QPageSize::A3,
                                                   QPageSize::B5,       QPageSize::Letter, QPageSize::Legal,
                                                   QPageSize::Executive};

// Setting the layout makes the box the parent of the widgets in it, though they were created as
// children of the dialog.
QGroupBox *group(const QString &title, QLayout *content, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setLayout(content);
    return box;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter &printer, const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      printer_(printer)
{
    setObjectName(QStringLiteral("dlgUstawieniaWydruku"));
    setWindowTitle(title);

    cmbDrukarka = new QComboBox(this);
    cmbDrukarka->setObjectName(QStringLiteral("cmbDrukarka"));
    cmbDrukarka->addItems(QPrinterInfo::availablePrinterNames());
    // A printer without a name yet starts at the system's default one.
    const QString current =
        printer.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer.printerName();
    // findText() gives -1 for a printer no longer installed, and qMax turns that into the first
    // entry. An empty list stays without a selection.
    cmbDrukarka->setCurrentIndex(qMax(0, cmbDrukarka->findText(current)));
    cmbPapier = new QComboBox(this);
    cmbPapier->setObjectName(QStringLiteral("cmbPapier"));
    obPionowa = new QRadioButton(QStringLiteral("&Pionowa"), this);
    obPionowa->setObjectName(QStringLiteral("obPionowa"));
    obPozioma = new QRadioButton(QStringLiteral("Po&zioma"), this);
    obPozioma->setObjectName(QStringLiteral("obPozioma"));
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? obPozioma : obPionowa)->setChecked(true);
    // Runs while the paper list is still empty, which makes it start from the printer's own page
    // size.
    listPapers();

    auto *printerRow = new QFormLayout;
    printerRow->addRow(QStringLiteral("&Nazwa:"), cmbDrukarka);
    auto *paperRow = new QFormLayout;
    paperRow->addRow(QStringLiteral("&Rozmiar:"), cmbPapier);
    auto *orientation = new QVBoxLayout;
    orientation->addWidget(obPionowa);
    orientation->addWidget(obPozioma);
    auto *lower = new QHBoxLayout;
    lower->addWidget(group(QStringLiteral("Papier"), paperRow, this), 1);
    lower->addWidget(group(QStringLiteral("Orientacja"), orientation, this));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(buttonText(Answer::Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addButton(buttonText(Answer::Cancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdAnuluj"));
    // The printer is written before accept() ends the dialog, so whoever waits for the result
    // finds it already set.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the first selection and filling, so building the dialog does not fill
    // the paper list a second time.
    connect(cmbDrukarka, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::listPapers);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("Drukarka"), printerRow, this));
    layout->addLayout(lower);
    layout->addWidget(buttons);
    // One size, its least and greatest alike, so the window manager offers neither resizing nor
    // maximising it; it follows the papers listed for another printer.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Nothing to print on: the choice cannot be confirmed.
    ok->setEnabled(cmbDrukarka->count() > 0);
}

// Refills the papers for the selected printer and keeps the paper chosen before if the new list
// has it, else A4, else the first entry. With A5 chosen and a printer that lists Letter and A4, A5
// is not found and A4 is selected.
void PrinterSetupDialog::listPapers()
{
    // Read before clear() below, which would lose the selection.
    const QPageSize::PageSizeId chosen = cmbPapier->count() > 0
                                             ? QPageSize::PageSizeId(cmbPapier->currentData().toInt())
                                             : printer_.pageLayout().pageSize().id();
    QList<QPageSize> papers = QPrinterInfo::printerInfo(cmbDrukarka->currentText()).supportedPageSizes();
    if (papers.isEmpty()) {
        for (QPageSize::PageSizeId id : CommonPapers)
            papers.append(QPageSize(id));
    }
    cmbPapier->clear();
    for (const QPageSize &paper : papers)
        cmbPapier->addItem(paper.name(), int(paper.id()));
    const int index = cmbPapier->findData(int(chosen));
    cmbPapier->setCurrentIndex(index >= 0 ? index : qMax(0, cmbPapier->findData(int(QPageSize::A4))));
}

// The printer is named first, since switching printers can replace a page size set earlier. An
// empty printer or paper list leaves that setting alone; the orientation is written in any case.
void PrinterSetupDialog::apply()
{
    if (!cmbDrukarka->currentText().isEmpty())
        printer_.setPrinterName(cmbDrukarka->currentText());
    if (cmbPapier->currentIndex() >= 0)
        printer_.setPageSize(QPageSize(QPageSize::PageSizeId(cmbPapier->currentData().toInt())));
    printer_.setPageOrientation(obPozioma->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace ui
