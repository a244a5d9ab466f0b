#pragma once
// The price-change wizard "Kreator zmiany cen produktów": new sales or purchase prices by a percent
// formula, or another discount group, for every product or those of one group, in one step after
// the check page. The products' register, when open, shows the new prices.
#include "masterdata/BulkChanges.h"
#include "masterdata/WizardFrame.h"

class QRadioButton;

namespace controls {
class OrvCombo;
class OrvNumber;
}

namespace masterdata {

class kreCeny : public WizardFrame {
    Q_OBJECT
public:
    explicit kreCeny(QWidget *parent = nullptr);

    QRadioButton *opCenysp = nullptr;
    QRadioButton *opCenyzak = nullptr;
    QRadioButton *opRabat = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    QRadioButton *opSpSprzedaz = nullptr;
    QRadioButton *opSpZakup = nullptr;
    controls::OrvNumber *txtSpSprzedaz = nullptr;
    controls::OrvNumber *txtSpZakup = nullptr;
    QRadioButton *opZakZakup = nullptr;
    QRadioButton *opZakSprzedaz = nullptr;
    QRadioButton *opZakSprzedaz2 = nullptr;
    controls::OrvNumber *txtZakZakup = nullptr;
    controls::OrvNumber *txtZakSprzedaz = nullptr;
    controls::OrvNumber *txtZakSprzedaz2 = nullptr;
    controls::OrvCombo *cmbRabat = nullptr;

    // The change the pages describe now.
    PriceChange chosenChange() const;

protected:
    QString nextPage(const QString &page) const override;
    QString previousPage(const QString &page) const override;
    bool pageDone(const QString &page) override;
    QWidget *entered(const QString &page, bool forward) override;
    QStringList summary() const override;
    bool change() override;
    QString endText() const override;

private:
    struct FormulaRow {
        QRadioButton *option;
        controls::OrvNumber *percent;
        PriceFormula formula;
    };

    QWidget *startPanel();
    QWidget *choicePanel(const char *name, const QString &heading, const QString &label, controls::OrvCombo *&combo,
                         const char *comboName, const QString &note);
    QWidget *formulaPanel(const char *name, const QString &heading, const QList<FormulaRow> &rows);
    void formulaChosen(const QList<FormulaRow> &rows);
    QList<FormulaRow> salesRows() const;
    QList<FormulaRow> purchaseRows() const;
    // The chosen row of the page's formulas.
    FormulaRow chosenRow(const QList<FormulaRow> &rows) const;
    // The page of the start choice.
    QString choicePage() const;
};

} // namespace masterdata
