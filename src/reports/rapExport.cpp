/*
 * Lets the user save a report to a file in a chosen format and, if wanted, mail that file. The
 * format table links codes, extensions and captions; helpers keep the path and the format in step
 * in both directions. The window builds its controls, loads the remembered choices, and on OK
 * checks the target, runs the print job in export mode, sends the message and then stores the
 * choices. A failure before that last step brings the window back with nothing stored. However the
 * window ends, it restores the working folder it found and drops the options window.
 */
#include "reports/rapExport.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/Login.h"
#include "connection/UserModal.h"
#include "framework/LogoFile.h"
#include "framework/RecordHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/mail/Mail.h"
#include "platform/ui/Ui.h"
#include "reports/ModOutlook.h"
#include "reports/PrintRun.h"
#include "reports/ExportSettings.h"
#include "reports/rapExppar.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace reports {

namespace {

// Settings group shared by load, expStartFolder and store; the entry names "Format", "Folder",
// "Mail" and "Logo" must agree between reading and writing.
const QString kKey = QStringLiteral("Eksport");

// An empty folder gives the bare name, so a path typed without a folder is still without one after
// its extension changes.
QString joinPath(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

// A file the export may replace: a file (no folder) in a folder this user can write, as the new
// file is renamed over it there.
bool replaceable(const QString &path, const QString &folder)
{
    const QFileInfo file(path);
    // A path without a folder part is relative to the working directory, so that is the directory
    // tested.
    const QFileInfo directory(folder.isEmpty() ? QStringLiteral(".") : folder);
    return !file.isDir() && directory.isWritable();
}

} // namespace

// Built once and not changed afterwards, which is what lets expFormat hand out pointers into it.
// The order matters: it is the order of the format box, and expFormatForPath takes the first
// listed entry with a matching extension. The last two flags say whether the options button is
// enabled and whether the box offers the format. Codes 10 and 36 are not offered and so have no
// caption, yet a stored setting can still select them.
const std::vector<ExpFormat> &expFormats()
{
    static const std::vector<ExpFormat> formats = {
        {31, "Acrobat Portable Document Format (PDF)", "Acrobat Portable Document (*.pdf)", "*.pdf", true, true},
        {6, "Dane formatowane znakami tabulacji (TSV)", "Dane formatowane znakami tabulacji (*.tsv)", "*.tsv", true,
         true},
        {5, "Dane rodzielone przecinkami (CSV)", "Dane rozdzielone przecinkami (*.csv)", "*.csv", true, true},
        {2, "Data Interchange Format (DIF)", "Data Interchange Format (*.dif)", "*.dif", true, true},
        {22, "Excel 5.0 (XLS)", "Microsoft Excel 5.0  (*.xls)", "*.xlsx", true, true},
        {28, "Excel 7.0 (XLS)", "Microsoft Excel 7.0  (*.xls)", "*.xlsx", true, true},
        {30, "Excel 8.0 (XLS)", "Microsoft Excel 8.0  (*.xls)", "*.xlsx", true, true},
        {24, "HTML 3.2 Standard (HTM)", "HTML 3.2 Standard  (*.html)", "*.html", true, true},
        {25, "HTML 3.2 Extend (HTM)", "HTML 3.2 Extend  (*.html)", "*.html", true, true},
        {32, "DHTML 4.0 (HTM)", "DHTML 4.0  (*.html)", "*.html", true, true},
        {8, "MS-DOS Text (TXT)", "MS DOS Tekst (*.txt)", "*.txt", false, true},
        {14, "MS Word (DOC)", "Microsoft Word  (*.doc)", "*.doc", false, true},
        {35, "Rich Text Format (RTF)", "Rich Text Format (*.rtf)", "*.rtf", true, true},
        {7, "Tekst formatowany rozdzielony znakiem (TXT)", "Tekst formatowany rozdzielony znakiem (*.txt)", "*.txt",
         true, true},
        {9, "Tekst formatowany znakami tabulacji (TTX)", "Tekst formatowany znakiem tablulacji (*.ttx)", "*.ttx", true,
         true},
        {10, "", "Tekst stronicowany (*.txt)", "*.txt", false, false},
        {36, "", "XML (*.xml)", "*.xml", true, false},
    };
    return formats;
}

// Null for a code outside the table; callers must test it, as a stored setting can hold any
// number.
const ExpFormat *expFormat(int code)
{
    for (const ExpFormat &format : expFormats())
        if (format.code == code)
            return &format;
    return nullptr;
}

// Caption and pattern joined by a bar, as in "Rich Text Format (*.rtf)|*.rtf".
QString expFilter(const ExpFormat &format)
{
    return QString::fromUtf8(format.description) + QLatin1Char('|') + QString::fromUtf8(format.pattern);
}

// Cuts at the last separator of either kind, so mixed slashes work: "C:/Raporty\a.pdf" gives the
// folder "C:/Raporty" and the name "a.pdf". The separator belongs to neither part. Without one the
// folder is empty and, with at being -1, the name starts at 0 and is the whole path.
void expPathSplit(const QString &path, QString &folder, QString &name)
{
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    folder = at < 0 ? QString() : path.left(at);
    name = path.mid(at + 1);
}

// Gives the path the extension of the format: "C:/Raporty/a.pdf" with code 5 becomes
// "C:/Raporty/a.csv". An unknown code, an empty name or a name without a dot returns the path
// untouched. The dot is looked for in the name alone, so dots in folder names play no part.
QString expPathForFormat(const QString &path, int code)
{
    const ExpFormat *format = expFormat(code);
    QString folder;
    QString name;
    expPathSplit(path, folder, name);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (!format || name.isEmpty() || dot < 0)
        return path;
    // The pattern loses its leading "*." and the name keeps its own dot, so "a." and "csv" join
    // with a single dot.
    return joinPath(folder, name.left(dot + 1) + QString::fromUtf8(format->pattern).mid(2));
}

// The opposite direction of expPathForFormat: the format that a typed extension asks for. The
// current code has priority when it already writes that extension, since several formats share
// one: "a.html" keeps code 32 if that is chosen, but from code 31 it moves to 24, the first listed
// match. No extension, or one the table lacks, keeps the code.
int expFormatForPath(const QString &path, int code)
{
    QString folder;
    QString name;
    expPathSplit(path, folder, name);
    const QString extension = QFileInfo(name).suffix();
    const auto writes = [&extension](const ExpFormat &format) {
        return QString::fromUtf8(format.pattern).mid(2).compare(extension, Qt::CaseInsensitive) == 0;
    };
    const ExpFormat *chosen = expFormat(code);
    if (extension.isEmpty() || (chosen && writes(*chosen)))
        return code;
    for (const ExpFormat &format : expFormats())
        if (format.listed && writes(format))
            return format.code;
    return code;
}

// The user's own file name setting, "Raport" by default. Slashes become hyphens, because
// expPathSplit would otherwise take the part before them for a folder: "2/15" turns into "2-15".
// The window also uses the result as the subject of the message.
QString expBaseName(db::Database &database, const QString &userId)
{
    QString name = connection::BaseParValue(database, QStringLiteral("rap") + userId + QStringLiteral("ExpPlik"),
                                            QStringLiteral("Raport"));
    return name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
}

// The folder of the last completed export comes first, then the configured report folder, then the
// work folder. An empty stored folder counts as none.
QString expStartFolder()
{
    const QString stored = shell::RegReportKeyRead(kKey, QStringLiteral("Folder"));
    if (!stored.isEmpty())
        return stored;
    if (!shell::settings().FolderRaport.isEmpty())
        return shell::nativeFolder(shell::settings().FolderRaport);
    return shell::workFolder();
}

// The address to propose for a record: the contractor's own if filled in, otherwise the first
// non-empty one among its contact persons. Any table but "swkon", or a key that is not positive,
// gives an empty string without a query.
QString expAddressee(db::Database &database, const QString &opcja, qint32 key)
{
    if (opcja != QLatin1String("swkon") || key <= 0)
        return {};
    QString address;
    try {
        db::Recordset contractor =
            database.openRecordset(QStringLiteral("SELECT Email FROM swkon WHERE indkon = ") + QString::number(key),
                                   db::RecordsetType::Snapshot);
        if (!contractor.eof())
            address = framework::RstToText(contractor.field(0)).toString();
        contractor.close();
        if (!address.isEmpty())
            return address;
        db::Recordset persons =
            database.openRecordset(QStringLiteral("SELECT Email FROM swpko WHERE indkon = ") + QString::number(key),
                                   db::RecordsetType::Snapshot);
        // The loop tests the address after each step, so persons with an empty e-mail are passed
        // over and the first one found ends it.
        for (; !persons.eof() && address.isEmpty(); persons.moveNext())
            address = framework::RstToText(persons.field(0)).toString();
    } catch (...) {
        // the box stays on what was found so far
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
    return address;
}

// Each row pairs an address with the text to show. The condition on Email also drops null
// addresses, UNION merges identical rows, and ORDER BY 2 sorts both halves together by the shown
// text.
QString expAddresseeSql()
{
    return QStringLiteral("SELECT Email, Nazwisko & ' ' & Imie & ' [' & Email & ']' AS Tekst FROM swpko "
                          "WHERE Email <> '' "
                          "UNION SELECT Email, Left(Nazwa, 30) & ' [' & Email & ']' AS Tekst FROM swkon "
                          "WHERE Email <> '' ORDER BY 2");
}

// Sends the file by the configured mail mode. Mode "3" passes on the result of its call; the
// others return true once their call comes back, so a failure there reaches the caller only as an
// exception. Any mode other than "2" and "3", an empty one included, uses the general mail client.
bool expSend(const QString &mode, const QString &addressee, const QString &subject, const QString &path)
{
    const QString body = QStringLiteral("Poczta z załącznikiem");
    if (mode == QLatin1String("2")) {
        SendOutlookMail(subject, addressee, body, path);
        return true;
    }
    if (mode == QLatin1String("3"))
        return SendOutlook2010Mail(subject, addressee, body, path);
    // "1" and the mail programs' own interface: the addressee, the subject and the file.
    mail::Message message;
    message.subject = subject;
    message.recipient = addressee;
    message.attachments = {path};
    mail::mailClient().send(message);
    return true;
}

// ---- The window ---------------------------------------------------------------------------------

rapExport::rapExport(ExportRequest request, db::Database database, QWidget *parent)
    : QDialog(parent), m_request(std::move(request)), m_database(std::move(database))
{
    setObjectName(QStringLiteral("rapExport"));
    setWindowTitle(QStringLiteral("Zapisz, wyślij raport"));
    connection::setFixedDialogFrame(this);
    // The controls must exist before load fills them.
    build();
    load();
}

rapExport::~rapExport() = default;

void rapExport::build()
{
    fraZapisz = controls::named(new QGroupBox(QStringLiteral("Zapisz raport"), this), QStringLiteral("fraZapisz"));
    cmbFormat = controls::named<controls::OrvCombo>("cmbFormat", fraZapisz);
    cmdParametry = controls::pushButton(fraZapisz, QStringLiteral("cmdParametry"), QStringLiteral("&Parametry"));
    txtPlik = controls::named<controls::OrvClick>("txtPlik", fraZapisz);
    txtPlik->button()->setText(QStringLiteral("Przeglądaj..."));
    // Focus given to the composite box lands in its text field, where the name is typed.
    txtPlik->setFocusProxy(txtPlik->editor());
    cbBezLogo = controls::named(new QCheckBox(QStringLiteral("Nie załączaj logo firmy"), fraZapisz),
                                QStringLiteral("cbBezLogo"));
    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(cmbFormat, 1);
    formatRow->addWidget(cmdParametry);
    auto *save = new QFormLayout(fraZapisz);
    save->addRow(controls::labelFor(QStringLiteral("&Forma pliku:"), cmbFormat), formatRow);
    save->addRow(controls::labelFor(QStringLiteral("&Nazwa pliku:"), txtPlik), txtPlik);
    save->addRow(cbBezLogo);

    fraMail = controls::named(new QGroupBox(this), QStringLiteral("fraMail"));
    cbMail = controls::named(new QCheckBox(QStringLiteral("Wyślij pocztą jako &załącznik wiadomości"), this),
                             QStringLiteral("cbMail"));
    cmbAdresat = controls::named<controls::OrvCombo>("cmbAdresat", fraMail);
    auto *mailBox = new QFormLayout(fraMail);
    mailBox->addRow(controls::labelFor(QStringLiteral("Adresat:"), cmbAdresat), cmbAdresat);

    cmdOK = controls::pushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraZapisz);
    layout->addWidget(cbMail);
    layout->addWidget(fraMail);
    layout->addLayout(buttons);

    // Connected before load runs, so the stored format set there already reaches
    // cmbFormat_ValueChanged and corrects the extension of the proposed name.
    connect(cmbFormat, &controls::OrvCombo::ValueChanged, this, &rapExport::cmbFormat_ValueChanged);
    connect(txtPlik, &controls::OrvClick::ButtonClick, this, &rapExport::txtPlik_ButtonClick);
    // Reacts when the user leaves the field or presses Enter. Setting the text from code does not
    // raise this signal, which is why txtPlik_ButtonClick calls followName itself.
    connect(txtPlik->editor(), &QLineEdit::editingFinished, this, &rapExport::followName);
    connect(cmdParametry, &QPushButton::clicked, this, &rapExport::cmdParametry_Click);
    connect(cmdOK, &QPushButton::clicked, this, &rapExport::cmdOK_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void rapExport::load()
{
    // Remembered so that unload can put the working directory back, whatever changes it while the
    // window is open.
    m_programFolder = QDir::currentPath();
    m_baseName = expBaseName(m_database, connection::currentUser().UserId);
    // The name has to be in place before the format is set: it starts as ".pdf", and the format's
    // handler then swaps the extension, for example to ".rtf" for a stored 35.
    txtPlik->setText(joinPath(expStartFolder(), m_baseName + QStringLiteral(".pdf")));
    for (const ExpFormat &entry : expFormats())
        if (entry.listed)
            cmbFormat->AddEntry(entry.code, QString::fromUtf8(entry.text));
    const QString stored = shell::RegReportKeyRead(kKey, QStringLiteral("Format"));
    // PDF when nothing is stored. The code is kept in a member because format() falls back on it
    // when the box has no value.
    m_storedCode = stored.isEmpty() ? 31 : stored.toInt();
    cmbFormat->setValue(m_storedCode);
    if (cmbFormat->Value().isNull()) // a format the box does not offer: its extension all the same
        cmbFormat_ValueChanged();
    cbMail->setChecked(shell::RegReportKeyRead(kKey, QStringLiteral("Mail")) == QLatin1String("1"));
    cbBezLogo->setChecked(shell::RegReportKeyRead(kKey, QStringLiteral("Logo")) == QLatin1String("1"));
    cmbAdresat->setDatabase(m_database);
    cmbAdresat->setSlownik(QStringLiteral("SWPKO"));
    cmbAdresat->setNullEntry(QStringLiteral("(brak) - wybór z książki adresowej"));
    cmbAdresat->setSql(expAddresseeSql());
    // A list of addressees that cannot be read is reported, but the window still opens and can
    // save to a file.
    try {
        cmbAdresat->Refresh();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Form_Load"));
    }
    // Starts with no addressee chosen. ExpUstawEmail may replace this, so it has to be called
    // after construction.
    cmbAdresat->setValue(QVariant());
    ui::hourglass(false);
}

rapExppar *rapExport::options() const
{
    return m_options.data();
}

// The code in force: the box's value, or the stored code while the box is empty. A stored 36,
// which the box does not offer, is therefore still exported as such until the user picks another
// format.
int rapExport::format() const
{
    const QVariant value = cmbFormat->Value();
    return value.isNull() ? m_storedCode : value.toInt();
}

// An empty result leaves the current choice alone, so a record without an address does not clear
// the box.
void rapExport::ExpUstawEmail(const QString &par_opcja, qint32 par_indmail)
{
    const QString address = expAddressee(m_database, par_opcja, par_indmail);
    if (!address.isEmpty())
        cmbAdresat->setValue(address);
}

// Brings the options button and the file's extension into line with the format. An unknown code
// leaves the button enabled and, through expPathForFormat, the name unchanged.
void rapExport::cmbFormat_ValueChanged()
{
    const ExpFormat *entry = expFormat(format());
    cmdParametry->setEnabled(!entry || entry->parametry);
    // The flag is set while followName changes the format because of the name; rewriting the name
    // then would overwrite what the user typed.
    if (!m_keepName)
        txtPlik->setText(expPathForFormat(txtPlik->Text(), format()));
}

// Selects the format that the typed extension calls for: "a.rtf" typed while PDF is chosen moves
// the box to 35. The path itself stays as typed.
void rapExport::followName()
{
    const int asked = expFormatForPath(txtPlik->Text(), format());
    if (asked == format())
        return;
    // Restores the flag on leaving the function, also by an exception, so later choices in the box
    // change the extension again.
    const QScopedValueRollback<bool> keep(m_keepName, true);
    cmbFormat->setValue(asked);
}

void rapExport::txtPlik_ButtonClick()
{
    QString folder;
    QString name;
    expPathSplit(txtPlik->Text(), folder, name);
    const ExpFormat *entry = expFormat(format());
    ui::FileChoice choice;
    choice.title = QStringLiteral("Zapisz raport jako...");
    choice.folder = folder;
    choice.fileName = txtPlik->Text();
    choice.filter = entry ? expFilter(*entry) : QString();
    ui::hourglass(false);
    // No value means the user cancelled, and the name and format stay as they were.
    const std::optional<QString> chosen = ui::chooseSaveFile(this, choice);
    if (!chosen)
        return;
    try {
        if (!chosen->isEmpty()) {
            txtPlik->setText(*chosen);
            followName();
        }
    } catch (...) {
        shell::ErrorReport(QStringLiteral("Eksport:Plik"));
    }
}

void rapExport::cmdParametry_Click()
{
    {
        // The inner block ends the hourglass before the modal window opens; otherwise it would
        // last as long as the user works there.
        ui::HourglassGuard hourglass;
        // Created on first use and kept after OK, so a later click reopens the same window and
        // runExport can read its options. The format is passed each time, as it may have changed
        // in between.
        if (!m_options)
            m_options = new rapExppar(this);
        m_options->UstawOkno(qint16(format()));
    }
    connection::showModal(*m_options);
    if (m_options && m_options->result() == QDialog::Rejected)
        delete m_options.data(); // "Anuluj" and the close box unload it: its choices are gone
}

// Decides whether the export may write to the path, asking the user where needed. False means the
// window stays open for a correction. The order is name, folder, existing file: a missing folder
// is created on consent, and a file already there needs both consent and a folder that can be
// written. The preset answers differ, Yes for creating a folder and No for replacing a file.
bool rapExport::checkTarget(const QString &path)
{
    QString folder;
    QString name;
    expPathSplit(path, folder, name);
    if (name.isEmpty()) {
        ui::message(this, QStringLiteral("Wprowadź nazwę pliku."), ui::Icon::Exclamation);
        txtPlik->editor()->setFocus();
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        if (ui::ask(this, QStringLiteral("Folder: ") + folder + QStringLiteral(" nie istnieje. Utworzyć nowy folder?"),
                    ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::Yes) != ui::Answer::Yes)
            return false;
        if (!framework::CreateFolderAll(folder)) {
            ui::message(this, QStringLiteral("Błąd tworzenia folderu: ") + folder, ui::Icon::Exclamation);
            return false;
        }
    }
    if (!QFileInfo::exists(path))
        return true;
    if (ui::ask(this, QStringLiteral("Plik: ") + path + QStringLiteral(" istnieje na dysku. Zastąpić istniejący plik?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return false;
    // The old file stays until the new one is written; it is replaced only when that can be done.
    if (!replaceable(path, folder)) {
        ui::message(this,
                    QStringLiteral("Brak dostępu do pliku: ") + path +
                        QStringLiteral(". Sprawdź czy plik nie jest otwarty przez inny program / użytkownika. Usuń "
                                       "przyczynę błędu lub zmień nazwę pliku i spróbuj ponownie."),
                    ui::Icon::Information);
        return false;
    }
    return true;
}

// Makes the file and, if ticked, mails it. False when no report was made or when the mail call
// says it failed; in the second case the export itself has already run.
bool rapExport::runExport(const QString &path)
{
    // A reference to the current export record, so the settings gathered here remain in it after
    // the call; the job receives a copy.
    RepExportRec &record = RepExportCurrent();
    ExpParametryZbierz(record, format(), m_options ? std::optional(m_options->options()) : std::nullopt, path);
    // Set after the options are gathered, so the file destination and the path hold whatever the
    // options window contributed.
    record.DestinationType = 1;
    record.DiskFileName = path;
    // Works on a copy, leaving the request's job as it was for another try after a failure.
    PrintJob job = m_request.job;
    job.mode = PrintMode::Export;
    job.exportOptions = record;
    job.bezlogo = cbBezLogo->isChecked();
    const std::shared_ptr<reporting::Report> made = RepPrint(job, m_request.feedback);
    // Called before the null test, so the requester also learns that no report was made.
    if (m_request.made)
        m_request.made(made);
    if (!made)
        return false;
    if (!cbMail->isChecked())
        return true;
    ui::HourglassGuard hourglass;
    // With no addressee chosen the message goes out with an empty recipient.
    const QVariant addressee = cmbAdresat->Value();
    return expSend(shell::settings().PocztaTryb, addressee.isNull() ? QString() : addressee.toString(), m_baseName,
                   path);
}

// Remembers the choices for the next opening. The file name is left out, as load takes it from
// expBaseName each time; the tick boxes are stored as "1" or "0", and load compares with "1".
void rapExport::store(const QString &path)
{
    QString folder;
    QString name;
    expPathSplit(path, folder, name);
    shell::RepReportKeySave(kKey, QStringLiteral("Format"), QString::number(format()));
    shell::RepReportKeySave(kKey, QStringLiteral("Folder"), folder);
    shell::RepReportKeySave(kKey, QStringLiteral("Mail"),
                            cbMail->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    shell::RepReportKeySave(kKey, QStringLiteral("Logo"),
                            cbBezLogo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void rapExport::cmdOK_Click()
{
    const QString path = txtPlik->Text();
    try {
        // Brings the format into line with the extension once more before anything is written. It
        // changes the format and not the name, so the path read above still holds.
        followName();
        if (!checkTarget(path))
            return;
        // The window leaves the screen before the export starts; processing the pending events
        // lets the hiding take effect first.
        hide();
        QCoreApplication::processEvents();
        if (!runExport(path)) {
            show(); // nothing produced or sent: the window again, nothing stored
            return;
        }
        // Reached after a successful export, and a successful sending if asked for, so a failed
        // attempt does not change the remembered settings.
        store(path);
    } catch (...) {
        // An exception from any step, storing included, is reported and the window returns with
        // its entries intact.
        shell::ErrorReport(QStringLiteral("Eksport:OK"));
        show();
        return;
    }
    accept();
}

// Both accept and reject end here, so OK and "Anuluj" clean up alike.
void rapExport::done(int result)
{
    unload();
    QDialog::done(result);
}

// The base class turns closing a visible dialog into reject, which leads to done and a second
// unload. That one finds the options window gone and sets the same folder again.
void rapExport::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

void rapExport::unload()
{
    QDir::setCurrent(m_programFolder);
    delete m_options.data();
}

// Opens the export window for a request, with the address of its record proposed. The window frees
// itself on closing, so it is not to be used after showModal.
void ExportDialogShow(QWidget *owner, ExportRequest request)
{
    // Table and key are copied out first, because the request is moved into the window below.
    const QString table = request.mailTable;
    const qint32 key = request.mailKey;
    auto *window = new rapExport(std::move(request), connection::BaseCurrent(), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->ExpUstawEmail(table, key);
    connection::showModal(*window);
}

} // namespace reports
