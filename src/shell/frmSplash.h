#pragma once
// The splash window shown while the program starts: the program's name, a legal notice and the
// version. The main window closes it when it has loaded; a click closes it at once.
#include <QDialog>

class QLabel;

namespace shell {

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // The splash of the run while it is open, else null.
    static frmSplash *instance();

    QLabel *lblWersja() const { return lblWersja_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *lblWersja_;
};

// "Wersja " followed by major, minor and revision joined by ".".
QString splashVersionText();

} // namespace shell
