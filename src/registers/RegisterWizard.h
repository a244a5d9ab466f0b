#pragma once
// What the sales and purchase register wizards share: the page flow (create, hand over to the
// parameter dialog, delete), the pages of the name, the numbering, the summary, the choice of a
// register and the end page, and the creation and deletion themselves. Each wizard adds the pages
// of its own side and what they check, summarise and store.
#include "registers/RegisterMaintenance.h"

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace controls {
class OrvCombo;
class OrvList;
}

namespace registers {

class NumberFormatFrame;

class RegisterWizard : public QDialog {
    Q_OBJECT
public:
    // The name of the last page entered ("Start", "Nowy", ... "Sprawdz", "SprawdzUsun").
    QString page() const { return page_; }
    // The end page is shown.
    bool finished() const;

    void cmdDalej_Click();
    void cmdWstecz_Click();
    void cmdAnuluj_Click();
    // The four example numbers of the number form into labPrzykNum.
    void PrzykladNumeracji();
    // The date the example numbers count from; today unless set.
    void setExampleDate(const QDate &date) { exampleDate_ = date; }

    QLabel *labTytul = nullptr;
    QRadioButton *opNowy = nullptr;
    QRadioButton *opModyfikuj = nullptr;
    QRadioButton *opUsun = nullptr;
    QLineEdit *txtNazwa = nullptr;
    controls::OrvList *lstRejestry = nullptr;
    QRadioButton *obNumMiesieczna = nullptr;
    QRadioButton *obNumRoczna = nullptr;
    QCheckBox *cbNumAuto = nullptr;
    QCheckBox *cbNumEdycja = nullptr;
    NumberFormatFrame *fraSposob = nullptr;
    controls::OrvCombo *cmbNumS1 = nullptr;
    controls::OrvCombo *cmbNumS2 = nullptr;
    controls::OrvCombo *cmbNumS3 = nullptr;
    QLineEdit *txtNumPo = nullptr;
    QLabel *labPrzykNum = nullptr;
    QPlainTextEdit *txtParam = nullptr;
    controls::OrvCombo *cmbRejestrMod = nullptr;
    controls::OrvCombo *cmbRejestrUsun = nullptr;
    QPlainTextEdit *txtKoniec = nullptr;
    QPushButton *cmdWstecz = nullptr;
    QPushButton *cmdDalej = nullptr;
    QPushButton *cmdAnuluj = nullptr;

    // The texts that differ between the sides.
    struct Texts {
        QString caption;
        QString newTitle;         // entering "Nowy"
        QString backToNewTitle;   // back to "Nowy"
        QString deleteCheckTitle; // entering "SprawdzUsun"
        QString createCheckTitle; // entering "Sprawdz"
        QString createdTail;      // after "... został poprawnie utworzony. "
        QString deleteOperation;  // the name the deletion reports its failure under
        QString newNameLabel;     // the label over the name box
    };

protected:
    RegisterWizard(RegisterSide side, const Texts &texts, QWidget *parent);

    // A page of the wizard's own side, in the order of the creation.
    void addSidePage(const QString &name, QWidget *panel, const QString &title, const QString &backTitle = {});
    // Called once the side pages are in: the pages, the lists and the number form get their items.
    void finishPages();

    // The side's checks of its own pages; false keeps the wizard on the page.
    virtual bool checkSidePage(const QString &name) = 0;
    // The lines of the summary of a new register.
    virtual QStringList summaryLines() const = 0;
    // The register row, field by field in the order written.
    virtual QList<FieldValue> newRegisterFields() const = 0;
    // Each activation puts the focus into the name box when its page is shown.
    void changeEvent(QEvent *event) override;
    // Where the focus goes on entering a page (nothing for none).
    virtual QWidget *focusOf(const QString &name) const
    {
        (void)name;
        return nullptr;
    }

    // Lines the two summaries share.
    QStringList numberingSummary() const;
    static QString yesNo(bool value);
    // The template of the number form as stored.
    QString numberTemplate() const;

    RegisterSide side_;

private:
    struct Page {
        QWidget *panel = nullptr;
        QString title;
        QString backTitle;
    };
    QWidget *startPage();
    QWidget *newPage();
    QWidget *continuityPage();
    QWidget *formPage();
    QWidget *summaryPage();
    QWidget *choicePage(const QString &label, controls::OrvCombo *&combo, const char *name, const QString &noteText);
    QWidget *endPage();
    void addPage(const QString &name, QWidget *panel, const QString &title, const QString &backTitle = {});

    bool checkPage();
    bool checkDeletion();
    bool checkNumberForm();
    void enter(const QString &name, bool forward);
    void showEnd(const QString &text);
    void Modyfikuj();
    bool Utworz();
    bool UsunRejestr();
    void OpisParametrow();
    void OpisUsuniecia();
    void afterCreation();
    void afterDeletion();

    Texts texts_;
    QStackedWidget *pages_ = nullptr;
    QMap<QString, Page> pageOf_;
    QStringList creation_;
    QString page_;
    QDate exampleDate_;
    qint32 documentsToDelete_ = 0;
};

} // namespace registers
