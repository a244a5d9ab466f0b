#pragma once
// The printer set-up dialog: which printer the program prints on, with its paper and orientation.
// It prints nothing; "OK" keeps the choice in the printer given, "Anuluj" leaves it as it was.
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPrinter;
class QRadioButton;

namespace ui {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    PrinterSetupDialog(QPrinter &printer, const QString &title, QWidget *parent = nullptr);

    QComboBox *cmbDrukarka = nullptr;
    QComboBox *cmbPapier = nullptr;
    QRadioButton *obPionowa = nullptr;
    QRadioButton *obPozioma = nullptr;

    // Writes the choice into the printer.
    void apply();

private:
    void listPapers();

    QPrinter &printer_;
};

} // namespace ui
