#pragma once
// The program parameters dialog ("Parametry programu"): the user's settings on four tabs, stored
// in the registry and applied to the running program on "OK" and "&Zastosuj".
#include "admin/ProgramParameters.h"
#include "admin/SettingsDialog.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace controls {
class OrvClick;
class OrvColor;
class OrvCombo;
class OrvUpDown;
} // namespace controls

namespace admin {

class dlgParPakiet : public SettingsDialog {
    Q_OBJECT
public:
    explicit dlgParPakiet(QWidget *parent = nullptr);

    bool Zapisz() override;
    // What the controls hold, in the stored forms.
    ProgramParameters parameters() const;
    // The colour number kolTlo holds ("1": the window colour).
    const QString &colourNumber() const { return colourNumber_; }
    // A folder box's browse button: the chosen folder into the box.
    void browse(controls::OrvClick *box, const QString &title);

    QTabWidget *tabPar = nullptr;
    // "&Ogólne"
    QCheckBox *cbZapiszWyjscie = nullptr;
    controls::OrvCombo *cmbUzyt = nullptr;
    // "&Foldery"
    controls::OrvClick *txtFolderPakiet = nullptr;
    controls::OrvClick *txtFolderBaza = nullptr;
    controls::OrvClick *txtFolderArch = nullptr;
    controls::OrvClick *txtFolderTemp = nullptr;
    controls::OrvClick *txtFolderDokum = nullptr;
    controls::OrvClick *txtFolderPomoc = nullptr;
    // "&Wygląd"
    controls::OrvColor *kolTlo = nullptr;
    QPlainTextEdit *txtPole = nullptr;
    controls::OrvCombo *cmbKarFontSize = nullptr;
    controls::OrvCombo *cmbSloFontSize = nullptr;
    controls::OrvCombo *cmbRozmiar = nullptr;
    // "&Aplikacja"
    controls::OrvCombo *cmbOkno = nullptr;
    QCheckBox *cbInstancje = nullptr;
    QCheckBox *cbPopraw = nullptr;
    QCheckBox *cbNieZamykaj = nullptr;
    QCheckBox *cbAutoRefresh = nullptr;
    controls::OrvUpDown *txtAutoRefresh = nullptr;
    controls::OrvCombo *cmbPoczta = nullptr;

private:
    QWidget *generalTab();
    QWidget *foldersTab();
    QWidget *lookTab();
    QWidget *applicationTab();
    controls::OrvClick *folderBox(const char *name, const QString &title, QWidget *parent);
    controls::OrvClick *folderBoxOf(FolderBox box) const;
    void showParameters(const ProgramParameters &p);
    void showColour(const QString &number);
    void autoRefreshToggled(bool on);

    QString colourNumber_;
    // A stored default user the list lacks is written back unless the user picks another entry.
    QString keptUser_;
    bool userPicked_ = false;
};

// The menu command "&Parametry programu...": the dialog shown modally over the main window,
// discarded when it closes.
void ParametryProgramuPokaz();

} // namespace admin
