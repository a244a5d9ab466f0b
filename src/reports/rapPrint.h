#pragma once
// The print dialog ("Drukuj..."): the printer, the document and report templates of the caller's
// masks with their parameter grid, the copies, and the actions print, preview, export and send as
// PDF. One instance at a time, opened by ReportPrint (ReportPrint.h), modeless over the main window,
// which takes no input while it is open. Its actions resolve everything a print reads into one
// print job (PrintJobs.h) and hand it to the print run (PrintRun.h), the export dialog or the PDF
// sending; it shows the preview's finished report itself. The document print range rewrites its
// request.
//
// The dialog is the main window's child, so it stands over it and leaves the taskbar alone; the
// main window's own parts (menu, bars, the area of its windows) are switched off instead of the
// main window itself, which would switch off the dialog and every window it opens with it.
#include "reports/PrintRun.h"
#include "reports/TemplateCatalogue.h"
#include "shell/WindowProtocol.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLayout;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace controls {
class OrvList;
class OrvParam;
class OrvUpDown;
} // namespace controls

namespace reporting {
class Report;
}

namespace reports {

// Switches off the direct parts of a window (its menu, bars, central widget), not the window,
// and gives each back its state when released.
class InputLock {
public:
    InputLock() = default;
    ~InputLock() { release(); }
    InputLock(const InputLock &) = delete;
    InputLock &operator=(const InputLock &) = delete;
    void lock(QWidget *window);
    void release();

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> m_parts;
};

class rapPrint : public QDialog, public shell::PickerParent {
    Q_OBJECT
public:
    // The load step: the printer box, the grid bound to the open database, the parameter rows
    // emptied, the owner (the main window) switched off.
    explicit rapPrint(QWidget *owner);
    ~rapPrint() override;

    // The open dialog, or null.
    static rapPrint *instance();

    // ---- Public members ------------------------------------------------------------------------
    // The caller's masks, the mask listed, the caption and ParRap1..ParRap8.
    PrintRequest Request;
    QString &MasSzab() { return Request.MasSzab; }
    QVariant &ParRap(int n) { return Request.ParRap.at(std::size_t(n)); }
    // The template the last print, preview or export made.
    std::shared_ptr<reporting::Report> objReport;
    // The document print range (RepDocRange).
    DocumentRange Range;

    // ---- Controls ----------------------------------------------------------------------------------
    QLabel *labDrukarka = nullptr;
    QComboBox *cmbPrinter = nullptr;
    QPushButton *cmdUstaw = nullptr;
    QToolButton *cmdUstawMenu = nullptr;
    QTabWidget *tabPrint = nullptr;
    QToolBar *toolRap = nullptr;
    QAction *toolButton[4] = {}; // buttons 1 to 3 (index 0 unused)
    controls::OrvList *lstSzablon = nullptr;
    controls::OrvParam *parParam = nullptr;
    QLabel *labKopie = nullptr;
    controls::OrvUpDown *upLiczbaKopi = nullptr;
    QProgressBar *barDruk = nullptr;
    QPushButton *cmdWyslij = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdPodglad = nullptr;
    QPushButton *cmdDrukuj = nullptr;
    QPushButton *cmdAnuluj = nullptr;
    QMenu *mnuUstaw = nullptr;
    QAction *mnuUstawDruk = nullptr;
    QAction *mnuUstawMarg = nullptr;
    QAction *mnuUstawStyl = nullptr;
    QAction *mnuUstawIdent = nullptr;
    QAction *mnuUstawPamietaj = nullptr;

    // ---- Operations ----------------------------------------------------------------------------
    // "Dokument" lists the document templates, "Raport" the report templates.
    void UstawPrintSzablony(const QString &opcja);
    // The selected template's name, its index in the list (-1: none).
    QString selectedTemplate() const;
    int selectedIndex() const;
    // The document templates are listed (button 1 pressed).
    bool documentsListed() const;
    // The choice of the printer box made the program's current printer.
    void choosePrinter(const QString &deviceName);
    bool hasPrinter() const;

    // The job of the selected template in that mode: resolved from the request, the parameter rows,
    // the run's records, the registers and the template's window, with the copies box and the
    // program's current printer.
    PrintJob printJob(PrintMode mode) const;
    // The dialog as the place of a run: its messages over it, its progress bar.
    PrintFeedback feedback();
    // The preview window over the dialog with the report of a preview; its records are released when
    // it closes. The report is held here: a print from the preview replaces objReport meanwhile.
    void showPreview(std::shared_ptr<reporting::Report> report);
    // Printing from the preview: the "Od numeru" document (the one shown), once, on that printer with
    // those copies and pages.
    void printFromPreview(const QString &printer, const reporting::PrintOptions &options);
    // The printout it makes: the shown document's first (the copy marks give one printout) with the
    // copies and pages; none when the range fails.
    std::optional<PrintJob> previewPrintout(const reporting::PrintOptions &options);

    void cmdDrukuj_Click();
    void cmdPodglad_Click();
    void cmdExport_Click();
    void cmdWyslij_Click();
    void mnuUstawDruk_Click();
    void mnuUstawIdent_Click();
    void mnuUstawPamietaj_Click();
    // The button of a "CLICK" row: "Kontrahent" and "Produkt" open their pickers.
    void RepParamClick(const QString &caption);
    void WpiszSWKON(db::Recordset &rst) override;
    void WpiszSWPRO(db::Recordset &rst) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    QLayout *buildPrinterRow();
    QWidget *buildTemplatesTab();
    QLayout *buildCopiesRow();
    QLayout *buildActions();
    void buildSettingsMenu();
    void connectControls();
    void fillPrinters();
    void showSettingsMenu(const QPoint &where);
    void takePickedRow(db::Recordset &rst, const QString &keyField, const QString &operation);
    void unload();

    QPointer<QWidget> m_owner;
    QString m_rememberedPrinter;
    bool m_loading = false;
    bool m_unloaded = false;
    InputLock m_ownerLock;
};

// After every change of the list: the parameter tab shown when there are rows, the remembered
// template selected, and the actions that need a template enabled by whether there is one
// ("Drukuj" only with a printer too).
void RepDialogRefresh(rapPrint &dialog);

} // namespace reports
