// The document printouts as their reader sees them: each document template printed through the
// program's own print run to PDF (and on the print queue) and read back with pdftotext, as text and as
// word positions, and as a picture: every amount whole, nothing printed over anything, seller and
// buyer labelled above the captioned lines, the seller named from the company data where nobody
// wrote header lines, the document's currency and the buyer's identifier once, the correction's two
// blocks headed, the euro invoice's euro figures, every page naming its document and carrying its
// mark, ink where the margins dialog says and everything on the paper. A page of each is left as a
// picture for a reviewer.
#include "SeededFixture.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Output.h"
#include "reports/PrintRun.h"
#include "reports/ExportSettings.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/DocumentPrintout.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"
#include "platform/controls/ValueBoxes.h"
#include "reports/rapParMargin.h"
#include "reports/rapPrint.h"
#include "shell/MenuCommands.h"
#include "shell/Settings.h"
#include "support/PrintDialog.h"
#include "support/ReportFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct Word {
    int page = 0;
    QString text;
    QRectF box;   // points
    QSizeF paper; // points, of the word's page
};

// The words of every page with their boxes, as pdftotext -bbox reads them.
QList<Word> pdfWords(const QString &path)
{
    const QString html =
        testing_support::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    int page = 0;
    QSizeF paper;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            paper = QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble());
            continue;
        }
        words.push_back({page, found.captured(7),
                         QRectF(QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()),
                                QPointF(found.captured(5).toDouble(), found.captured(6).toDouble())),
                         paper});
    }
    return words;
}

// Pairs of words printed over each other (more than a point across both ways).
QStringList overlaps(const QList<Word> &words)
{
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() > 1 && both.height() > 1)
                found << words[i].text + QStringLiteral(" / ") + words[j].text;
        }
    return found;
}

constexpr double kPointsPerMm = 72 / 25.4;

// Where the first page holds ink, points from the paper's top left corner, as its picture at 144
// dots an inch shows it (a dark dot); the paper's size too.
struct Ink {
    double left = 0;
    double top = 0;
    double right = 0;  // from the paper's right edge
    double bottom = 0; // from its bottom edge
    QSizeF paper;
    bool any = false;
};

