/*
 * Scans one page into memory, previews it and writes it to the scan folder as a picture file. The
 * folder and format are read once, when the dialog is built; skanuj then fills page_ and name_
 * together, and zapisz works from those two, so a scan must succeed before anything can be saved.
 * The path travels back in plik_skan, which gets a value only after a successful write and which
 * ZrodloSkanDodaj reads once exec returns. The scanner picked in zrodlo is kept outside the
 * dialog, through setCurrentDevice, so SkanujDoPliku finds it again.
 */
#include "registers/dlgScaner.h"

#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"
#include "registers/Attachments.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "platform/controls/Accessibility.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace registers {

namespace {

// Read when a dialog is built and written in done; both must use the same key, or the choice is
// not carried to the next dialog.
const char FormatSetting[] = "Format skanu";
const char ScanProcedure[] = "SkanujDoPliku: ";
// Documents are scanned at a resolution that keeps print readable and files small.
constexpr int DocumentResolution = 150;
constexpr int JpegQuality = 70;
// The preview picture is stretched to this size, so a page whose sides are not 3:4 looks distorted
// there, while page_ keeps the scanned proportions.
constexpr int PreviewWidth = 360;
constexpr int PreviewHeight = 480;

// Each of the three characters becomes one dash, so a number such as "12/2024" cannot split the
// name into a folder and a file. Other characters pass unchanged.
QString fileNameSafe(QString name)
{
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('*')})
        name.replace(c, QLatin1Char('-'));
    return name;
}

QString noScannerText()
{
    return QStringLiteral("Program nie znalazł zainstalowanych sterowników typu SANE. Zainstaluj sterowniki i "
                          "spróbuj ponownie.");
}

// For failures that come back as a result and not as an exception. The error text is detail when
// there is one, else reason; the default number serves a failed scan, and zapisz passes FileAccess
// instead.
void reportScan(const QString &reason, qint32 number = shell::progerr::InvalidCall, const QString &detail = {})
{
    shell::ErrorReport(shell::programError(number, detail.isEmpty() ? reason : detail),
                       QString::fromUtf8(ScanProcedure) + reason);
}

// One chooser shared by all dialogs, empty until setSourceChooser assigns to it through this
// reference. While it is empty, zrodlo uses chooseFromList.
dlgScaner::SourceChooser &installedChooser()
{
    static dlgScaner::SourceChooser chooser;
    return chooser;
}

// The dialog's own list of scanners.
std::optional<QString> chooseFromList(QWidget *parent, const QList<scan::Device> &devices)
{
    QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("Źródło"));
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstZrodlo"));
    controls::describe(list, QStringLiteral("Skanery"));
    for (const scan::Device &device : devices) {
        auto *item = new QListWidgetItem(device.label(), list);
        // The row shows the label, but acquire and setCurrentDevice take the device name, so the
        // name travels with the item and is read back on OK.
        item->setData(Qt::UserRole, device.name);
        // Preselects the scanner in use. When none was chosen yet or it is no longer listed, the
        // check after the loop falls back to the first row.
        if (device.name == scan::currentDevice())
            list->setCurrentItem(item);
    }
    if (!list->currentItem())
        list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toString();
}

} // namespace

QString salesScanName(qint32 registerKey, const QString &number, int attachments)
{
    return fileNameSafe(QStringLiteral("sp%1_%2_s%3").arg(registerKey).arg(number).arg(attachments + 1));
}

// The joined name is cleaned in one go, so the supplier's number is covered too: register 2,
// number "7/2024", supplier's number "A*1" and one attachment give "zak2_7-2024_A-1_s2".
QString purchaseScanName(qint32 registerKey, const QString &number, const QString &supplierNumber, int attachments)
{
    QString name = QStringLiteral("zak%1_").arg(registerKey) + number;
    if (!supplierNumber.isEmpty())
        name += QLatin1Char('_') + supplierNumber;
    return fileNameSafe(name + QStringLiteral("_s") + QString::number(attachments + 1));
}

QString scanFolder()
{
    if (const QString &documents = shell::settings().FolderDokumenty; !documents.isEmpty())
        return shell::nativeFolder(documents);
    if (const QString temp = qEnvironmentVariable("TEMP"); !temp.isEmpty())
        return temp;
    return shell::writableProgramFolder();
}

