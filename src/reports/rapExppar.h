#pragma once
// "Parametry": the options of the export format chosen in the export dialog, and the collecting
// step that fills the export settings record from this window, or from the built-in values when
// the window is not loaded.
#include "reports/ExportSettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class OrvNumber;
class OrvUpDown;
} // namespace controls

namespace reports {

// What the window holds, as the collecting step reads it.
struct ExpOptions {
    bool allPages = true;
    int fromPage = 1;
    int toPage = 1;
    QString separator = QStringLiteral(",");
    QString delimiter = QStringLiteral("\"");
    bool numbersAsInReport = false;
    bool datesAsInReport = false;
    bool headings = false;
    bool functions = false;
    bool constantWidth = false;
    double width = 10;
    bool tabular = true;
    bool htmlPages = false;
    bool htmlNavigator = false;
};

// FormatType = code, then the fields of that format from the window's options, or the built-in
// values without a window; `path` is the export dialog's file path (the HTML file name).
void ExpParametryZbierz(RepExportRec &record, int code, const std::optional<ExpOptions> &window, const QString &path);

class rapExppar : public QDialog {
    Q_OBJECT
public:
    explicit rapExppar(QWidget *parent = nullptr);

    // Shows the tabs of the format and selects the first of them.
    void UstawOkno(qint16 par_index);
    ExpOptions options() const;

    QTabWidget *tabParam = nullptr;
    QGroupBox *fraStrony = nullptr;
    QRadioButton *obWszystkie = nullptr;
    QRadioButton *obZakres = nullptr;
    controls::OrvUpDown *txtOdStrony = nullptr;
    controls::OrvUpDown *txtDostrony = nullptr;
    QLineEdit *txtSeparator = nullptr;
    QLineEdit *txtDelimiter = nullptr;
    QCheckBox *cbFormatLiczbe = nullptr;
    QCheckBox *cbFormatDate = nullptr;
    QCheckBox *cbNaglowki = nullptr;
    QCheckBox *cbFunkcje = nullptr;
    QGroupBox *fraSzerKolumn = nullptr;
    QRadioButton *obSzerRaport = nullptr;
    QRadioButton *obSzerStala = nullptr;
    controls::OrvNumber *txtSzerKolumn = nullptr;
    QGroupBox *fraWiersz = nullptr;
    QRadioButton *obWierszRaport = nullptr;
    QRadioButton *obWierszTabular = nullptr;
    QCheckBox *cbHLMLStrony = nullptr;
    QCheckBox *cbHTMLNawigator = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnuluj = nullptr;

private:
    QWidget *pagesTab();
    QWidget *formatTab();
    QWidget *excelTab();
    QWidget *htmlTab();
};

} // namespace reports
