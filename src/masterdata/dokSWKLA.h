#pragma once
// The classification symbol card "Klasyfikacja statystyczna": one symbol of swkla, read when an
// opener writes its key into txtLp (empty: a new symbol) and saved in one transaction. Made once
// and reused by the register and the picker alike: Save and Cancel hide it, and whoever opened it
// last hears of every save through KarRefreshRow. The close box unloads it without a question.
#include "masterdata/CardBoxes.h"
#include "shell/WindowProtocol.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class OrvCombo;
}

namespace masterdata {

class dokSWKLA : public QDialog, public shell::RegisterWindow, public shell::RecordCard {
    Q_OBJECT
public:
    explicit dokSWKLA(QWidget *parent = nullptr);

    void KarOdczyt(const QString &opcja) override;
    QVariant KarZapisz(QString &opcja) override;
    void BaseChange() override;

    void cmdZapisz_Click();
    void cmdAnuluj_Click();

    QLineEdit *txtLp = nullptr;
    controls::OrvCombo *cmbIndksp = nullptr;
    QLineEdit *txtSymksp = nullptr;
    QPlainTextEdit *txtNazwa = nullptr;
    QPlainTextEdit *txtUwagi = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void load();
    void keyChanged();
    // The card hidden and idle: "0" in the key box, which reads nothing.
    void hideIdle();

    CardKey m_key;
    bool m_mayEdit = false;
};

} // namespace masterdata
