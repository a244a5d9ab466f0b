#pragma once
// The margins dialog ("Marginesy"): per printer and template width, the top, bottom and left
// margins printing applies, or the templates' own ("Standard"), over a scaled sheet of the
// printer's paper with its unprintable edges and the report's rectangle. Choosing a printer here
// makes it the program's printer. OK writes the printer's registry key; without a printer it
// stays disabled, there being no printer to keep margins for.
#include "reports/MarginLayout.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;

namespace controls {
class OrvCombo;
class OrvUpDown;
} // namespace controls

namespace reports {

class rapParMargin : public QDialog {
    Q_OBJECT
public:
    explicit rapParMargin(QWidget *parent = nullptr);

    QComboBox *cmbPrinter = nullptr;
    controls::OrvCombo *cmbSzerSzab = nullptr;
    controls::OrvUpDown *upGorny = nullptr;
    controls::OrvUpDown *upDolny = nullptr;
    controls::OrvUpDown *upLewy = nullptr;
    controls::OrvUpDown *upPrawy = nullptr;
    QCheckBox *cbStandard = nullptr;
    QFrame *picPapier = nullptr;
    QFrame *shRaport = nullptr;
    QFrame *shCien = nullptr;
    QFrame *linLewy = nullptr;
    QFrame *linPrawy = nullptr;
    QFrame *linGorny = nullptr;
    QFrame *linDolny = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;

    // The geometry last drawn (twips).
    const MarginLayout &layoutShown() const { return m_layout; }

    // The installed printers' device names (tests put in their own list).
    using PrinterList = std::function<QStringList()>;
    static void setPrinterList(PrinterList list);

private:
    void load();
    void printerChosen();
    void refresh();
    void standardClicked();
    void marginChanged();
    void save();

    // The margins shown, set by the dialog itself: no reaction of the user's runs.
    void showMargins(int top, int bottom, int left);
    void limitMargins();
    void redraw();
    void blankSheet();
    void noteChange();
    bool hasPrinter() const;

    PaperBox m_remembered;
    MarginLayout m_layout;
    PrinterPage m_page;
    bool m_filling = false;
};

// "&Marginesy..." and "Ustaw marginesy...": the dialog opened under the hourglass and shown
// modally over `owner`.
void MarginesyPokaz(QWidget *owner);

} // namespace reports
