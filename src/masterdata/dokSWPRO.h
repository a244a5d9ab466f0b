#pragma once
// The product editor "Produkt": one product on four tabs, read when an opener writes its key into
// txtIndpro (empty: a new product) and saved in one transaction. Made once and reused by the
// register and the picker alike: Save and Cancel hide it, and whoever opened it last hears of every
// save through KarRefreshRow. The close box unloads it without a question.
//
// The prices of the first two tabs follow one another through the price calculator, which holds
// what the number boxes hold; the boxes report their events to it and show what it writes. The
// picture tab keeps the product's picture path (its tooltip) under the documents-folder rule.
#include "masterdata/CardBoxes.h"
#include "masterdata/PriceCalculator.h"
#include "shell/WindowProtocol.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace controls {
class OrvClick;
class OrvCombo;
class OrvNumber;
}

namespace masterdata {

class dokSWPRO : public QDialog, public shell::RegisterWindow, public shell::RecordCard, public shell::PickerParent {
    Q_OBJECT
public:
    explicit dokSWPRO(QWidget *parent = nullptr);

    void KarOdczyt(const QString &opcja) override;
    QVariant KarZapisz(QString &opcja) override;
    // Another database was opened: the window unloads without asking.
    void BaseChange() override;
    // The classification picker's choice: its classification and symbol.
    void WpiszSWKLA(db::Recordset &rst) override;

    void cmdZapisz_Click();
    void cmdAnuluj_Click();
    void cmdRysunek_Click();
    void cmdLogoUsun_Click();
    void cmdPodglad_Click();
    // The symbol box's button: the classification picker for the chosen classification.
    void txtSymksp_ToolClick();
    void Oblicz_Cenasp(int level, const QVariant &upust) { m_prices.Oblicz_Cenasp(level, number(upust)); }

    // The picture path as the product keeps it ("" for none).
    const QString &picturePath() const { return m_picturePath; }
    const PriceCalculator &prices() const { return m_prices; }
    // The number box showing the calculator's box.
    controls::OrvNumber *box(PriceCalculator::Box box) const { return m_numbers[size_t(box)]; }

    QTabWidget *tabSWKON = nullptr;
    QLineEdit *txtIndpro = nullptr;
    QLineEdit *txtSymbol = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    QPlainTextEdit *txtNazwa = nullptr;
    controls::OrvCombo *cmbJedn = nullptr;
    controls::OrvNumber *txtCenaspnet = nullptr;
    controls::OrvCombo *cmbStawka = nullptr;
    controls::OrvNumber *txtCenabr = nullptr;
    QLineEdit *txtNumkat = nullptr;
    controls::OrvCombo *cmbKlasyf = nullptr;
    controls::OrvClick *txtSymksp = nullptr;
    controls::OrvNumber *txtCenazak = nullptr;
    controls::OrvCombo *cmbIndgrb = nullptr;
    controls::OrvNumber *txtCenasp = nullptr;
    controls::OrvNumber *txtNarzut = nullptr;
    QLabel *picRysunek = nullptr;
    QToolButton *cmdPodglad = nullptr;
    QPushButton *cmdRysunek = nullptr;
    QPushButton *cmdLogoUsun = nullptr;
    QPlainTextEdit *txtUwagi = nullptr;
    QCheckBox *cbAktywny = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Box = PriceCalculator::Box;

    void build();
    QWidget *nameTab();
    QWidget *pricesTab();
    QWidget *pictureTab();
    QWidget *notesTab();
    controls::OrvNumber *priceBox(const char *name, Box box);
    void wirePrices();
    void load();

    static PriceCalculator::Value number(const QVariant &value);
    QVariantMap typed() const;
    void show(const QVariantMap &row);
    void emptyNew();
    void keyChanged();
    // "0" into the key box: for a new product that empties the hidden window.
    void showNothing();
    bool changed() const;
    void clearChanged();

    // Shows the picture of the path. A file that cannot be loaded is told to the user; a stored
    // path is kept (the file may come back), a newly chosen one is dropped.
    void WczytajRysunek(bool keepPathOnFailure);
    void setPicturePath(const QString &path);

    PriceCalculator m_prices;
    std::array<controls::OrvNumber *, PriceCalculator::kBoxes> m_numbers{};
    QString m_picturePath;
    bool m_pictureChanged = false;
    bool m_quiet = false; // the program fills the boxes: nothing reaches the calculator
    CardKey m_key;
    bool m_mayEdit = false;
};

} // namespace masterdata
