/*
 * Runs the print dialog from opening to closing: it remembers the program's printer, fills the
 * printer box, lists templates and switches off the parts of the owner window. A print, preview,
 * export or PDF sending first reads the parameter grid into the run's state, then resolves a
 * PrintJob from Request, the selected template and the copies box, and hands it on. Print and
 * preview copy the job's request back into Request, so later actions start from the document that
 * run left. objReport holds the latest result. unload() undoes what opening did, whether the
 * dialog is closed or destroyed.
 */
#include "reports/rapPrint.h"

#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "framework/PickerWindowBase.h"
#include "masterdata/Install.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/OrvParam.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/controls/ToolPictures.h"
#include "platform/db/Recordset.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "platform/ui/Ui.h"
#include "connection/UserModal.h"
#include "reports/DocumentPrintout.h"
#include "reports/PdfMail.h"
#include "reports/PrintJobs.h"
#include "reports/PrintRun.h"
#include "reports/ReportParams.h"
#include "reports/rapExport.h"
#include "reports/rapIdent.h"
#include "reports/rapParMargin.h"
#include "reports/rapParStyl.h"
#include "reports/rapView.h"
#include "shell/ErrorReport.h"
#include "shell/MenuCommands.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using shell::skipFailure;

namespace reports {

namespace {

// The one place that knows the open dialog. It returns a reference, so the constructor can
// register itself and unload() can clear it; the QPointer also turns null by itself if the dialog
// is destroyed.
QPointer<rapPrint> &openDialog()
{
    static QPointer<rapPrint> dialog;
    return dialog;
}

// A database NULL gives an empty string, so callers need no null test of their own.
QString recordText(const db::Recordset &rst, const QString &field)
{
    const QVariant value = rst.value(field);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// ---- InputLock -----------------------------------------------------------------------------------

void InputLock::lock(QWidget *window)
{
    // Any earlier lock is given back first. Locking twice without this would record the parts as
    // disabled and leave them so after release().
    release();
    if (!window)
        return;
    for (QObject *child : window->children()) {
        auto *part = qobject_cast<QWidget *>(child);
        // Child windows are skipped. The print dialog is itself a child of the owner it locks, so
        // without this test it would switch itself off.
        if (!part || part->isWindow())
            continue;
        // The state is noted before the part is disabled: a part that was already off is stored as
        // false and stays off after release(), while one that was on comes back on.
        m_parts.emplace_back(part, part->isEnabled());
        part->setEnabled(false);
    }
}

void InputLock::release()
{
    // A part destroyed during the lock has a null QPointer and is passed over. Clearing the list
    // afterwards makes a second release(), such as the destructor's, do nothing.
    for (auto &[part, enabled] : m_parts)
        if (part)
            part->setEnabled(enabled);
    m_parts.clear();
}

// ---- The dialog ------------------------------------------------------------------------------------

rapPrint::rapPrint(QWidget *owner) : QDialog(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("rapPrint"));
    // close() also deletes the dialog, so nobody may keep a plain pointer to it; instance() is the
    // way to reach it.
    setAttribute(Qt::WA_DeleteOnClose);
    openDialog() = this;
    build();
    try {
        // Read before fillPrinters(), which may already switch the program to another printer.
        // unload() puts this name back.
        m_rememberedPrinter = shell::programPrinter().printerName();
        // Filling the box makes its first entry current and emits currentTextChanged. The flag
        // keeps that signal from making the first printer listed the program's printer before the
        // right one is looked up.
        m_loading = true;
        fillPrinters();
        m_loading = false;
        parParam->setDatabase(connection::BaseCurrent());
        RepParamsClear();
    } catch (...) {
        // Cleared after a failure too; otherwise later choices in the printer box would be ignored
        // for as long as the dialog lives.
        m_loading = false;
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
    // Outside the try, so the owner is switched off even when loading failed and the dialog opens
    // partly filled. unload() gives it back.
    m_ownerLock.lock(owner);
}

rapPrint::~rapPrint()
{
    // Covers a dialog destroyed without a close event, for instance together with its owner. After
    // a normal close, m_unloaded makes this call return at once.
    unload();
}

rapPrint *rapPrint::instance()
{
    return openDialog();
}

// Creates the controls from top to bottom and connects them last, because connectControls() uses
// pointers that the other build steps set.
void rapPrint::build()
{
    setWindowTitle(QStringLiteral("Drukuj..."));
    connection::setFixedDialogFrame(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildPrinterRow());
    tabPrint = controls::named<QTabWidget>("tabPrint", this);
    tabPrint->addTab(buildTemplatesTab(), QStringLiteral("Szablon"));
    parParam = controls::named<controls::OrvParam>("parParam", this);
    controls::describe(parParam, QStringLiteral("Parametry"));
    parParam->setContextMenuPolicy(Qt::CustomContextMenu);
    // Must stay the second tab: RepDialogRefresh() shows or hides the parameters by tab index 1.
    tabPrint->addTab(parParam, QStringLiteral("Parametry"));
    layout->addWidget(tabPrint, 1);
    layout->addLayout(buildCopiesRow());
    layout->addLayout(buildActions());
    buildSettingsMenu();
    resize(controls::twipsToPixels(6500), controls::twipsToPixels(5500));
    connectControls();
}

QLayout *rapPrint::buildPrinterRow()
{
    labDrukarka = controls::named(new QLabel(QStringLiteral("Drukarka"), this), QStringLiteral("labDrukarka"));
    cmbPrinter = controls::named<QComboBox>("cmbPrinter", this);
    labDrukarka->setBuddy(cmbPrinter);
    cmdUstaw = controls::pushButton(this, QStringLiteral("cmdUstaw"), QStringLiteral("&Ustaw"));
    cmdUstawMenu = controls::named<QToolButton>("cmdUstawMenu", this);
    cmdUstawMenu->setArrowType(Qt::DownArrow);
    controls::describe(cmdUstawMenu, QStringLiteral("Ustaw"));
    auto *row = new QHBoxLayout;
    row->addWidget(labDrukarka);
    row->addWidget(cmbPrinter, 1);
    row->addWidget(cmdUstaw);
    row->addWidget(cmdUstawMenu);
    return row;
}

// The toolbar of the three template groups over the list; one button pressed at a time.
QWidget *rapPrint::buildTemplatesTab()
{
    // Made without a parent; the tab widget takes ownership when build() adds it as a page.
    auto *tab = new QWidget;
    toolRap = controls::named<QToolBar>("toolRap", tab);
    auto *group = new QActionGroup(toolRap);
    group->setExclusive(true);
    // The tag is what UstawPrintSzablony() receives. Buttons 2 and 3 share "Raport", so both list
    // the same templates, and mnuUstawPamietaj_Click() has to tell them apart by button, not by
    // tag.
    const struct {
        const char *tag;
        const char *tooltip;
        QStyle::StandardPixmap picture;
    } buttons[] = {{"Dokument", "Szablony dokumentów", QStyle::SP_FileIcon},
                   {"Raport", "Szablony raportów", QStyle::SP_FileDialogDetailedView},
                   {"Raport", "Szablony wydruków z kartoteki", QStyle::SP_FileDialogListView}};
    for (int i = 1; i <= 3; ++i) {
        // Buttons count from 1 and the table from 0: i = 3 reads buttons[2], names the action
        // toolRap3 and stores it in toolButton[3].
        const auto &button = buttons[i - 1];
        QAction *action =
            toolRap->addAction(controls::toolPicture(button.picture, this), QString::fromUtf8(button.tooltip));
        action->setObjectName(QStringLiteral("toolRap%1").arg(i));
        action->setToolTip(QString::fromUtf8(button.tooltip));
        action->setData(QString::fromLatin1(button.tag));
        action->setCheckable(true);
        group->addAction(action);
        toolButton[i] = action;
    }
    // Checking from code does not emit triggered, so this loads no templates; the list stays empty
    // until UstawPrintSzablony() is called.
    toolButton[1]->setChecked(true);
    lstSzablon = controls::named<controls::OrvList>("lstSzablon", tab);
    controls::describe(lstSzablon, QStringLiteral("Szablon"));
    lstSzablon->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(toolRap);
    layout->addWidget(lstSzablon, 1);
    return tab;
}

QLayout *rapPrint::buildCopiesRow()
{
    labKopie = controls::named(new QLabel(QStringLiteral("Liczba kopii"), this), QStringLiteral("labKopie"));
    upLiczbaKopi = controls::named<controls::OrvUpDown>("upLiczbaKopi", this);
    // Copies run from 1 to 100, hence three digits. The value goes straight into the job in
    // printJob(), so a zero or negative count cannot come from here.
    upLiczbaKopi->setMinimum(1);
    upLiczbaKopi->setMax(100);
    upLiczbaKopi->setMaxDigits(3);
    upLiczbaKopi->setValue(1);
    labKopie->setBuddy(upLiczbaKopi);
    barDruk = controls::named<QProgressBar>("barDruk", this);
    barDruk->setRange(0, 100);
    barDruk->setValue(0);
    barDruk->setTextVisible(false);
    controls::describe(barDruk, QStringLiteral("Postęp wydruku"));
    auto *row = new QHBoxLayout;
    row->addWidget(labKopie);
    row->addWidget(upLiczbaKopi);
    row->addWidget(barDruk, 1);
    return row;
}

// "Wyślij" and "..." at the left, "Podgląd", "Drukuj" and "Anuluj" at the right.
QLayout *rapPrint::buildActions()
{
    cmdWyslij = controls::pushButton(this, QStringLiteral("cmdWyslij"), QStringLiteral("&Wyślij"));
    cmdWyslij->setToolTip(QStringLiteral("Wyślij jako załącznik PDF"));
    cmdExport = controls::pushButton(this, QStringLiteral("cmdExport"), QStringLiteral("..."));
    cmdExport->setToolTip(QStringLiteral("Zapisz do pliku, wyślij..."));
    controls::describe(cmdExport, QStringLiteral("Zapisz do pliku, wyślij..."));
    cmdPodglad = controls::pushButton(this, QStringLiteral("cmdPodglad"), QStringLiteral("P&odgląd"));
    cmdDrukuj = controls::pushButton(this, QStringLiteral("cmdDrukuj"), QStringLiteral("Drukuj"));
    cmdDrukuj->setDefault(true);
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    auto *row = new QHBoxLayout;
    row->addWidget(cmdWyslij);
    row->addWidget(cmdExport);
    row->addStretch();
    row->addWidget(cmdPodglad);
    row->addWidget(cmdDrukuj);
    row->addWidget(cmdAnuluj);
    return row;
}

void rapPrint::buildSettingsMenu()
{
    mnuUstaw = controls::named<QMenu>("mnuUstaw", this);
    mnuUstaw->setTitle(QStringLiteral("Ustaw"));
    // The caption is what the user sees; the name becomes the action's object name, by which it
    // can be found.
    const auto item = [this](const char *name, const QString &caption) {
        QAction *action = mnuUstaw->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mnuUstawDruk = item("mnuUstawDruk", QStringLiteral("Ustaw drukarkę..."));
    mnuUstawMarg = item("mnuUstawMarg", QStringLiteral("Ustaw marginesy..."));
    mnuUstawStyl = item("mnuUstawStyl", QStringLiteral("Styl raportu..."));
    mnuUstaw->addSeparator();
    mnuUstawIdent = item("mnuUstawIdent", QStringLiteral("Identyfikatory raportów..."));
    mnuUstaw->addSeparator();
    mnuUstawPamietaj = item("mnuUstawPamietaj", QStringLiteral("Zapamiętaj ustawienia"));
}

// One settings menu serves the arrow button and the right click on the list and on the grid; the
// handlers differ just in how they work out the screen position.
void rapPrint::connectControls()
{
    for (int i = 1; i <= 3; ++i) {
        QAction *action = toolButton[i];
        // The action is captured by value because the lambda outlives this pass of the loop; its
        // tag is read at the moment of the click.
        connect(action, &QAction::triggered, this, [this, action] { UstawPrintSzablony(action->data().toString()); });
    }
    connect(cmbPrinter, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        if (!m_loading)
            choosePrinter(name);
    });
    connect(cmdUstaw, &QPushButton::clicked, this, &rapPrint::mnuUstawDruk_Click);
    connect(cmdUstawMenu, &QToolButton::clicked, this,
            [this] { showSettingsMenu(cmdUstawMenu->mapToGlobal(QPoint(0, cmdUstawMenu->height()))); });
    connect(lstSzablon, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { showSettingsMenu(lstSzablon->viewport()->mapToGlobal(at)); });
    connect(parParam, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { showSettingsMenu(parParam->viewport()->mapToGlobal(at)); });
    connect(parParam, &controls::OrvParam::ButtonClick, this, [this](int row) {
        // The clicked row is made current first. Caption() names no row, and neither does
        // setValueText(), which later stores the picked record.
        parParam->setRow(row);
        RepParamClick(parParam->Caption());
    });
    connect(mnuUstawDruk, &QAction::triggered, this, &rapPrint::mnuUstawDruk_Click);
    connect(mnuUstawMarg, &QAction::triggered, this, [this] {
        ui::HourglassGuard hourglass;
        skipFailure([this] { MarginesyPokaz(this); });
    });
    connect(mnuUstawStyl, &QAction::triggered, this, [this] {
        ui::HourglassGuard hourglass;
        skipFailure([this] { StylRaportuPokaz(this); });
    });
    connect(mnuUstawIdent, &QAction::triggered, this, &rapPrint::mnuUstawIdent_Click);
    connect(mnuUstawPamietaj, &QAction::triggered, this, &rapPrint::mnuUstawPamietaj_Click);
    connect(cmdDrukuj, &QPushButton::clicked, this, &rapPrint::cmdDrukuj_Click);
    connect(cmdPodglad, &QPushButton::clicked, this, &rapPrint::cmdPodglad_Click);
    connect(cmdExport, &QPushButton::clicked, this, &rapPrint::cmdExport_Click);
    connect(cmdWyslij, &QPushButton::clicked, this, &rapPrint::cmdWyslij_Click);
    // Closing goes through closeEvent(), so cancelling restores the printer and the owner just as
    // closing after a print does.
    connect(cmdAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

// ---- Printer ----------------------------------------------------------------------------------------

void rapPrint::fillPrinters()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    cmbPrinter->clear();
    cmbPrinter->addItems(printers);
    if (printers.isEmpty()) {
        // An interim state: RepDialogRefresh() sets these buttons again from the number of
        // templates, and there "Drukuj" alone also asks for a printer.
        for (QPushButton *action : {cmdDrukuj, cmdPodglad, cmdExport})
            action->setEnabled(false);
        return;
    }
    // lastIndexOf gives -1 when the program's printer is not listed. With printers A and B and the
    // program set to C, the box falls back to index 0 and A is chosen. The call is made directly
    // because m_loading holds back the box's own signal.
    const int current = int(printers.lastIndexOf(shell::programPrinter().printerName()));
    cmbPrinter->setCurrentIndex(std::max(0, current));
    if (current < 0)
        choosePrinter(cmbPrinter->currentText()); // a print needs a printer: the first one listed
}

bool rapPrint::hasPrinter() const
{
    return cmbPrinter->count() > 0;
}

// A name that is empty or unknown to the system leaves the current printer as it was, and a
// failure here is passed over without stopping the caller.
void rapPrint::choosePrinter(const QString &deviceName)
{
    skipFailure([&] {
        if (!deviceName.isEmpty() && !QPrinterInfo::printerInfo(deviceName).isNull())
            shell::programPrinter().setPrinterName(deviceName);
    });
}

void rapPrint::mnuUstawDruk_Click()
{
    skipFailure([this] {
        shell::PrinterSetUp(this);
        // The box's printer is applied again after the setup, so the program's printer and the one
        // shown agree.
        choosePrinter(cmbPrinter->currentText());
    });
}

// ---- Templates ------------------------------------------------------------------------------------

void rapPrint::UstawPrintSzablony(const QString &opcja)
{
    ui::HourglassGuard hourglass;
    // Emptied before the test, so an option other than the two known ones ends with an empty list,
    // and the refresh then switches off the actions that need a template.
    RepTemplatesClear(*lstSzablon, *parParam);
    if (opcja == QLatin1String("Dokument") || opcja == QLatin1String("Raport")) {
        // The mask goes into Request before loading, since RepTemplatesLoad() is given the whole
        // request: "Dokument" lists by MasSzabDok, "Raport" by MasSzabRap.
        MasSzab() = opcja == QLatin1String("Dokument") ? Request.MasSzabDok : Request.MasSzabRap;
        RepTemplatesLoad(Request, *lstSzablon, *parParam);
    }
    RepDialogRefresh(*this);
}

QString rapPrint::selectedTemplate() const
{
    return lstSzablon->Value().toString();
}

int rapPrint::selectedIndex() const
{
    return lstSzablon->ListIndex();
}

bool rapPrint::documentsListed() const
{
    return toolButton[1]->isChecked();
}

void RepDialogRefresh(rapPrint &dialog)
{
    dialog.tabPrint->setTabVisible(1, RepParamExist());
    // Reads what mnuUstawPamietaj_Click() saved under the same caption and the key "Szablon"; the
    // two must keep using the same pair.
    dialog.lstSzablon->setValue(shell::RegReportKeyRead(dialog.Request.Caption, QStringLiteral("Szablon")));
    // With no templates all four are off; with three templates and no printer, "Drukuj" alone is
    // off.
    const bool any = dialog.lstSzablon->ListCount() > 0;
    // Without a printer there is nothing to print on; the preview, export and sending still work.
    dialog.cmdDrukuj->setEnabled(any && dialog.hasPrinter());
    dialog.cmdExport->setEnabled(any);
    dialog.cmdPodglad->setEnabled(any);
    dialog.mnuUstawIdent->setEnabled(any);
}

// ---- Settings menu ------------------------------------------------------------------------------

void rapPrint::showSettingsMenu(const QPoint &where)
{
    mnuUstaw->popup(where);
}

void rapPrint::mnuUstawIdent_Click()
{
    skipFailure([this] {
        // The identifiers window works on this very list, so the selected index is noted before
        // and set again afterwards.
        const int selected = lstSzablon->ListIndex();
        IdentyfikatoryPokaz(*lstSzablon, this);
        lstSzablon->setListIndex(selected);
    });
}

void rapPrint::mnuUstawPamietaj_Click()
{
    if (!ui::askYesNo(this,
                      QStringLiteral("Wybrany szablon oraz ustawione parametry zostaną zapamiętane jako ustawienia "
                                     "początkowe okna. Zapamiętać ustawienia?")))
        return;
    // Settings are kept per caption, so dialogs opened under different captions remember their own
    // template, option and parameters.
    const QString &caption = Request.Caption;
    shell::RepReportKeySave(caption, QStringLiteral("Szablon"), selectedTemplate());
    // Stays empty when the document button is pressed. A button counts only if it is also visible,
    // so a hidden group is not remembered as the starting one.
    QString opcja;
    if (toolButton[3]->isChecked() && toolButton[3]->isVisible())
        opcja = QStringLiteral("Kartoteka");
    else if (toolButton[2]->isChecked() && toolButton[2]->isVisible())
        opcja = QStringLiteral("Raport");
    shell::RepReportKeySave(caption, QStringLiteral("Opcja"), opcja);
    RepParamSave(caption, *parParam);
}

// ---- Pickers ------------------------------------------------------------------------------------------

void rapPrint::RepParamClick(const QString &caption)
{
    // Captions without a picker return before the hourglass is shown. The picked record comes back
    // later through WpiszSWKON() or WpiszSWPRO().
    QString picker;
    if (caption == QLatin1String("Kontrahent"))
        picker = QStringLiteral("dajSWKON");
    else if (caption == QLatin1String("Produkt"))
        picker = QStringLiteral("dajSWPRO");
    else
        return;
    ui::HourglassGuard hourglass;
    skipFailure([&] {
        // The picker name is captured by value, so the factory does not depend on this function's
        // local variable.
        framework::PickerWindowBase::open(picker, this, [picker] {
            return qobject_cast<framework::PickerWindowBase *>(masterdata::makeWindow(picker));
        });
    });
}

// Puts the picked record into the grid's current row, with the key field as the value and "Symbol"
// as the text. A failure is reported under the window title plus the operation name, which tells
// the two pickers apart.
void rapPrint::takePickedRow(db::Recordset &rst, const QString &keyField, const QString &operation)
{
    ui::HourglassGuard hourglass;
    try {
        parParam->setValueText(recordText(rst, keyField), recordText(rst, QStringLiteral("Symbol")));
    } catch (...) {
        shell::ErrorReport(windowTitle() + operation);
    }
}

void rapPrint::WpiszSWKON(db::Recordset &rst)
{
    takePickedRow(rst, QStringLiteral("Indkon"), QStringLiteral(":WpiszSWKON"));
}

void rapPrint::WpiszSWPRO(db::Recordset &rst)
{
    takePickedRow(rst, QStringLiteral("Indpro"), QStringLiteral(":WpiszSWPRO"));
}

// ---- Actions ----------------------------------------------------------------------------------------

PrintJob rapPrint::printJob(PrintMode mode) const
{
    // The grid must have been read with RepParamGet() before this is called; the actions all do so
    // first, since the job is resolved from those values.
    PrintJob job = resolvePrintJob(Request, selectedTemplate(), selectedIndex(), mode);
    job.output.copies = upLiczbaKopi->Value();
    // Taken after the copies are set, because the marks are worked out from the job. constFirst()
    // needs at least one entry in the list.
    job.mark = printoutMarks(job).constFirst();
    return job;
}

// The callback holds a plain pointer to the dialog, so it must not be called after the dialog is
// gone.
PrintFeedback rapPrint::feedback()
{
    return {this, [this](int value) { barDruk->setValue(value); }};
}

// What a run made stays loaded until the next; a run's job leaves its document in the request.
void rapPrint::cmdDrukuj_Click()
{
    // Without a chosen template the dialog stays open and nothing has been changed yet.
    if (!templateChosen(this, selectedTemplate()))
        return;
    {
        // The inner block ends the lock before close(), so the controls have their own states back
        // before the dialog unloads.
        InputLock busy;
        busy.lock(this);
        RepParamGet(*parParam);
        RepMailSet(QString(), 0);
        PrintJob job = printJob(PrintMode::Print);
        objReport = DrukujSzablon(job, Range, feedback());
        Request = job.request;
    }
    close();
}

void rapPrint::cmdPodglad_Click()
{
    // Held until this function returns, so the dialog's controls stay off while the preview is
    // open. The preview window is created after the lock and is not affected by it.
    InputLock busy;
    busy.lock(this);
    RepParamGet(*parParam);
    RepMailSet(QString(), 0);
    PrintJob job = printJob(PrintMode::Preview);
    objReport = PodgladSzablonu(job, Range, feedback());
    // Written back before the preview opens: printFromPreview() resolves its job from Request and
    // must find the document being shown.
    Request = job.request;
    if (objReport)
        showPreview(objReport);
}

void rapPrint::showPreview(std::shared_ptr<reporting::Report> report)
{
    rapView view(this);
    view.CRView->setReportSource(report);
    view.oknoParent = this;
    // Set before the window is shown, so a print asked for in the preview comes back to this
    // dialog, which stays alive underneath.
    view.setPrintShown(
        [this](const QString &printer, const reporting::PrintOptions &options) { printFromPreview(printer, options); });
    view.CRView->Zoom(100);
    view.CRView->ViewReport();
    QCoreApplication::processEvents();
    connection::showModal(view);
    // showModal() returns once the preview is closed. The records are released only then, as the
    // viewer works on this report until that point.
    report->clearDataSource();
}

void rapPrint::printFromPreview(const QString &printer, const reporting::PrintOptions &options)
{
    // An empty name keeps the current printer. The choice is made before the job is resolved,
    // because the job takes the program's current printer.
    if (!printer.isEmpty())
        choosePrinter(printer);
    RepParamGet(*parParam);
    // When no printout results, objReport keeps the report it had.
    if (const std::optional<PrintJob> job = previewPrintout(options))
        objReport = RepPrint(*job, feedback());
}

std::optional<PrintJob> rapPrint::previewPrintout(const reporting::PrintOptions &options)
{
    PrintJob job = printJob(PrintMode::Print);
    // Two conditions in order: the range must hold at least one document, and the first must be
    // set in the job. If the count is below 1, RepDocSet() is not called.
    if (RepDocRange(job, Range) < 1 || !RepDocSet(job, Range, 1))
        return std::nullopt;
    // Replaces the whole output, including the copies printJob() took from the box: with 3 in the
    // box and 1 chosen in the preview, one copy is printed. The mark is then worked out again for
    // the new document and output.
    job.output = options;
    job.mark = printoutMarks(job).constFirst();
    return job;
}

void rapPrint::cmdExport_Click()
{
    RepParamGet(*parParam);
    ui::HourglassGuard hourglass;
    // The contractor the export proposes is the catalogue's, before a run forgets it.
    ExportRequest request{printJob(PrintMode::Export), RepStan().RepMailTable, RepStan().RepMailKey, feedback(),
                          [this](const std::shared_ptr<reporting::Report> &made) { objReport = made; }};
    RepMailSet(QString(), 0);
    ExportDialogShow(this, std::move(request));
}

void rapPrint::cmdWyslij_Click()
{
    RepParamGet(*parParam);
    // Cleared before the job is resolved, unlike in cmdExport_Click(), which first copies the mail
    // table and key into its request.
    RepMailSet(QString(), 0);
    objReport = WyslijPDF(printJob(PrintMode::Export), documentsListed(), feedback());
}

// ---- Closing ----------------------------------------------------------------------------------------

void rapPrint::closeEvent(QCloseEvent *event)
{
    // Unloading comes before the base class handles the event, while the dialog and its controls
    // still exist.
    unload();
    QDialog::closeEvent(event);
}

void rapPrint::unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a step that leads back here cannot run the clean-up twice.
    // The steps below are wrapped separately, so one that fails does not keep the next from
    // running.
    m_unloaded = true;
    ui::HourglassGuard hourglass;
    skipFailure([this] { m_ownerLock.release(); });
    skipFailure([this] { shell::programPrinter().setPrinterName(m_rememberedPrinter); });
    skipFailure([] { RepStanUnload(); });
    skipFailure([this] {
        // The report is shared, so dropping this pointer may not destroy it; its records are
        // therefore released explicitly first.
        if (objReport)
            objReport->clearDataSource();
        objReport.reset();
    });
    // Deletion follows the close later, so the entry is cleared here and instance() gives null at
    // once. The comparison protects a newer dialog that has registered meanwhile.
    if (openDialog() == this)
        openDialog() = nullptr;
    skipFailure([this] {
        // Null if the main window has been destroyed. Its parts were switched on again above, so
        // it can take the focus now.
        if (m_owner) {
            m_owner->activateWindow();
            m_owner->setFocus();
        }
    });
}

} // namespace reports