// An error in the result goes to reportScan, an exception to ErrorReport, and both end in nullopt,
// so a caller needs to test just the optional and report nothing itself.
std::optional<QImage> SkanujDoPliku(QWidget *window)
{
    try {
        scan::Scanner &scanner = scan::scanner();
        // A chosen device came from the service's own list; otherwise the list is asked once here
        // (on a network that can take seconds) and its first device scanned.
        QString device = scan::currentDevice();
        if (device.isEmpty()) {
            const QList<scan::Device> devices = scanner.devices();
            if (devices.isEmpty())
                ui::message(window, noScannerText(), ui::Icon::Critical);
            else
                device = devices.front().name;
        }
        const scan::Acquisition page = scanner.acquire(device, {{QStringLiteral("resolution"), DocumentResolution}});
        if (page.ok())
            return page.image;
        reportScan(page.error);
    } catch (...) {
        shell::ErrorReport(QString::fromUtf8(ScanProcedure));
    }
    return std::nullopt;
}

// ---- The dialog --------------------------------------------------------------------------------

dlgScaner::dlgScaner(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgScaner"));
    setWindowTitle(QStringLiteral("Skanowany dokument (podgląd)"));
    buildControls();

    // Kept for the life of the dialog, so taken and zapisz look in the same folder even if the
    // settings change meanwhile.
    folder_ = scanFolder();
    const QString stored = shell::RegProgStringRead(QString::fromLatin1(FormatSetting), QStringLiteral("jpg"));
    // Anything stored other than "jpg" is read as "gif". format_ does not change after this:
    // clicking the other radio button takes effect through done, for the next dialog.
    format_ = stored == QLatin1String("jpg") ? QStringLiteral("jpg") : QStringLiteral("gif");
    (format_ == QLatin1String("jpg") ? rbjpg : rbGIF)->setChecked(true);

    connect(cmdSkanuj, &QPushButton::clicked, this, [this] { skanuj(); });
    connect(cmbZapisz, &QPushButton::clicked, this, [this] { zapisz(); });
    // An empty path tells ZrodloSkanDodaj that there is nothing to attach.
    connect(cmdAnuluj, &QPushButton::clicked, this, [this] {
        plik_skan.clear();
        reject();
    });
    connect(cmdZrodlo, &QPushButton::clicked, this, [this] { zrodlo(); });
}

