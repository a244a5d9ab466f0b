/*
 * Fills in what a report template cannot draw by itself: an envelope's logo and postage imprint,
 * product pictures, and the English gloss on a buyer's tax number. Handlers are attached in two
 * ways. registerTemplateHandlers files those that need nothing from the job under a template and
 * section name, while bindLayoutSteps sets closures on one report's sections, because they carry
 * that job's imprint or documents folder. Either way the handler changes formatted objects by name
 * while a section is laid out, and a missing value leaves the object as designed.
 */
#include "reports/TemplateHandlers.h"

#include "platform/ui/Ui.h"
#include "reports/DocumentPrintout.h"
#include "reports/SectionHandlers.h"
#include "shell/Settings.h"

#include <QFileInfo>
#include <QImageReader>

namespace reports {

namespace {

using reporting::Report;
using reporting::Section;

const QString kMarker = QStringLiteral("<Dokumenty>");
// Key in the report's RunState under which formatProductPicture remembers that the limit message
// was shown.
const QString kMessageShown = QStringLiteral("productPicturesMessage");

// Each occurrence of the marker is replaced, so "<Dokumenty>/rys/a.png" with the folder "D:/Dok"
// becomes "D:/Dok/rys/a.png" before nativeFolder sees it.
QString pictureFile(const QString &stored, const QString &documentsFolder)
{
    QString path = stored;
    path.replace(kMarker, documentsFolder, Qt::CaseSensitive);
    return shell::nativeFolder(path);
}

// The picture of that file; null for a missing file, one that is no picture or beyond the
// reader's allocation limit.
QImage readPicture(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    return reader.read();
}

// The section of that name the report's designer formats with its handler; null for another
// designer or a template without it.
Section *designerSection(Report &report, const char *designer, const char *section)
{
    return report.objectName() == QLatin1String(designer) ? report.section(QString::fromLatin1(section)) : nullptr;
}

} // namespace

void formatEnvelope(Report &report, const QString &imprint)
{
    if (!report.Logo.isEmpty()) {
        const QImage logo = QImage::fromData(report.Logo);
        if (!logo.isNull())
            report.SetFormattedPicture(QStringLiteral("picLogo"), logo);
    }
    if (imprint.isEmpty())
        return;
    // The layout hides this object, so the text alone would not appear; the suppression has to be
    // lifted as well.
    report.SetFormattedSuppress(QStringLiteral("txtOplata"), false);
    report.SetFormattedText(QStringLiteral("txtOplata"), imprint);
}

void formatProductPicture(Report &report, Section &details, const QString &documentsFolder, QWidget *parent)
{
    const qint64 number = report.ObjectValue(QStringLiteral("numLp")).toLongLong();
    // Tested for equality, so products from the 102nd on skip the message; they and a repeated
    // 101st end at the range check below.
    if (number == kProductPicturesMax + 1 && !report.RunState.value(kMessageShown).toBool()) {
        // A layout made twice for one output (preview, then print) tells it once.
        report.RunState.insert(kMessageShown, true);
        ui::message(parent,
                    QStringLiteral("Przekroczony zakres pozycji raportu. Raport może zawierać do 100 pozycji. Dla "
                                   "pozycji większych od 100 rysunki nie są drukowane. Zmniejsz liczbę pozycji "
                                   "raportu i spróbuj ponownie."),
                    ui::Icon::Information);
        return;
    }
    if (number < 1 || number > kProductPicturesMax)
        return;
    const QVariant stored = report.FieldValue(QStringLiteral("Rysunek"));
    if (stored.isNull() || stored.toString().isEmpty())
        return;
    // Product 7 looks for "picRys7". The file is read once the object is found, so a section
    // without that object costs no disk access.
    const QString target = QStringLiteral("picRys%1").arg(number);
    for (const auto &object : details.ReportObjects)
        if (object->Name == target) {
            const QImage picture = readPicture(pictureFile(stored.toString(), documentsFolder));
            if (!picture.isNull())
                report.SetFormattedPicture(target, picture);
            return;
        }
}

QString glossedIdentifier(const QString &stored)
{
    static const QString nip = QStringLiteral("NIP:");
    // The match is case-sensitive and at the start of the text. The same literal gives the length
    // to cut, so the space after the colon survives.
    if (!stored.startsWith(nip))
        return stored;
    return QStringLiteral("NIP / VAT No.:") + stored.mid(nip.size());
}

void formatBuyerIdentifier(Report &report, Section &)
{
    const QVariant stored = report.FieldValue(QStringLiteral("Idekon"));
    if (!stored.isNull())
        report.SetFormattedText(QStringLiteral("txtIdekon"), glossedIdentifier(stored.toString()));
}

void registerTemplateHandlers()
{
    registerSectionHandler(QStringLiteral("rapKOKON1"), QStringLiteral("Section2"), {});
    for (const char *szablon : {"rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1", "rapDOKWD1", "rapDOKWD2"})
        registerSectionHandler(QString::fromLatin1(szablon), QStringLiteral("Section7"), formatCorrectionBlock);
    for (const char *szablon : {"rapDOKWD1", "rapDOKWD2"})
        registerSectionHandler(QString::fromLatin1(szablon), QStringLiteral("Section6"), formatBuyerIdentifier);
}

void bindLayoutSteps(Report &report, const QString &imprint, const QString &documentsFolder)
{
    // The closures run later, while the report is laid out, so they hold copies of the strings
    // instead of references to this call's arguments.
    if (Section *envelope = designerSection(report, kEnvelopeTemplate, "Section3"))
        envelope->Format = [imprint](Report &laid, Section &) { formatEnvelope(laid, imprint); };
    if (Section *products = designerSection(report, "rapSWPRO3", "Section3"))
        products->Format = [documentsFolder](Report &laid, Section &details) {
            formatProductPicture(laid, details, documentsFolder);
        };
}

} // namespace reports
