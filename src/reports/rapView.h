#pragma once
// The preview window ("Podgląd wydruku"): one finished report in the viewer, with its own bar for
// paging, zoom, printing and closing. The print dialog shows it modally over itself with the report
// of its preview; printing from it hands the printer, copies and pages of the system print dialog
// to the one who opened it, which prints the document shown.
#include "platform/reporting/Report.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;

namespace reporting {
class ReportViewer;
}

namespace reports {

class rapView : public QDialog {
    Q_OBJECT
public:
    explicit rapView(QWidget *parent = nullptr);

    // The window that opened the preview, given the focus back when it closes; forgotten then.
    QPointer<QWidget> oknoParent;
    // What prints the shown document: the printer chosen and the copies, collation and pages.
    using PrintShown = std::function<void(const QString &printer, const reporting::PrintOptions &options)>;
    void setPrintShown(PrintShown print);

    QWidget *coolMenu = nullptr;
    QToolBar *butLeft = nullptr;
    QLineEdit *txtStrona = nullptr;
    QToolBar *butRight = nullptr;
    QComboBox *cmbZoom = nullptr;
    QToolBar *butZamknij = nullptr;
    reporting::ReportViewer *CRView = nullptr;

    // The bar's button with that tag ("Print", "First", "Width"...); null when none.
    QAction *button(const QString &tag) const;
    // A click on a paging, zoom or print button, by its tag.
    void buttonClick(const QString &tag);
    // Enter in the page box: a value above 0 moves there (rounded half to even).
    void txtStrona_Enter();
    // Enter in the zoom box or a choice of its list: a value above 0 zooms to its whole part in
    // percent and releases "Page" and "Width".
    void cmbZoom_Choose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Opens as large as a whole page width needs, within the screen; a page wider than the screen
    // is fitted to the width.
    void fitPageWidth();
    bool m_fitted = false;
    PrintShown m_printShown;
    void printShown();
    void showPageNumber();
};

} // namespace reports
