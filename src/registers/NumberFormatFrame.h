#pragma once
// The "Postać numeru" group of the register dialogs and wizards: the template is never typed, it is
// joined from three part boxes and a short free text, and split back into them.
#include "platform/controls/ListControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace registers {

class NumberFormatFrame : public QGroupBox {
    Q_OBJECT
public:
    // The dialogs start both part boxes with no choice; the wizards start a new register at
    // "/Miesiąc" and "/Rok[2]" (startWithDefaults).
    explicit NumberFormatFrame(QWidget *parent = nullptr, bool startWithDefaults = false);

    // The template of the controls as they stand.
    QString numberTemplate() const;
    // Shows a stored template (an empty one changes nothing).
    void setNumberTemplate(const QString &numberTemplate);
    // Parts and free text open or locked together (a register holding documents keeps its numbering).
    void setPartsEnabled(bool enabled);

    controls::OrvCombo *cmbNumS1 = nullptr;
    controls::OrvCombo *cmbNumS2 = nullptr;
    controls::OrvCombo *cmbNumS3 = nullptr;
    QLineEdit *txtNumPo = nullptr;
    QLabel *lblNumS1 = nullptr;
    QLabel *lblNumS2 = nullptr;
    QLabel *lblNumS3 = nullptr;
    QLabel *lblNumPo = nullptr;
};

QString NumerSzablonZloz(controls::OrvCombo *cmbNumS1, controls::OrvCombo *cmbNumS2, controls::OrvCombo *cmbNumS3,
                         QLineEdit *txtNumPo);
void NumerSzablonRozloz(const QString &numberTemplate, controls::OrvCombo *cmbNumS2, controls::OrvCombo *cmbNumS3,
                        QLineEdit *txtNumPo);

} // namespace registers
