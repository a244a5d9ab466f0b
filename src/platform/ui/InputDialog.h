#pragma once
// The program's own input box: a prompt over one line of text, "OK" and "Anuluj".
#include <QDialog>

class QLabel;
class QLineEdit;

namespace ui {

class InputDialog : public QDialog {
    Q_OBJECT
public:
    InputDialog(QWidget *parent, const QString &title, const QString &prompt, const QString &text);
    QString text() const;

private:
    QLabel *labOpis;
    QLineEdit *txtInput;
};

} // namespace ui
