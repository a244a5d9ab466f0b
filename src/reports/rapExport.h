#pragma once
// "Zapisz, wyślij raport": the template selected in the print dialog written to a file in one of
// fifteen formats and, when asked, handed to the mail program as the attachment of a new message.
// The choices of the last export that produced a file are kept under Raporty\Eksport.
#include "platform/db/Database.h"
#include "reports/PrintRun.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace controls {
class OrvClick;
class OrvCombo;
} // namespace controls

namespace reports {

class rapExppar;

// What the export dialog exports: the print job of the template chosen, the contractor whose address
// it proposes ("swkon" and a key; an empty table: none), where its runs tell of themselves, and
// who is told of the report each run made (null for none).
struct ExportRequest {
    PrintJob job;
    QString mailTable;
    qint32 mailKey = 0;
    PrintFeedback feedback;
    std::function<void(const std::shared_ptr<reporting::Report> &)> made;
};

// One export format: its code, its text in the format box, the save dialog's description and
// name pattern, whether "&Parametry" applies, whether the box offers it.
struct ExpFormat {
    int code;
    const char *text;
    const char *description;
    const char *pattern;
    bool parametry;
    bool listed;
};

// The fifteen formats of the box in its order, then the two it does not offer (10 and 36). The
// spreadsheet formats write OOXML workbooks, so their pattern is "*.xlsx".
const std::vector<ExpFormat> &expFormats();
// The format of that code; null for one not in the table.
const ExpFormat *expFormat(int code);
// The save dialog's filter of a format: description, "|", pattern.
QString expFilter(const ExpFormat &format);

// The path with the extension of the format: a name holding "." keeps its part up to the first "."
// and gets the pattern's extension; a name without "." and an unknown code leave the path as it is.
QString expPathForFormat(const QString &path, int code);
// The format a path's name asks for: the chosen one while the name's extension is the chosen
// format's, or no format of the box writes that extension, or the name has none; else the first
// format of the box that writes it. A file is then never written in one format under another's name.
int expFormatForPath(const QString &path, int code);
// Splits a path at its last separator ("/" or "\"); without one the folder is empty.
void expPathSplit(const QString &path, QString &folder, QString &name);

// The base name of the file and subject of the mail: the database parameter "rap" + the user's id +
// "ExpPlik" (default "Raport" when missing; an export writes nothing), each "/" and "\" made "-".
QString expBaseName(db::Database &database, const QString &userId);
// The folder an export starts in: Raporty\Eksport "Folder", else "Folder raport", else the work folder.
QString expStartFolder();
// The address the export proposes for the mail context: only for "swkon" and a key above 0, the
// contractor's address, else the first non-empty address of its contact persons; else empty.
QString expAddressee(db::Database &database, const QString &opcja, qint32 key);
// The addressee box's list: contact persons and contractors with an address, by shown text.
QString expAddresseeSql();

// Sends the file by the mail mode ("Bez MAPI"). True when the message was handed over or the
// sender of mode "2" dealt with its own failure; false when the sender of mode "3" reported one.
// Throws what the mail program's failure is in the modes "1", "3" (no mail program) and the others.
bool expSend(const QString &mode, const QString &addressee, const QString &subject, const QString &path);

class rapExport : public QDialog {
    Q_OBJECT
public:
    rapExport(ExportRequest request, db::Database database, QWidget *parent = nullptr);
    ~rapExport() override;

    void ExpUstawEmail(const QString &par_opcja, qint32 par_indmail);

    void cmbFormat_ValueChanged();
    void txtPlik_ButtonClick();
    void cmdParametry_Click();
    void cmdOK_Click();
    // The format box takes the format the file name asks for, the name kept as it stands.
    void followName();

    int format() const;
    // The options window while it is loaded.
    rapExppar *options() const;
    QString subject() const { return m_baseName; }

    QGroupBox *fraZapisz = nullptr;
    controls::OrvCombo *cmbFormat = nullptr;
    QPushButton *cmdParametry = nullptr;
    controls::OrvClick *txtPlik = nullptr;
    QCheckBox *cbBezLogo = nullptr;
    QGroupBox *fraMail = nullptr;
    QCheckBox *cbMail = nullptr;
    controls::OrvCombo *cmbAdresat = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnuluj = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void build();
    void load();
    bool checkTarget(const QString &path);
    bool runExport(const QString &path);
    void store(const QString &path);
    void unload();

    ExportRequest m_request;
    db::Database m_database;
    QString m_programFolder;
    QString m_baseName;
    int m_storedCode = 31;
    bool m_keepName = false; // the format follows the name: the name is not made to follow it back
    QPointer<rapExppar> m_options;
};

// The print dialog's "...": the export dialog for the request, shown modally over `owner`; a run that
// produced nothing leaves it shown, not modally.
void ExportDialogShow(QWidget *owner, ExportRequest request);

} // namespace reports
