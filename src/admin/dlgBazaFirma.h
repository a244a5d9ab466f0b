#pragma once
// The company data dialog ("Dane firmy"): the first row of dbfir on five tabs, the logo and the
// postage-paid signature of envelopes. A user who may only view, or a database opened read-only,
// gets the dialog to look at: nothing can be saved and opening it writes nothing.
#include "admin/SettingsDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class OrvCombo;
class OrvDate;
} // namespace controls

namespace admin {

struct CompanyData;

class dlgBazaFirma : public SettingsDialog {
    Q_OBJECT
public:
    explicit dlgBazaFirma(QWidget *parent = nullptr);

    // "SYGOPLATY" into txtSygnatura.
    void OdczytPar();
    bool Zapisz() override;
    // "&Wczytaj...": a picture file chosen, shown and made the pending logo action.
    void WczytajLogo();
    // "&Usuń": no picture, and the logo to be cleared.
    void UsunLogo_Click();
    // The labels and controls of a company or of a natural person.
    void UstawPodatnika();

    // The pending logo action: "", a file's path or "Usuniety".
    const QString &LogoPlik() const { return logoPlik_; }
    bool pictureShown() const { return pictureShown_; }
    bool viewOnly() const { return !changesAllowed(); }

    QTabWidget *tabDane = nullptr;
    QRadioButton *obFirma = nullptr;
    QRadioButton *obOsoba = nullptr;
    QLabel *labNazwa = nullptr;
    QPlainTextEdit *txtNazwa = nullptr;
    controls::OrvDate *txtDataur = nullptr;
    controls::OrvCombo *cmbDokRodzaj = nullptr;
    controls::OrvCombo *cmbIndusk = nullptr;
    QLabel *picLogo = nullptr;
    QPushButton *cmdLogo = nullptr;
    QPushButton *cmdLogoUsun = nullptr;
    QPlainTextEdit *txtSygnatura = nullptr;
    // A text box of the row by its control name ("txtNIP").
    QLineEdit *textBox(const QString &controlName) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *identificationTab();
    QWidget *addressTab();
    QWidget *contactTab();
    QWidget *headerTab();
    QWidget *otherTab();
    QLineEdit *box(const char *controlName, QWidget *parent);
    QPlainTextEdit *linesBox(const char *controlName, int maxLength, QWidget *parent);
    void OdczytFirmy();
    void showData(const CompanyData &data);
    CompanyData gather() const;
    void showPicture(const QString &path);

    QString logoPlik_;
    bool pictureShown_ = false;
};

// The menu command "Dane &firmy": the dialog shown modally over the main window, discarded when it
// closes.
void DaneFirmyPokaz();

} // namespace admin
