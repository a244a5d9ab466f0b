#pragma once
// The scanner dialog of the document editors: scans one page, shows it, saves it as a JPEG or GIF
// file under the name in its name box, and hands the file's path back to the editor, which attaches
// it (ZrodloPlikDodaj).
//
// A saved scan never replaces a file: a name already taken in the scan folder gets "_#" and a number.
#include "platform/scan/Scanner.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace registers {

// The base name proposed for the next scan of a sales document: "sp" + register + "_" + number +
// "_s" + (attachments + 1), with "/", "\" and "*" made "-" ("sp3_12-2024_s1").
QString salesScanName(qint32 registerKey, const QString &number, int attachments);
// The same for a purchase document: "zak" + register + "_" + number, "_" + the supplier's number
// when there is one, then "_s" + (attachments + 1).
QString purchaseScanName(qint32 registerKey, const QString &number, const QString &supplierNumber, int attachments);

// Where scans are saved: the documents folder, else the folder in the environment variable TEMP,
// else the program's folder.
QString scanFolder();

// Scans one page from the chosen scanner (the first found when none is chosen). Without any scanner
// the user is told so first; a failed scan is reported as "SkanujDoPliku: " + the reason.
std::optional<QImage> SkanujDoPliku(QWidget *window);

class dlgScaner : public QDialog {
public:
    explicit dlgScaner(QWidget *parent = nullptr);

    // The full path of the saved scan after "Zapisz"; empty otherwise.
    QString plik_skan;

    QLabel *imgScan;
    QLineEdit *txtNazwaPlik;
    QPushButton *cmdSkanuj;
    QPushButton *cmdAnuluj;
    QPushButton *cmbZapisz;
    QPushButton *cmdZrodlo;
    QRadioButton *rbjpg;
    QRadioButton *rbGIF;

    // The format this dialog saves in, read from "Format skanu" when it opened: "jpg" or "gif".
    const QString &format() const { return format_; }
    const QString &folder() const { return folder_; }

    // How "Źródło" lets the user pick a scanner; a test installs its own (empty: the dialog's list).
    using SourceChooser = std::function<std::optional<QString>(QWidget *parent, const QList<scan::Device> &)>;
    static void setSourceChooser(SourceChooser chooser);

    // Ending the dialog in any way remembers the chosen option as the next dialog's format.
    void done(int result) override;

private:
    void buildControls();
    void skanuj();
    void zapisz();
    void zrodlo();
    // name, or name + "_#" + a number, whichever is free in the scan folder for this format.
    QString freeName(const QString &name) const;
    bool taken(const QString &name) const;

    QString folder_;
    QString format_ = QStringLiteral("jpg");
    QString name_; // the base name of the page scanned
    QImage page_;
};

// What an editor's scan button does: shows the dialog over owner with the proposed name and adds
// the saved scan to the attachment list. True when an item was added.
bool ZrodloSkanDodaj(QWidget *owner, const QString &proposedName, QTreeWidget &list);

} // namespace registers
