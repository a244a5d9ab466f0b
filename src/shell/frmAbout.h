#pragma once
// The about box: the program's name with the suite's, its icon, its version and a link to its web
// page. Shown modal over the main window by "&O programie".
#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace shell {

// The program's code in the suite: its icon is the suite's icon of this code.
inline constexpr char ProgramCode[] = "QV";

// The position of a program's icon in the suite's list of icons, counted from 1; 0 for a code the
// suite does not have.
int suiteIconIndex(const QString &code);
// The icon of the suite's program of that code, size pixels square.
QPixmap suiteIcon(const QString &code, int size);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *picIcon() const { return picIcon_; }
    QLabel *labTitle() const { return labTitle_; }
    QLabel *lblVersion() const { return lblVersion_; }
    QLabel *labLink() const { return labLink_; }
    QLabel *lblDisclaimer() const { return lblDisclaimer_; }
    QPushButton *cmdOK() const { return cmdOK_; }

    // The link's click: the program's web page in the browser; any failure is passed over.
    void labLinkClick();

private:
    QLabel *picIcon_;
    QLabel *labTitle_;
    QLabel *lblVersion_;
    QLabel *labLink_;
    QLabel *lblDisclaimer_;
    QPushButton *cmdOK_;
};

// "&O programie": the about box, modal, owned by the main window; released when it closes.
void AboutShow();

} // namespace shell
