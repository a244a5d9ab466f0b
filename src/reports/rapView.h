#pragma once
// The preview window ("Podgląd wydruku"): one loaded report in the viewer, with its own bar for
// paging, zoom, printing and closing. Shown modally over the print dialog by RepPrint in preview
// mode; printing from it prints the document shown, with the copies and pages of the system print
// dialog.
#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;

namespace reporting {
class ReportViewer;
}

namespace reports {

class rapPrint;

class rapView : public QDialog {
    Q_OBJECT
public:
    explicit rapView(QWidget *parent = nullptr);

    // The print dialog that opened the preview; forgotten when it closes.
    QPointer<rapPrint> oknoParent;
    // The owner made oknoParent when it is the print dialog.
    void setPrintDialog(QWidget *owner);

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
    void printShown();
    void showPageNumber();
};

} // namespace reports