Ink inkOf(const QString &pdf, const QString &png)
{
    testing_support::runTool(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                              QStringLiteral("144"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    const QImage page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    Ink ink;
    if (page.isNull())
        return ink;
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    ink.any = right >= 0;
    ink.paper = QSizeF(page.width() / 2.0, page.height() / 2.0);
    ink.left = left / 2.0;
    ink.top = top / 2.0;
    ink.right = (page.width() - 1 - right) / 2.0;
    ink.bottom = (page.height() - 1 - bottom) / 2.0;
    return ink;
}

// Words outside the paper.
QStringList offPaper(const QList<Word> &words)
{
    QStringList found;
    for (const Word &word : words)
        if (word.box.left() < 0 || word.box.right() > word.paper.width() || word.box.top() < 0 ||
            word.box.bottom() > word.paper.height())
            found << word.text;
    return found;
}

// Words outside the paper or printed over each other.
QStringList offPaperOrOverlapping(const QList<Word> &words)
{
    return offPaper(words) + overlaps(words);
}

// The first word of that text, on any page; an empty box when there is none.
QRectF wordBox(const QList<Word> &words, const QString &text)
{
    for (const Word &word : words)
        if (word.text == text)
            return word.box;
    return {};
}

// Text objects of a template's page headers whose boxes overlap, as designed.
QStringList headerOverlaps(const QString &name)
{
    QStringList found;
    const auto report = reports::loadTemplate(reports::RepDesignerName(name));
    if (!report)
        return {QStringLiteral("no design")};
    const auto shown = [](const reporting::ReportObject &object) {
        return !object.Suppress && object.Width > 0 && object.Height > 0 &&
               (object.Kind == reporting::ObjectKind::Text || object.Kind == reporting::ObjectKind::Field ||
                object.Kind == reporting::ObjectKind::Picture || object.Kind == reporting::ObjectKind::Special);
    };
    for (const auto &section : report->Sections()) {
        if (section->Kind != reporting::SectionKind::PageHeader)
            continue;
        const auto &objects = section->ReportObjects;
        for (std::size_t i = 0; i < objects.size(); ++i)
            for (std::size_t j = i + 1; j < objects.size(); ++j) {
                const reporting::ReportObject &a = *objects[i];
                const reporting::ReportObject &b = *objects[j];
                if (shown(a) && shown(b) && a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() &&
                    b.Top < a.Bottom())
                    found << a.Name + QStringLiteral(" / ") + b.Name;
            }
    }
    return found;
}

// The text of the pages (all of them, or one), laid out as printed.
QString layoutText(const QString &path, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return testing_support::runTool(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

// Each expected text found after the one before it; what was not, with the text.
QStringList missingInOrder(const QString &text, const QStringList &expected)
{
    QStringList missing;
    qsizetype from = 0;
    for (const QString &one : expected) {
        const qsizetype at = text.indexOf(one, from);
        if (at < 0)
            missing << one;
        else
            from = at;
    }
    return missing;
}

// A long buyer's name, as such companies are named.
const QString kLongName = QStringLiteral(
    "Przedsiębiorstwo Handlowo-Usługowe Produkcyjne i Transportowe Północ-Południe Import-Eksport Hurt-Detal "
    "Spółka z ograniczoną odpowiedzialnością Sp. k.");
const QString kLongProduct =
    QStringLiteral("Zestaw narzędzi warsztatowych z walizką transportową, kluczami nasadowymi i grzechotką "
                   "w wersji profesjonalnej dla serwisów samochodowych");

class DocumentLayoutTest : public SeededReportsFixture {
protected:
    void SetUp() override
    {
        SeededReportsFixture::SetUp();
        ASSERT_EQ(kLongName.size(), 150);
        insert("dbfir", {{"nazwa", "Firma Testowa"},
                         {"Naglowek1", "Firma Testowa Sp. z o.o."},
                         {"Naglowek2", "ul. Krótka 2, 30-001 Kraków"},
                         {"Naglowek3", "tel. 12 345 67 89"},
                         {"NIP", "677-000-00-00"},
                         {"NIPU", "PL6770000000"},
                         {"Miejscowosc", "Kraków"}});
        insert("swvat", {{"Indvat", "0"}, {"nazwa", "0%"}, {"wartosc", 0}});
        insert(
            "swrch",
            {{"nazwa", "Euro"}, {"Bank", "Bank Polski"}, {"RachLk", "11"}, {"RachBank", "2222"}, {"Rachunek", "3333"}});
        insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
        insert("swpro", {{"Nazwa", kLongProduct},
                         {"Symbol", "ZN-1"},
                         {"Indjed", "szt"},
                         {"Indvat", "23"},
                         {"Cenanet", 12.3456},
                         {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
        const qint32 product = value("SELECT max(Indpro) FROM swpro").toInt();
        // The largest line the program keeps and a price of four decimals.
        document("FV 2/05/24", "FVAT", {},
                 {{1, false, 1, 99999999.99, 99999999.99, 23000000.00, 122999999.99},
                  {2, false, 2, 12.3456, 24.69, 5.68, 30.37}});
        document("KF 2/05/24", "KFVAT",
                 {{"KorInddok", "FVAT"},
                  {"KorNumer", "FV 2/05/24"},
                  {"KorDatawyst", QDate(2024, 5, 10)},
                  {"Uwagi", "Powód korekty: zwrot towaru"}},
                 {{1, true, -2, 12.3456, -24.69, -5.68, -30.37}, {1, false, 1, 12.3456, 12.35, 2.84, 15.19}});
        document("WDT 1/05/24", "FWDT",
                 {{"Indwal", "EUR"}, {"Kurs", 4.3}, {"Indfpl", transfer()}, {"TerDni", 14}, {"TerPlat", "24.05.2024"}},
                 {{1, false, 3, 432.15, 1296.45, 0, 1296.45, 100.5}}, "0");
        execute("UPDATE fapoz SET Indpro = ?, Nazwa = ?, Indjed = 'szt' WHERE Numer IN ('FV 2/05/24', 'KF 2/05/24', "
                "'WDT 1/05/24')",
                {product, kLongProduct});
        mainWindow(sales, purchase);
        reports::InstallCommands();
        reports::installTemplateLoader();
        reports::RepObjectsRelease();
        openRegisterWindows();
    }
    void TearDown() override
    {
        testing_support::endPrintRuns();
        SeededReportsFixture::TearDown();
    }

    struct Amounts {
        int position;
        bool before;
        double quantity;
        double price;
        double net;
        double vat;
        double gross;
        double euroPrice = 0;
        QString rate = {}; // the document's rate when empty
    };
    QVariant transfer()
    {
        insert("swfpl", {{"Nazwa", "Przelew"}, {"BezTerminu", false}});
        return value("SELECT max(Indfpl) FROM swfpl");
    }
    void document(const QString &number, const QString &kind, const QVariantMap &extra, const QList<Amounts> &lines,
                  const QString &rate = QStringLiteral("23"))
    {
        double net = 0, vat = 0, gross = 0;
        for (const Amounts &line : lines) {
            net += line.net;
            vat += line.vat;
            gross += line.gross;
        }
        QVariantMap header{{"Indrsp", sales},
                           {"Inddok", kind},
                           {"Numer", number},
                           {"Datawyst", QDate(2024, 5, 20)},
                           {"Datasprz", QDate(2024, 5, 18)},
                           {"Miesiac", 5},
                           {"Rok", 2024},
                           {"Indkon", withPersons},
                           {"Nazkon", kLongName},
                           {"Adrkon", "ul. Długa 15/3, 00-950 Warszawa"},
                           {"Idekon", "NIP: 525-000-00-00"},
                           {"Indfpl", value("SELECT min(Indfpl) FROM swfpl")},
                           {"WartNetto", net},
                           {"WartVAT", vat},
                           {"WartBrutto", gross},
                           {"Wskzam", false}};
        header.insert(extra);
        insert("fadok", header);
        for (const Amounts &line : lines)
            insert("fapoz", {{"Indrsp", sales},
                             {"Numer", number},
                             {"Pozycja", line.position},
                             {"WskKor", line.before},
                             {"Inddok", kind},
                             {"Ilosc", line.quantity},
                             {"Cenanet", line.price},
                             {"Cenabr", line.price * 1.23},
                             {"Cenawal", line.euroPrice},
                             {"WartNetto", line.net},
                             {"WartVAT", line.vat},
                             {"WartBrutto", line.gross},
                             {"Indvat", line.rate.isEmpty() ? rate : line.rate},
                             {"Miesiac", 5},
                             {"Rok", 2024}});
    }

    // Sets the row "Oryginał, Kopia" of the document masks; false when the mask has none.
    static bool chooseCopies(const QString &value)
    {
        for (int position = 1; position <= reports::RepStan().paramCount(); ++position) {
            reports::RepParamRow &row = *reports::RepStan().param(position);
            if (row.Caption == QStringLiteral("Oryginał, Kopia")) {
                row.Value = value;
                return true;
            }
        }
        return false;
    }
    static void setRow(int position, const QVariant &value) { reports::RepStan().param(position)->Value = value; }

    // The print dialog for the mask and the document (a report mask: no document), the original
    // chosen where the mask has copy marks.
    reports::rapPrint *openFor(const QString &mask, const QString &number = {}, const QString &kind = {},
                               const QString &method = QStringLiteral("POZYCJA"), const QVariant &account = {})
    {
        const bool document = mask.startsWith(QLatin1String("DOK"));
        const reports::ReportParameters parameters =
            document                         ? reports::ReportParameters{QVariant(),
                                                 sales,
                                                 number,
                                                 kind,
                                                 mask.startsWith(QLatin1String("DOKB")) ? QStringLiteral("BRUTTO")
                                                                                                                : QStringLiteral("NETTO"),
                                                 method,
                                                 false,
                                                 account,
                                                 withPersons}
            : mask == QLatin1String("WIKON") ? reports::ReportParameters{QVariant(), withPersons}
                                             : reports::ReportParameters{};
        reports::rapPrint *dialog =
            testing_support::openReportDialog(window.get(), mask, QStringLiteral("Raport - układ ") + mask, parameters);
        if (dialog) {
            EXPECT_EQ(chooseCopies(QStringLiteral("ory")), document) << mask.toStdString();
        }
        return dialog;
    }
    // Exports the template of the open dialog to PDF; the path, empty when none was written.
    QString exportTemplate(reports::rapPrint &dialog, const QString &szablon, const QString &file)
    {
        const QString path = out.filePath(file + QStringLiteral(".pdf"));
        testing_support::exportToPdf(dialog, szablon, path);
        return QFileInfo::exists(path) ? path : QString();
    }
    static void closeDialog(reports::rapPrint &dialog)
    {
        dialog.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Prints the template of the mask for the document to PDF through the print dialog, as the
    // original; the path of the PDF, empty when none was written.
    QString print(const QString &mask, const QString &szablon, const QString &number = {}, const QString &kind = {},
                  const QString &method = QStringLiteral("POZYCJA"))
    {
        reports::rapPrint *dialog = openFor(mask, number, kind, method, value("SELECT max(Indrch) FROM swrch"));
        if (!dialog)
            return {};
        const QString path = exportTemplate(*dialog, szablon, szablon + number.left(3).trimmed());
        closeDialog(*dialog);
        return path;
    }

    // A page as a picture, for a reviewer to look at.
    static void keepPicture(const QString &pdf, const QString &name, int page = 1)
    {
        const QString folder = QStringLiteral(VENDRO_PRINTOUTS_DIR);
        QDir().mkpath(QFileInfo(folder + QLatin1Char('/') + name).path());
        const QString number = QString::number(page);
        testing_support::runTool(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"),
                                  QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                  QStringLiteral("-singlefile"), pdf, folder + QLatin1Char('/') + name});
    }

    // Prints a document of that many lines ("Pozycja 1"...) and checks its last page: the signatures
    // in order there and not before, with the last line or the totals beside them.
    void expectSignaturesWithBody(const char *mask, const char *szablon, const char *kind, int count,
                                  const QStringList &signatures, const QString &totals)
    {
        // The template's family in the number: two families may print the same count of one kind.
        const QString number = QStringLiteral("%1 %2/%3")
                                   .arg(QString::fromLatin1(kind))
                                   .arg(count)
                                   .arg(QString::fromLatin1(szablon).mid(6, 2));
        SCOPED_TRACE((QString::fromLatin1(szablon) + " " + number).toStdString());
        const bool correction = QString::fromLatin1(kind).startsWith("KF");
        QList<Amounts> lines;
        for (int position = 1; position <= count; ++position)
            lines.append({position, correction && position <= count / 2, 1, 10, 10, 2.3, 12.3, 2.5});
        document(number, QString::fromLatin1(kind), {}, lines);
        execute("UPDATE fapoz SET Indpro = ?, Nazwa = 'Pozycja ' & Pozycja, Indjed = 'szt' WHERE Numer = ?",
                {value("SELECT max(Indpro) FROM swpro"), number});
        const QString pdf =
            print(QString::fromLatin1(mask), QString::fromLatin1(szablon), number, QString::fromLatin1(kind));
        ASSERT_FALSE(pdf.isEmpty());
        const int pages = testing_support::pdfPages(pdf);
        const QString last = layoutText(pdf, pages);
        EXPECT_EQ(missingInOrder(last, signatures), QStringList()) << last.toStdString();
        if (pages > 1) {
            EXPECT_FALSE(layoutText(pdf, pages - 1).contains(signatures.first()));
        }
        const QRegularExpression lastLine(QStringLiteral("Pozycja %1\\b").arg(count));
        const bool withBody = last.contains(lastLine) || (!totals.isEmpty() && last.contains(totals));
        EXPECT_TRUE(withBody) << "the signatures stand alone on page " << pages << ":\n" << last.toStdString();
        keepPicture(
            pdf,
            QStringLiteral("podpisy/%1-%2-%3").arg(QString::fromLatin1(szablon), QString::fromLatin1(kind)).arg(count),
            pages);
    }

    // The template's pages laid out as the preview lays them out, for the document (none for a
    // report mask) printed as the original.
    std::shared_ptr<reporting::Report> previewed(const QString &mask, const QString &szablon,
                                                 const QString &number = {}, const QString &kind = {})
    {
        reports::rapPrint *dialog = openFor(mask, number, kind);
        if (!dialog)
            return nullptr;
        dialog->lstSzablon->setValue(szablon);
        auto report = reports::RepPrint(dialog->printJob(reports::PrintMode::Preview), dialog->feedback());
        closeDialog(*dialog);
        return report;
    }

    // Each page's body as the sections it shows, in their order (a section once where its objects
    // follow each other), without the page's header and footer.
    static QList<QStringList> bodySections(const reporting::Report &report, const reporting::Document &pages)
    {
        QHash<QString, const reporting::Section *> holder;
        for (const auto &section : report.Sections())
            for (const auto &object : section->ReportObjects)
                holder.insert(object->Name, section.get());
        QList<QStringList> body;
        for (const reporting::Page &page : pages.pages) {
            QStringList sections;
            for (const reporting::DrawItem &item : page.items) {
                const reporting::Section *section = holder.value(item.name);
                if (section && section->Kind != reporting::SectionKind::PageHeader &&
                    section->Kind != reporting::SectionKind::PageFooter &&
                    (sections.isEmpty() || sections.last() != section->Name))
                    sections << section->Name;
            }
            body << sections;
        }
        return body;
    }

    QTemporaryDir out;
};

TEST_F(DocumentLayoutTest, DocumentPrintoutsReadAsInvoices)
{
    reports::RepStyleRead(reports::RepStyleCurrent());
    // clang-format off
    const struct Case {
        const char *mask;
        const char *szablon;
        const char *number;
        const char *kind;
        const char *method;
        QStringList inOrder; // texts that print, in this order
        QStringList absent;  // patterns that must not print
    } cases[] = {
        {"DOKNP", "rapDOKNP1", "FV 2/05/24",  "FVAT",  "POZYCJA",
         {"Faktura VAT", "ORYGINAŁ", "Nr FV 2/05/24", "Data wystawienia", "Data sprzedaży", "Sprzedawca:",
          "NIP: 677-000-00-00", "Nabywca:", "Sp. k.", "NIP: 525-000-00-00", "Cena netto", "St. VAT", "Kwota VAT",
          "99 999 999,99", "122 999 999,99", "12,3456", "Razem PLN:", "100 000 024,68", "23 000 005,68",
          "123 000 030,36", "Do zapłaty: 123 000 030,36 PLN",
          "Słownie: sto dwadzieścia trzy miliony trzydzieści 36/100 PLN", "Płatność:", "Wystawił(a):"},
         {"Jest po korekcie", "Było przed korektą", "KOPIA", "NIP: NIP", "Słownie: [^\\n]*\\S  \\S"}},
        {"DOKNS", "rapDOKNS1", "FV 2/05/24",  "FVAT",  "STOPKA",
         {"ORYGINAŁ", "Sprzedawca:", "Nabywca:", "Wartość netto", "99 999 999,99", "12,3456", "100 000 024,68"},
         {"(^|\\s)0,00(\\s|$)", "Kwota VAT\\s+Wartość brutto\\s*\\n\\s*1 "}},
        {"DOKBP", "rapDOKBP1", "FV 2/05/24",  "FVAT",  "POZYCJA",
         {"ORYGINAŁ", "Sprzedawca:", "Nabywca:", "Cena brutto", "122 999 999,99", "15,1851", "123 000 030,36"},
         {}},
        {"DOKBS", "rapDOKBS1", "FV 2/05/24",  "FVAT",  "STOPKA",
         {"ORYGINAŁ", "Sprzedawca:", "Nabywca:", "Cena brutto", "122 999 999,99", "15,1851", "123 000 030,36"},
         {"(^|\\s)0,00(\\s|$)"}},
        {"DOKNP", "rapDOKNP1", "KF 2/05/24",  "KFVAT", "POZYCJA",
         {"Korekta Faktury VAT", "ORYGINAŁ", "do dokumentu: Faktura VAT Nr FV 2/05/24", "Jest po korekcie:", "12,35",
          "Było przed korektą - wartości ze znakiem minus:", "-24,69", "Powód korekty"},
         {}},
        {"DOKWD", "rapDOKWD1", "WDT 1/05/24", "FWDT",  "POZYCJA",
         {"Faktura VAT WDT", "ORYGINAŁ", "(VAT invoice - intra-Community supply)", "Miejsce wystawienia",
          "(Place of issue)", "Kraków", "Sprzedawca (Seller):", "NIP UE: PL6770000000", "Nabywca (Buyer):",
          "NIP / VAT No.: 525-000-00-00", "Cena EUR", "(Unit price EUR)", "(Amount EUR)", "100,50", "301,50",
          "1 296,45", "Do zapłaty (amount due):", "301,50", "EUR", "Słownie (in words): trzysta jeden 50/100 EUR",
          "Przelew (transfer)", "Bank Polski, 11 2222 3333", "Kurs EUR (exchange rate): 4,3000",
          "(Signature of the issuer)"},
         {"NIP: NIP", "VAT No.: NIP"}},
        {"DOKWD", "rapDOKWD2", "WDT 1/05/24", "FWDT",  "POZYCJA",
         {"ORYGINAŁ", "Sprzedawca (Seller):", "Nabywca (Buyer):", "NIP / VAT No.: 525-000-00-00", "(Net price)",
          "432,15", "1 296,45", "Do zapłaty (amount due): 1 296,45 PLN",
          "Słownie: jeden tysiąc dwieście dziewięćdziesiąt sześć 45/100 PLN", "Przelew (transfer)"},
         {}},
        {"DOKNP", "rapDOKWZ1", "FV 2/05/24",  "FVAT",  "POZYCJA",
         {"Wydanie zewnętrzne WZ", "do dokumentu: Faktura VAT Nr FV 2/05/24", "Wydający:", "Firma Testowa Sp. z o.o.",
          "NIP: 677-000-00-00", "Odbiorca:", "Sp. k.", "NIP: 525-000-00-00", "Symbol", "Nazwa towaru / usługi",
          "samochodowych"},
         {"99 999 999"}},
        {"SWPRO", "rapSWPRO3", "",            "",      "",
         {"samochodowych", "Cena netto:", "12,3456"},
         {"ORYGINAŁ"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.szablon) + " " + c.number).toStdString());
        const std::size_t reportsBefore = errors.reports().size();
        const QString pdf = print(c.mask, c.szablon, c.number, c.kind, c.method);
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(errors.procedures().mid(int(reportsBefore)), QStringList());
        keepPicture(pdf,
                    QString::fromLatin1(c.szablon) + (QString::fromLatin1(c.kind).startsWith("KF") ? "-korekta" : ""));
        const QString text = layoutText(pdf);
        EXPECT_EQ(missingInOrder(text, c.inOrder), QStringList()) << text.toStdString();
        for (const QString &pattern : c.absent)
            EXPECT_FALSE(text.contains(QRegularExpression(pattern))) << pattern.toStdString() << "\n"
                                                                     << text.toStdString();
        const QList<Word> words = pdfWords(pdf);
        EXPECT_GT(words.size(), 20);
        EXPECT_EQ(offPaperOrOverlapping(words), QStringList());
    }
}

// A new user fills the company's name, address, tax number and logo, leaves the header lines empty
// and adds a bank account: every document template still names its seller with all of them, and
// a document without an account prints no empty lines where the account would stand.
TEST_F(DocumentLayoutTest, WithoutHeaderLinesEveryDocumentNamesItsSellerFromTheCompanyData)
{
    execute("DELETE FROM dbfir");
    insert("dbfir", {{"nazwa", "Nowa Firma Sp. z o.o."},
                     {"Ulica", "ul. Polna"},
                     {"Nrdomu", "7"},
                     {"Nrlokalu", "2"},
                     {"Kod", "31-100"},
                     {"Miejscowosc", "Kraków"},
                     {"NIP", "677-111-22-33"},
                     {"NIPU", "PL6771112233"},
                     {"Logo", testing_support::pngLogo() + QByteArray(1, '\0')}});
    const QStringList seller{"Nowa Firma Sp. z o.o.", "ul. Polna 7/2", "31-100 Kraków", "Bank: Bank Polski",
                             "Nr rach.: 11 2222 3333"};
    const struct Case {
        const char *mask;
        const char *szablon;
        const char *number;
        const char *kind;
        const char *title;
        const char *tax;
    } cases[] = {
        {"DOKNP", "rapDOKNP1", "FV 2/05/24", "FVAT", "Sprzedawca:", "NIP: 677-111-22-33"},
        {"DOKNS", "rapDOKNS1", "FV 2/05/24", "FVAT", "Sprzedawca:", "NIP: 677-111-22-33"},
        {"DOKBP", "rapDOKBP1", "FV 2/05/24", "FVAT", "Sprzedawca:", "NIP: 677-111-22-33"},
        {"DOKBS", "rapDOKBS1", "FV 2/05/24", "FVAT", "Sprzedawca:", "NIP: 677-111-22-33"},
        {"DOKNP", "rapDOKNP1", "KF 2/05/24", "KFVAT", "Sprzedawca:", "NIP: 677-111-22-33"},
        {"DOKWD", "rapDOKWD1", "WDT 1/05/24", "FWDT", "Sprzedawca (Seller):", "NIP UE: PL6771112233"},
        {"DOKWD", "rapDOKWD2", "WDT 1/05/24", "FWDT", "Sprzedawca (Seller):", "NIP UE: PL6771112233"},
        {"DOKNP", "rapDOKWZ1", "FV 2/05/24", "FVAT", "Wydający:", "NIP: 677-111-22-33"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.szablon) + " " + c.number).toStdString());
        const QString method =
            QString::fromLatin1(c.mask).endsWith('S') ? QStringLiteral("STOPKA") : QStringLiteral("POZYCJA");
        const QString pdf = print(c.mask, c.szablon, c.number, c.kind, method);
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = layoutText(pdf);
        EXPECT_EQ(missingInOrder(text, QStringList{QString::fromUtf8(c.title)} + seller +
                                           QStringList{QString::fromUtf8(c.tax)}),
                  QStringList())
            << text.toStdString();
        const QStringList images =
            testing_support::runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
        EXPECT_GE(images.size(), 3) << "the company logo is printed";
    }
    keepPicture(print("DOKNP", "rapDOKNP1", "FV 2/05/24", "FVAT"), "rapDOKNP1-dane-firmy");

    // Without an account the tax number follows the town at once.
    reports::rapPrint *dialog = openFor("DOKNP", "FV 2/05/24", "FVAT");
    ASSERT_NE(dialog, nullptr);
    const QString pdf = exportTemplate(*dialog, "rapDOKNP1", "bez-rachunku");
    closeDialog(*dialog);
    const QList<Word> words = pdfWords(pdf);
    EXPECT_EQ(wordBox(words, "Bank:"), QRectF());
    const double town = wordBox(words, "31-100").top();
    const double tax = wordBox(words, "677-111-22-33").top();
    EXPECT_GT(tax, town);
    EXPECT_LT(tax - town, 20) << "no line's room between them (a line is 11.5 points)";
}

// An invoice in euro names euro on its amount due, its totals and in words (the VAT in złoty stays
// in złoty); the buyer's identifier prints once, with its own kind, and not at all when there is none.
TEST_F(DocumentLayoutTest, TheDocumentsCurrencyAndTheBuyersIdentifierOnce)
{
    document("EUR 1/05/24", "FVAT", {{"Indwal", "EUR"}, {"Kurs", 4.3}, {"Idekon", "NIP: 525-000-11-22"}},
             {{1, false, 10, 100, 1000, 230, 1230}});
    document("PES 1/05/24", "FVAT", {{"Indwal", "PLN"}, {"Idekon", "PESEL: 80010112345"}},
             {{1, false, 1, 100, 100, 23, 123}});
    document("BEZ 1/05/24", "FVAT", {{"Idekon", QVariant()}}, {{1, false, 1, 100, 100, 23, 123}});
    const struct Case {
        const char *number;
        QStringList inOrder;
        QStringList absent;
        int taxLabels; // "NIP:" on the page: the seller's and the buyer's
    } cases[] = {
        {"EUR 1/05/24",
         {"NIP: 525-000-11-22", "Razem EUR:", "1 000,00", "VAT w PLN", "989,00", "Razem EUR:", "1 230,00",
          "Do zapłaty: 1 230,00 EUR", "Słownie: jeden tysiąc dwieście trzydzieści 0/100 EUR"},
         {"NIP: NIP", "1 230,00 PLN", "Razem PLN"},
         2},
        {"PES 1/05/24", {"Nabywca:", "PESEL: 80010112345", "Do zapłaty: 123,00 PLN"}, {"NIP: PESEL"}, 1},
        {"BEZ 1/05/24", {"Nabywca:", "Warszawa", "Cena netto", "Do zapłaty: 123,00 PLN", "0/100 PLN"}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const QString pdf = print("DOKNP", "rapDOKNP1", c.number, "FVAT");
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = layoutText(pdf);
        EXPECT_EQ(missingInOrder(text, c.inOrder), QStringList()) << text.toStdString();
        for (const QString &absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("NIP:")), c.taxLabels) << text.toStdString();
        if (QString::fromLatin1(c.number).startsWith("EUR"))
            keepPicture(pdf, "rapDOKNP1-euro");
    }
}

// A page parted from a long invoice still names it and carries its mark.
TEST_F(DocumentLayoutTest, EveryPageOfALongInvoiceNamesItAndCarriesItsMark)
{
    QList<Amounts> lines;
    for (int position = 1; position <= 70; ++position)
        lines.append({position, false, 1, 10, 10, 2.3, 12.3});
    document("FV 70/05/24", "FVAT", {}, lines);
    const QString pdf = print("DOKNP", "rapDOKNP1", "FV 70/05/24", "FVAT");
    ASSERT_FALSE(pdf.isEmpty());
    const int pages = testing_support::pdfPages(pdf);
    ASSERT_GE(pages, 2);
    for (int page = 2; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = layoutText(pdf, page);
        EXPECT_EQ(missingInOrder(text, {"Faktura VAT", "ORYGINAŁ", "Nr FV 70/05/24",
                                        "Sprzedawca:", QStringLiteral("Strona %1 z %2").arg(page).arg(pages)}),
                  QStringList())
            << text.toStdString();
    }
    keepPicture(pdf, "rapDOKNP1-strona2", 2);
    EXPECT_EQ(offPaperOrOverlapping(pdfWords(pdf)), QStringList());
}

// The signatures of a long document never take a page alone: they stand under their captions on
// the last page together with the document's last lines or its totals ("Do zapłaty"), for every
// family (invoice, intra-community invoice, correction, goods-issue note) at the line counts around
// each page break. The PNGs of the last pages are left for a reviewer.
TEST_F(DocumentLayoutTest, TheSignaturesNeverTakeAPageAlone)
{
    const struct Family {
        const char *mask;
        const char *szablon;
        const char *kind;
        QStringList signatures;                  // in order on the last page
        QString totals;                          // what the last page holds besides them, but for the last line
        std::vector<std::pair<int, int>> counts; // the line counts around each page break, from and to
    } families[] = {
        {"DOKNP",
         "rapDOKNP1",
         "FVAT",
         {"Wystawił(a)", "Odebrał(a)", "Podpis osoby upoważnionej do wystawienia",
          "Podpis osoby upoważnionej do odbioru"},
         "Do zapłaty",
         {{24, 30}, {69, 76}, {115, 122}}},
        {"DOKWD",
         "rapDOKWD1",
         "FWDT",
         {"Wystawił(a) (issued by)", "Odebrał(a) (received by)", "(Signature of the issuer)"},
         "Do zapłaty (amount due)",
         {{17, 23}, {61, 67}, {105, 111}}},
        {"DOKNP",
         "rapDOKNP1",
         "KFVAT",
         {"Wystawił(a)", "Odebrał(a)", "Podpis osoby upoważnionej do wystawienia"},
         "Do zapłaty",
         {{21, 27}, {66, 72}, {112, 118}}},
        {"DOKNP",
         "rapDOKWZ1",
         "FVAT",
         {"Podpis osoby wydającej", "Podpis osoby odbierającej"},
         {},
         {{36, 40}, {78, 82}, {120, 124}}},
    };
    for (const Family &family : families)
        for (const auto &[from, to] : family.counts)
            for (int count = from; count <= to; ++count)
                expectSignaturesWithBody(family.mask, family.szablon, family.kind, count, family.signatures,
                                         family.totals);
}

// A page break never parts a table from its captions or its sums: at every length from 1 to 80
// lines of the invoice (one rate and five), the intra-community invoice and the correction, a page
// after the first begins with the buyer, the lines' captions or the VAT table's captions, and holds
// lines only under their captions; no page but the last ends with the buyer or captions; every line
// prints once. Some of the pages are left as pictures for a reviewer.
TEST_F(DocumentLayoutTest, APageBreakNeverPartsATableFromItsCaptionsOrItsSums)
{
    for (const char *rate : {"8", "5", "zw"})
        insert("swvat", {{"Indvat", rate}, {"nazwa", rate}, {"wartosc", QString::fromLatin1(rate).toInt()}});
    const QStringList fiveRates = {"23", "8", "5", "0", "zw"};
    const struct Family {
        const char *mask;
        const char *szablon;
        const char *kind;
        const char *tag;
        bool fiveRates;
    } families[] = {
        {"DOKNP", "rapDOKNP1", "FVAT", "FV", false},
        {"DOKNP", "rapDOKNP1", "FVAT", "F5", true},
        {"DOKWD", "rapDOKWD1", "FWDT", "WD", false},
        {"DOKNP", "rapDOKNP1", "KFVAT", "KF", false},
    };
    const QStringList beginners = {"Section6", "Section7", "Section8"};
    const QSet<int> pictured = {36, 72};
    for (const Family &family : families)
        for (int count = 1; count <= 80; ++count) {
            const QString number = QStringLiteral("%1 %2/80").arg(QString::fromLatin1(family.tag)).arg(count);
            SCOPED_TRACE(number.toStdString());
            const bool correction = QString::fromLatin1(family.kind).startsWith("KF");
            QList<Amounts> lines;
            for (int position = 1; position <= count; ++position)
                lines.append({position, correction && position <= count / 2, 1, 10, 10, 2.3, 12.3, 2.5,
                              family.fiveRates ? fiveRates[position % 5] : QString()});
            document(number, QString::fromLatin1(family.kind), {}, lines);
            execute("UPDATE fapoz SET Nazwa = 'Pozycja ' & Pozycja, Indjed = 'szt' WHERE Numer = ?", {number});
            const auto report = previewed(family.mask, family.szablon, number, family.kind);
            ASSERT_NE(report, nullptr);
            const auto pages = report->makePages();
            const QList<QStringList> body = bodySections(*report, *pages);
            int printed = 0;
            for (int page = 0; page < body.size(); ++page) {
                const QStringList &sections = body[page];
                const QString shown = QString::number(page + 1) + QStringLiteral(": ") + sections.join(' ');
                ASSERT_FALSE(sections.isEmpty()) << shown.toStdString();
                if (page > 0) {
                    EXPECT_TRUE(beginners.contains(sections.first())) << shown.toStdString();
                }
                if (page + 1 < body.size()) {
                    EXPECT_FALSE(QStringList({"Section6", "Section7"}).contains(sections.last()))
                        << shown.toStdString();
                }
                const qsizetype firstLine = sections.indexOf(QStringLiteral("Section3"));
                if (firstLine >= 0) {
                    EXPECT_TRUE(sections.first(firstLine).contains(QStringLiteral("Section7"))) << shown.toStdString();
                }
            }
            for (const reporting::Page &page : pages->pages)
                printed += int(std::count_if(page.items.begin(), page.items.end(), [](const reporting::DrawItem &item) {
                    return item.name == QLatin1String("txtNazwa");
                }));
            EXPECT_EQ(printed, count);
            if (pictured.contains(count)) {
                const QString pdf = out.filePath(number.left(2) + QString::number(count) + QStringLiteral(".pdf"));
                reporting::writePdf(*pages, pdf);
                for (int page = 1; page <= pages->pageCount(); ++page)
                    keepPicture(pdf, QStringLiteral("lamanie/%1-%2-%3").arg(number.left(2)).arg(count).arg(page), page);
            }
        }
}

// A grouped report keeps each group's caption with its first row and its sum with its last: at
// group sizes from 1 to 25 documents, a page after the first begins with a contractor's caption
// (its own or repeated over its continuing rows), none begins with a sum and none ends with a
// caption; every document once.
TEST_F(DocumentLayoutTest, AGroupedReportKeepsCaptionsAndSumsWithTheirRows)
{
    int grouped = 0;
    for (int size = 1; size <= 25; ++size) {
        const qint32 buyer = contractor(QStringLiteral("Odbiorca %1").arg(size, 2, 10, QLatin1Char('0')));
        for (int n = 1; n <= size; ++n, ++grouped)
            insert("fadok", {{"Indrsp", sales},
                             {"Inddok", "FVAT"},
                             {"Numer", QStringLiteral("G %1/%2").arg(size).arg(n)},
                             {"Datawyst", QDate(2024, 5, 20)},
                             {"Miesiac", 5},
                             {"Rok", 2024},
                             {"Indkon", buyer},
                             {"Nazkon", QStringLiteral("Odbiorca %1").arg(size)},
                             {"WartNetto", 10},
                             {"WartVAT", 2.3},
                             {"WartBrutto", 12.3},
                             {"Wskzam", false}});
    }
    for (const char *szablon : {"rapSPKON1", "rapSPKON2"}) {
        SCOPED_TRACE(szablon);
        const auto report = previewed(QStringLiteral("SPKON"), QString::fromLatin1(szablon));
        ASSERT_NE(report, nullptr);
        const auto pages = report->makePages();
        ASSERT_GE(pages->pageCount(), 4);
        const auto kindOf = [&](const QString &name) { return report->section(name)->Kind; };
        using reporting::SectionKind;
        const QList<QStringList> body = bodySections(*report, *pages);
        for (int page = 0; page < body.size(); ++page) {
            const QStringList &sections = body[page];
            const std::string shown =
                (QString::number(page + 1) + QStringLiteral(": ") + sections.join(' ')).toStdString();
            ASSERT_FALSE(sections.isEmpty()) << shown;
            if (page > 0) {
                EXPECT_EQ(kindOf(sections.first()), SectionKind::GroupHeader) << shown;
            }
            if (page + 1 < body.size()) {
                EXPECT_NE(kindOf(sections.last()), SectionKind::GroupHeader) << shown;
            }
        }
        int rows = 0;
        const QString details = report->section(QStringLiteral("Section3"))->ReportObjects.front()->Name;
        for (const reporting::Page &page : pages->pages)
            rows += int(std::count_if(page.items.begin(), page.items.end(),
                                      [&](const reporting::DrawItem &item) { return item.name == details; }));
        EXPECT_GE(rows, grouped);
        EXPECT_EQ(rows, report->dataSource().recordCount());
        const QString pdf = out.filePath(QString::fromLatin1(szablon) + QStringLiteral(".pdf"));
        reporting::writePdf(*pages, pdf);
        for (int page = 1; page <= 2; ++page)
            keepPicture(pdf, QStringLiteral("lamanie/%1-%2").arg(QString::fromLatin1(szablon)).arg(page), page);
    }
}

// The preview lays each page out again when it shows it, from a small note of where the page
// begins: the pages are those of the printout, for an invoice of five rates, a correction whose
// block captions repeat, and a grouped report whose sums take rows along, asked for last page first.
TEST_F(DocumentLayoutTest, ThePreviewLaysEachPageOutAgainAsPrinted)
{
    for (const char *rate : {"8", "5", "zw"})
        insert("swvat", {{"Indvat", rate}, {"nazwa", rate}, {"wartosc", QString::fromLatin1(rate).toInt()}});
    const QStringList rates = {"23", "8", "5", "0", "zw"};
    QList<Amounts> fiveRates, correction;
    for (int position = 1; position <= 75; ++position) {
        fiveRates.append({position, false, 1, 10, 10, 2.3, 12.3, 0, rates[position % 5]});
        correction.append({position, position <= 40, 1, 10, 10, 2.3, 12.3});
    }
    document("F5 75/05/24", "FVAT", {}, fiveRates);
    document("KF 75/05/24", "KFVAT", {}, correction);
    for (int n = 1; n <= 120; ++n)
        insert("fadok", {{"Indrsp", sales},
                         {"Inddok", "FVAT"},
                         {"Numer", QStringLiteral("G %1/05/24").arg(n)},
                         {"Datawyst", QDate(2024, 5, 20)},
                         {"Miesiac", 5},
                         {"Rok", 2024},
                         {"Indkon", n % 3 ? withPersons : withoutPersons},
                         {"WartNetto", 10},
                         {"WartVAT", 2.3},
                         {"WartBrutto", 12.3},
                         {"Wskzam", false}});
    const struct Case {
        const char *mask;
        const char *szablon;
        const char *number;
        const char *kind;
    } cases[] = {
        {"DOKNP", "rapDOKNP1", "F5 75/05/24", "FVAT"},
        {"DOKNP", "rapDOKNP1", "KF 75/05/24", "KFVAT"},
        {"SPKON", "rapSPKON1", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szablon + std::string(" ") + c.number);
        const auto report = previewed(c.mask, c.szablon, c.number, c.kind);
        ASSERT_NE(report, nullptr);
        const auto shown = report->makePagesDrawnWhenShown();
        const auto printed = report->makePages();
        ASSERT_GE(printed->pageCount(), 2);
        ASSERT_EQ(shown->pageCount(), printed->pageCount());
        for (int page = printed->pageCount() - 1; page >= 0; --page)
            EXPECT_EQ(testing_support::drawnItems(*shown, page), testing_support::drawnItems(*printed, page))
                << "page " << page + 1;
    }
}

// Every template of the catalogue stays on the paper inside the margins in force, with the standard
// margins (15 mm at the left, 10 mm left at the right) and with a user's own of 20 mm at the left
// (which leaves 5 mm at the right), and its page header prints nothing over anything.
TEST_F(DocumentLayoutTest, EveryTemplatePrintsInsideTheMarginsAndItsHeaderTextsApart)
{
    const struct Style {
        const char *standard;
        double left, right; // millimetres
    } styles[] = {{"1", 15, 10}, {"0", 20, 5}};
    const QVariant product = value("SELECT max(Indpro) FROM swpro");
    for (const Style &style : styles) {
        SCOPED_TRACE(std::string("RapStandard ") + style.standard);
        reports::RepStyleRead(reports::RepStyleCurrent());
        reports::RepStyleCurrent().RapStandard = QString::fromLatin1(style.standard);
        reports::RepStyleCurrent().RapLogoMiejsce = QStringLiteral("Prawy");
        const qint16 standard = style.standard == QLatin1String("1") ? 1 : 0;
        for (const char *paper : {"A4", "A4<->"})
            shell::RegPrintKeySave(shell::programPrinter().printerName(), QString::fromLatin1(paper), standard, 15, 15,
                                   20);
        QSet<QString> printed;
        for (const QString &mask : reports::catalogueMasks()) {
            reports::rapPrint *dialog =
                mask == QLatin1String("WIPRO")
                    ? testing_support::openReportDialog(window.get(), mask, "Raport - marginesy", {QVariant(), product})
                    : openFor(mask, "FV 2/05/24", "FVAT", mask.endsWith('S') ? "STOPKA" : "POZYCJA",
                              value("SELECT max(Indrch) FROM swrch"));
            ASSERT_NE(dialog, nullptr);
            const bool document = chooseCopies(QStringLiteral("ory+kop"));
            EXPECT_EQ(document, mask.startsWith(QLatin1String("DOK"))) << mask.toStdString();
            if (mask.endsWith(QLatin1String("NOT")))
                setRow(2, QStringLiteral("5.2024"));
            for (int entry = 0; entry < dialog->lstSzablon->ListCount(); ++entry) {
                const QString name = dialog->lstSzablon->itemKey(entry).toString();
                if (printed.contains(name))
                    continue;
                printed.insert(name);
                SCOPED_TRACE((mask + " " + name).toStdString());
                const QString path = exportTemplate(*dialog, name, name + QLatin1String(style.standard));
                if (path.isEmpty())
                    continue; // a template that finds nothing in this database prints nothing
                keepPicture(path, QStringLiteral("szablony/") + name + QStringLiteral("-marginesy") +
                                      QLatin1String(style.standard));
                // The first of "Oryginał+Kopia" is the original (the issue note carries no marks).
                if (reports::isDocumentPrintout(name)) {
                    EXPECT_TRUE(testing_support::pdfText(path).contains(QStringLiteral("ORYGINAŁ")));
                }
                const Ink ink = inkOf(path, out.filePath(name));
                ASSERT_TRUE(ink.any);
                // The envelope is laid out on the paper's edge, as it is fed.
                if (name != QLatin1String("rapKOKON1")) {
                    EXPECT_GE(ink.left, (style.left - 0.5) * kPointsPerMm);
                    EXPECT_GE(ink.right, (style.right - 0.5) * kPointsPerMm);
                }
                EXPECT_EQ(headerOverlaps(name), QStringList());
            }
            closeDialog(*dialog);
        }
        EXPECT_GT(printed.size(), 40);
    }
}

// What the margins dialog shows for the print queue is where the ink stands, within a millimetre,
// in a PDF export and on the queue alike: the standard margins, a left margin of none (5 mm: what a
// PDF keeps at least), 15, 30 and 40 mm (the last two held to what leaves the template on the
// paper), and the landscape list's standard ones.
TEST_F(DocumentLayoutTest, InkStandsWhereTheMarginsDialogSays)
{
    const testing_support::TestPrinter queue = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(queue);
    shell::programPrinter().setPrinterName(queue.name);
    reports::RepStyleRead(reports::RepStyleCurrent());
    const struct Case {
        const char *mask;
        const char *szablon;
        qint16 standard;
        qint16 left;
        bool onTheQueue;
    } cases[] = {
        {"DOKNP", "rapDOKNP1", 1, 30, true}, {"DOKNP", "rapDOKNP1", 0, 0, false},  {"DOKNP", "rapDOKNP1", 0, 15, false},
        {"DOKNP", "rapDOKNP1", 0, 30, true}, {"DOKNP", "rapDOKNP1", 0, 40, false}, {"FADOK", "rapFADOK2", 1, 0, true},
    };
    const QString title = testing_support::jobTitle();
    int queued = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(
            (QString::fromLatin1(c.szablon) + " " + QString::number(c.standard) + " " + QString::number(c.left))
                .toStdString());
        shell::RegPrintKeySave(queue.name, "A4", c.standard, 12, 14, c.left);
        // What the dialog shows for upright templates; landscape ones print the standard margins,
        // which leave as much at the right.
        reports::rapParMargin margins;
        margins.cmbPrinter->setCurrentText(queue.name);
        const bool upright = QString::fromLatin1(c.szablon) != QLatin1String("rapFADOK2");
        const double left = margins.upLewy->Value() * kPointsPerMm;
        const double right = margins.upPrawy->Value() * kPointsPerMm;
        const double top = margins.upGorny->Value() * kPointsPerMm;
        const double bottom = margins.upDolny->Value() * kPointsPerMm;
        EXPECT_GE(margins.upLewy->Value(), 5);
        EXPECT_GE(margins.upPrawy->Value(), 5);

        reports::rapPrint *dialog = openFor(c.mask, "FV 2/05/24", "FVAT");
        ASSERT_NE(dialog, nullptr);
        QStringList printed{exportTemplate(*dialog, c.szablon, QStringLiteral("marginesy"))};
        if (c.onTheQueue) {
            dialog->lstSzablon->setValue(c.szablon);
            reports::RepStan().RepTitles[dialog->selectedIndex()] = title; // the queue names its file after it
            ASSERT_NE(reports::RepPrint(dialog->printJob(reports::PrintMode::Print), dialog->feedback()), nullptr);
            const QStringList files = testing_support::waitForPrinted(queue, title, ++queued);
            ASSERT_EQ(files.size(), queued);
            printed << files.last();
        }
        closeDialog(*dialog);
        for (const QString &pdf : printed) {
            SCOPED_TRACE(pdf.toStdString());
            Ink ink = inkOf(pdf, out.filePath(QStringLiteral("ink")));
            ASSERT_TRUE(ink.any);
            // The queue puts a page on its side on upright paper, turned a quarter to the left.
            if (!upright && ink.paper.width() < ink.paper.height())
                ink = {ink.bottom, ink.left, ink.top, ink.right, ink.paper.transposed(), true};
            EXPECT_NEAR(ink.paper.width(), upright ? 595.3 : 841.9, 1);
            const double mm = kPointsPerMm;
            EXPECT_NEAR(ink.left, left, mm);
            EXPECT_NEAR(ink.right, right, mm);
            // A text's box stands at the top margin; its letters begin below the font's ascent.
            EXPECT_GE(ink.top, top - 0.3 * mm);
            EXPECT_LE(ink.top, top + 2 * mm);
            EXPECT_GE(ink.bottom, bottom - 0.3 * mm);
        }
    }
}

// The envelope's sender lines stand on the envelope whatever way it is fed, and a landscape list
// prints a contractor's long name as far as its column shows it, in the text a reader takes from
// the page too: no word over another or past the paper.
TEST_F(DocumentLayoutTest, TheEnvelopeAndLongNamesStayOnThePaper)
{
    reports::rapPrint *dialog = openFor("WIKON");
    ASSERT_NE(dialog, nullptr);
    dialog->lstSzablon->setValue("rapKOKON1");
    for (const auto &[row, chosen] :
         std::vector<std::pair<int, QVariant>>{{1, "Z"}, {2, "DL"}, {3, "P"}, {4, "P"}, {5, "N"}})
        setRow(row, chosen);
    const QString envelope = exportTemplate(*dialog, "rapKOKON1", "koperta");
    closeDialog(*dialog);
    ASSERT_FALSE(envelope.isEmpty());
    keepPicture(envelope, "rapKOKON1");
    const QList<Word> onEnvelope = pdfWords(envelope);
    EXPECT_EQ(offPaper(onEnvelope), QStringList());
    EXPECT_EQ(missingInOrder(layoutText(envelope), {"Firma Testowa Sp. z o.o.", "ul. Krótka 2, 30-001 Kraków"}),
              QStringList());
    EXPECT_GE(wordBox(onEnvelope, "Firma").left(), 5 * kPointsPerMm);

    const QString list = print("FADOK", "rapFADOK2");
    ASSERT_FALSE(list.isEmpty());
    keepPicture(list, "rapFADOK2");
    const QList<Word> listed = pdfWords(list);
    EXPECT_EQ(offPaperOrOverlapping(listed), QStringList());
    EXPECT_TRUE(layoutText(list).contains(QStringLiteral("Przedsiębiorstwo Handlowo")));
}

} // namespace