void dlgScaner::buildControls()
{
    const auto named = [](QWidget *widget, const char *name) { controls::named(widget, QString::fromLatin1(name)); };
    imgScan = new QLabel(this);
    named(imgScan, "imgScan");
    imgScan->setFrameShape(QFrame::Box);
    imgScan->setScaledContents(true);
    imgScan->setFixedSize(PreviewWidth, PreviewHeight);

    auto *label = new QLabel(QStringLiteral("Nazwa pliku"), this);
    txtNazwaPlik = new QLineEdit(this);
    named(txtNazwaPlik, "txtNazwaPlik");
    label->setBuddy(txtNazwaPlik);
    cmdSkanuj = new QPushButton(QStringLiteral("Skanuj"), this);
    cmdAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    cmbZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    cmdZrodlo = new QPushButton(QStringLiteral("Źródło"), this);
    named(cmdSkanuj, "cmdSkanuj");
    named(cmdAnuluj, "cmdAnuluj");
    named(cmbZapisz, "cmbZapisz");
    named(cmdZrodlo, "cmdZrodlo");
    // skanuj enables it after the first successful scan; before that there is no page to write.
    cmbZapisz->setEnabled(false);

    auto *formatFrame = new QGroupBox(QStringLiteral("w formacie"), this);
    rbjpg = new QRadioButton(QStringLiteral("JPG"), formatFrame);
    rbGIF = new QRadioButton(QStringLiteral("GIF"), formatFrame);
    named(rbjpg, "rbjpg");
    named(rbGIF, "rbGIF");
    auto *formats = new QVBoxLayout(formatFrame);
    formats->addWidget(rbjpg);
    formats->addWidget(rbGIF);

    auto *side = new QVBoxLayout;
    side->addWidget(cmdAnuluj);
    side->addWidget(cmbZapisz);
    side->addWidget(formatFrame);
    side->addWidget(cmdZrodlo);
    side->addStretch();

    auto *layout = new QGridLayout(this);
    layout->addWidget(imgScan, 0, 0, 1, 3);
    layout->addLayout(side, 0, 3);
    layout->addWidget(label, 1, 0);
    layout->addWidget(txtNazwaPlik, 1, 1);
    layout->addWidget(cmdSkanuj, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void dlgScaner::setSourceChooser(SourceChooser chooser)
{
    installedChooser() = std::move(chooser);
}

// The link test matters for a symbolic link whose target is gone: exists follows the link and
// answers no, yet the name is occupied.
bool dlgScaner::taken(const QString &name) const
{
    const QString path = QDir(folder_).filePath(name + QLatin1Char('.') + format_);
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// Tries the name itself, then one random number from 0 to 99, then 0, 1, 2 and so on. With "a" and
// "a_#57" present and 57 drawn, the next try is "a_#0". The answer holds only for the moment of
// the check, so zapisz asks again.
QString dlgScaner::freeName(const QString &name) const
{
    if (!taken(name))
        return name;
    const QString numbered = name + QStringLiteral("_#");
    QString candidate = numbered + QString::number(QRandomGenerator::global()->bounded(100));
    for (int n = 0; taken(candidate); ++n)
        candidate = numbered + QString::number(n);
    return candidate;
}

// The free name is shown at once but stored in name_ only together with its page. A failed scan
// therefore leaves an earlier page and its name ready to save. Text typed into the box after the
// scan is not read by zapisz.
void dlgScaner::skanuj()
{
    ui::HourglassGuard busy;
    const QString name = freeName(txtNazwaPlik->text());
    txtNazwaPlik->setText(name);
    const std::optional<QImage> page = SkanujDoPliku(this);
    if (!page)
        return;
    raise();
    activateWindow();
    name_ = name;
    page_ = *page;
    imgScan->setPixmap(QPixmap::fromImage(page_));
    cmbZapisz->setEnabled(true);
}

void dlgScaner::zapisz()
{
    if (page_.isNull())
        return;
    const bool jpeg = format_ == QLatin1String("jpg");
    scan::SaveResult saved;
    QString path;
    {
        ui::HourglassGuard busy;
        // A file of the name may have appeared since the scan: the scan then takes a free name.
        do {
            // A save that answers Exists starts another round. The number is added to the current
            // name_, so "a_#5" taken meanwhile becomes something like "a_#5_#31".
            name_ = freeName(name_);
            path = QDir(folder_).filePath(name_ + QLatin1Char('.') + format_);
            saved = jpeg ? scan::saveJpeg(page_, path, JpegQuality) : scan::saveGif(page_, path);
        } while (saved.status == scan::Saved::Exists);
    }
    // The dialog stays open with the page still held, so the user can try to save again. The busy
    // cursor has already ended with the block above.
    if (saved.status != scan::Saved::Ok) {
        reportScan(jpeg ? QStringLiteral("Błąd konwersji pliku bmp na jpg")
                        : QStringLiteral("Błąd konwersji pliku bmp na gif"),
                   shell::progerr::FileAccess, saved.error);
        return;
    }
    txtNazwaPlik->setText(name_);
    // Set before accept, because the caller reads it as soon as exec returns.
    plik_skan = path;
    accept();
}

void dlgScaner::zrodlo()
{
    const QList<scan::Device> devices = scan::scanner().devices();
    if (devices.isEmpty()) {
        ui::message(this, noScannerText(), ui::Icon::Critical);
        return;
    }
    const SourceChooser &chooser = installedChooser();
    const std::optional<QString> chosen = chooser ? chooser(this, devices) : chooseFromList(this, devices);
    if (chosen)
        scan::setCurrentDevice(*chosen);
}

// accept, reject, Esc and the close box all lead here, so one override covers them. It stores the
// state of the radio button, not format_.
void dlgScaner::done(int result)
{
    shell::RegProgStringSave(QString::fromLatin1(FormatSetting),
                             rbjpg->isChecked() ? QStringLiteral("jpg") : QStringLiteral("gif"));
    QDialog::done(result);
}

bool ZrodloSkanDodaj(QWidget *owner, const QString &proposedName, QTreeWidget &list)
{
    // The path is copied out before the block destroys the dialog, so the scan window is gone when
    // the file is attached. An empty path stops the condition before ZrodloPlikDodaj is called.
    QString file;
    {
        dlgScaner dialog(owner);
        dialog.txtNazwaPlik->setText(proposedName);
        dialog.exec();
        file = dialog.plik_skan;
    }
    return !file.isEmpty() && ZrodloPlikDodaj(file, list);
}

} // namespace registers
