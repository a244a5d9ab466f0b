#pragma once
// The report style editor ("Styl raportów"): the standard style or the user's own (logo place,
// frame and shadow, the header frame, the report's lines, and bold, italic, underline and colour of
// 13 text elements), with a miniature page showing it. Every control writes straight into the
// run's style record the moment its value changes; "OK" saves it in the database, "Anuluj" leaves
// the changes in the record for the rest of the run.
#include <QDialog>
#include <QHash>

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace controls {
class OrvColor;
class OrvCombo;
class OrvList;
} // namespace controls

namespace reports {

struct RepStyleRec;

class rapParStyl : public QDialog {
    Q_OBJECT
public:
    explicit rapParStyl(QWidget *parent = nullptr);

    QTabWidget *tabPar = nullptr;
    QCheckBox *cbStandard = nullptr;
    controls::OrvCombo *cmbLogoMiejsce = nullptr;
    controls::OrvColor *colLogoKolRamki = nullptr;
    QCheckBox *cbLogoRamka = nullptr;
    QCheckBox *cbLogoCien = nullptr;
    controls::OrvCombo *cmbObraStylLini = nullptr;
    controls::OrvCombo *cmbObraBrubLini = nullptr;
    controls::OrvColor *colObraKolLini = nullptr;
    controls::OrvColor *colObraKolTla = nullptr;
    QCheckBox *cbObraCien = nullptr;
    controls::OrvCombo *cmbLinieStyl = nullptr;
    controls::OrvColor *colLinie = nullptr;
    controls::OrvList *listElementy = nullptr;
    QCheckBox *cbWlasBold = nullptr;
    QCheckBox *cbWlasItalic = nullptr;
    QCheckBox *cbWlasUnder = nullptr;
    controls::OrvColor *colWlasKolor = nullptr;
    QLineEdit *txtWlasWidok = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;
    QPushButton *cmdPodglad = nullptr;
    QFrame *picStrona = nullptr;

    // A preview object of the miniature page by its name ("labTytul", "shObra"...); null for none.
    QWidget *previewObject(const QString &name) const;

    // The "Standard" box pressed, before its tick changes (the mouse or the space bar run it).
    void cbStandard_Press();

private:
    void buildControls();
    void buildPreview();
    void connectHandlers();
    void load();

    void UstawLogo();
    void ZapiszElement(const QString &key);
    void OdczytElementu(const QString &key);
    void UstawStyl();
    void UstawStandard();
    void selectElement(const QString &key);
    void togglePreview();
    void save();

    // The handlers of the controls that hold a record field.
    void stored(const std::function<void(RepStyleRec &)> &store);
    void restyleShapes();
    void sampleChanged();

    QHash<QString, QWidget *> m_preview;
};

// "&Styl raportu..." and "Styl raportu...": the editor opened under the hourglass and shown
// modally over `owner`.
void StylRaportuPokaz(QWidget *owner);

} // namespace reports
