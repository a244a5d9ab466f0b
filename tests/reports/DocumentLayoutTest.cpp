// The document printouts as their reader sees them: each document template printed through the
// program's own print run to PDF and read back with pdftotext, as text and as word positions: every amount
// whole, nothing printed over anything, seller and buyer labelled above the captioned lines, the
// correction's two blocks headed, the euro invoice's euro figures. A page of each is left as a
// picture for a reviewer.
#include "SeededFixture.h"

#include "reports/PrintRun.h"
#include "reports/PrintSteps.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"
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
    const QString html = testing_support::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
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

// What the first page shows outside its margins (points): the columns of the page at 72 dots an
// inch that hold a dark dot left of the left margin or right of the right one. A text wider than its
// box is clipped there, so the words pdftotext finds past the box do not count: the picture does.
QStringList inkOffMargins(const QString &pdf, const QString &png, double left, double right)
{
    testing_support::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                                                          QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                                                          QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                          pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    if (page.isNull())
        return {QStringLiteral("no picture")};
    QStringList found;
    for (int x = 0; x < page.width(); ++x) {
        if (x >= int(left) - 1 && x <= int(page.width() - right) + 1)
            continue;
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 160) {
                found << QStringLiteral("ink at %1,%2 of %3").arg(x).arg(y).arg(page.width());
                break;
            }
    }
    return found;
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

QString layoutText(const QString &path)
{
    return testing_support::runTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                     QStringLiteral("-")});
}

// A long buyer's name, as such companies are named.
const QString kLongName = QStringLiteral(
    "Przedsiębiorstwo Handlowo-Usługowe Produkcyjne i Transportowe Północ-Południe Import-Eksport Hurt-Detal "
    "Spółka z ograniczoną odpowiedzialnością Sp. k.");
const QString kLongProduct = QStringLiteral(
    "Zestaw narzędzi warsztatowych z walizką transportową, kluczami nasadowymi i grzechotką "
    "w wersji profesjonalnej dla serwisów samochodowych");

class DocumentLayoutTest : public SeededReportsFixture {
protected:
    void SetUp() override
    {
        SeededReportsFixture::SetUp();
        ASSERT_EQ(kLongName.size(), 150);
        insert("dbfir", {{"nazwa", "Firma Testowa"}, {"Naglowek1", "Firma Testowa Sp. z o.o."},
                         {"Naglowek2", "ul. Krótka 2, 30-001 Kraków"}, {"Naglowek3", "tel. 12 345 67 89"},
                         {"NIP", "677-000-00-00"}, {"NIPU", "PL6770000000"}, {"Miejscowosc", "Kraków"}});
        insert("swvat", {{"Indvat", "0"}, {"nazwa", "0%"}, {"wartosc", 0}});
        insert("swrch", {{"nazwa", "Euro"}, {"Bank", "Bank Polski"}, {"RachLk", "11"}, {"RachBank", "2222"},
                         {"Rachunek", "3333"}});
        insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
        insert("swpro", {{"Nazwa", kLongProduct}, {"Symbol", "ZN-1"}, {"Indjed", "szt"}, {"Indvat", "23"},
                         {"Cenanet", 12.3456}, {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
        const qint32 product = value("SELECT max(Indpro) FROM swpro").toInt();
        // The largest line the program keeps and a price of four decimals.
        document("FV 2/05/24", "FVAT", {}, {{1, false, 1, 99999999.99, 99999999.99, 23000000.00, 122999999.99},
                                             {2, false, 2, 12.3456, 24.69, 5.68, 30.37}});
        document("KF 2/05/24", "KFVAT",
                 {{"KorInddok", "FVAT"}, {"KorNumer", "FV 2/05/24"}, {"KorDatawyst", QDate(2024, 5, 10)},
                  {"Uwagi", "Powód korekty: zwrot towaru"}},
                 {{1, true, -2, 12.3456, -24.69, -5.68, -30.37}, {1, false, 1, 12.3456, 12.35, 2.84, 15.19}});
        document("WDT 1/05/24", "FWDT", {{"Indwal", "EUR"}, {"Kurs", 4.3}, {"Indfpl", transfer()}, {"TerDni", 14},
                                          {"TerPlat", "24.05.2024"}},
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
        QVariantMap header{{"Indrsp", sales},       {"Inddok", kind},
                           {"Numer", number},       {"Datawyst", QDate(2024, 5, 20)},
                           {"Datasprz", QDate(2024, 5, 18)}, {"Miesiac", 5},
                           {"Rok", 2024},           {"Indkon", withPersons},
                           {"Nazkon", kLongName},   {"Adrkon", "ul. Długa 15/3, 00-950 Warszawa"},
                           {"Idekon", "525-000-00-00"}, {"Indfpl", value("SELECT min(Indfpl) FROM swfpl")},
                           {"WartNetto", net},      {"WartVAT", vat},
                           {"WartBrutto", gross},   {"Wskzam", false}};
        header.insert(extra);
        insert("fadok", header);
        for (const Amounts &line : lines)
            insert("fapoz", {{"Indrsp", sales}, {"Numer", number}, {"Pozycja", line.position}, {"WskKor", line.before},
                             {"Inddok", kind}, {"Ilosc", line.quantity}, {"Cenanet", line.price},
                             {"Cenabr", line.price * 1.23}, {"Cenawal", line.euroPrice}, {"WartNetto", line.net},
                             {"WartVAT", line.vat}, {"WartBrutto", line.gross}, {"Indvat", rate}, {"Miesiac", 5},
                             {"Rok", 2024}});
    }

    // Prints the template of the mask for the document to PDF through the print dialog, as the
    // original; the path of the PDF, empty when none was written.
    QString print(const QString &mask, const QString &szablon, const QString &number, const QString &kind,
                  const QString &basis, const QString &method)
    {
        const reports::ReportParameters parameters =
            mask == QLatin1String("SWPRO")
                ? reports::ReportParameters{}
                : reports::ReportParameters{QVariant(), sales, number, kind, basis, method, false,
                                            value("SELECT max(Indrch) FROM swrch"), withPersons};
        reports::rapPrint *dialog =
            testing_support::openReportDialog(window.get(), mask, QStringLiteral("Raport - układ ") + mask, parameters);
        if (!dialog)
            return {};
        for (int position = 1; position <= reports::RepStan().paramCount(); ++position) {
            reports::RepParamRow &row = *reports::RepStan().param(position);
            if (row.Caption == QLatin1String("Oryginał, Kopia"))
                row.Value = QStringLiteral("ory");
        }
        const QString path = out.filePath(szablon + number.left(2) + QStringLiteral(".pdf"));
        testing_support::exportToPdf(*dialog, szablon, path);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QFileInfo::exists(path) ? path : QString();
    }

    // The first page as a picture, for a reviewer to look at.
    static void keepPicture(const QString &pdf, const QString &name)
    {
        const QString folder = QStringLiteral(VENDRO_PRINTOUTS_DIR);
        QDir().mkpath(folder);
        testing_support::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"),
                                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                              folder + QLatin1Char('/') + name});
    }

    QTemporaryDir out;
};

TEST_F(DocumentLayoutTest, DocumentPrintoutsReadAsInvoices)
{
    reports::RepStyleRead(reports::RepStyleCurrent());
    const struct Case {
        const char *mask;
        const char *szablon;
        const char *number;
        const char *kind;
        const char *method;
        QStringList inOrder; // texts that print, in this order
        QStringList absent;  // patterns that must not print
    } cases[] = {
        {"DOKNP", "rapDOKNP1", "FV 2/05/24", "FVAT", "POZYCJA",
         {"Faktura VAT", "Nr FV 2/05/24", "Data wystawienia", "Sprzedawca:", "NIP: 677-000-00-00", "Nabywca:",
          "Sp. k.", "NIP: 525-000-00-00", "Cena netto", "St. VAT", "Kwota VAT", "99 999 999,99", "122 999 999,99",
          "12,3456", "100 000 024,68", "23 000 005,68", "123 000 030,36", "Do zapłaty: 123 000 030,36 PLN",
          "Słownie:", "Płatność:", "Wystawił(a):"},
         {"Jest po korekcie", "Było przed korektą"}},
        {"DOKNS", "rapDOKNS1", "FV 2/05/24", "FVAT", "STOPKA",
         {"Sprzedawca:", "Nabywca:", "Wartość netto", "99 999 999,99", "12,3456", "100 000 024,68"},
         {"(^|\\s)0,00(\\s|$)", "Kwota VAT\\s+Wartość brutto\\s*\\n\\s*1 "}},
        {"DOKBP", "rapDOKBP1", "FV 2/05/24", "FVAT", "POZYCJA",
         {"Sprzedawca:", "Nabywca:", "Cena brutto", "122 999 999,99", "15,1851", "123 000 030,36"}, {}},
        {"DOKBS", "rapDOKBS1", "FV 2/05/24", "FVAT", "STOPKA",
         {"Sprzedawca:", "Nabywca:", "Cena brutto", "122 999 999,99", "15,1851", "123 000 030,36"},
         {"(^|\\s)0,00(\\s|$)"}},
        {"DOKNP", "rapDOKNP1", "KF 2/05/24", "KFVAT", "POZYCJA",
         {"Korekta Faktury VAT", "do dokumentu: Faktura VAT Nr FV 2/05/24", "Jest po korekcie:", "12,35",
          "Było przed korektą - wartości ze znakiem minus:", "-24,69", "Powód korekty"},
         {}},
        {"DOKWD", "rapDOKWD1", "WDT 1/05/24", "FWDT", "POZYCJA",
         {"Miejsce wystawienia", "(Place of issue)", "Kraków", "Sprzedawca (Seller):", "NIP UE: PL6770000000",
          "Nabywca (Buyer):", "(Unit price EUR)", "(Amount EUR)", "100,50", "301,50", "1 296,45",
          "Do zapłaty (amount due):", "301,50", "EUR", "Słownie (in words): trzysta", "50/100 EUR",
          "Przelew (transfer)", "Bank Polski, 11 2222 3333", "Kurs EUR (exchange rate): 4,3000",
          "(Signature of the issuer)"},
         {}},
        {"DOKWD", "rapDOKWD2", "WDT 1/05/24", "FWDT", "POZYCJA",
         {"Sprzedawca (Seller):", "Nabywca (Buyer):", "(Net price)", "432,15", "1 296,45", "Słownie: ",
          "Przelew (transfer)"},
         {}},
        {"DOKNP", "rapDOKWZ1", "FV 2/05/24", "FVAT", "POZYCJA",
         {"Wydanie zewnętrzne WZ", "do dokumentu: Faktura VAT Nr FV 2/05/24", "Wydający:", "Odbiorca:", "Sp. k.",
          "Symbol", "Nazwa towaru / usługi", "samochodowych"},
         {"99 999 999"}},
        {"SWPRO", "rapSWPRO3", "", "", "", {"samochodowych", "Cena netto:", "12,3456"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.szablon) + " " + c.number).toStdString());
        const std::size_t reportsBefore = errors.reports().size();
        const QString pdf = print(c.mask, c.szablon, c.number, c.kind, QString::fromLatin1(c.mask).startsWith("DOKB")
                                                                               ? QStringLiteral("BRUTTO")
                                                                               : QStringLiteral("NETTO"),
                                  c.method);
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(errors.procedures().mid(int(reportsBefore)), QStringList());
        keepPicture(pdf, QString::fromLatin1(c.szablon) + (QString::fromLatin1(c.kind).startsWith("KF") ? "-korekta" : ""));
        const QString text = layoutText(pdf);
        qsizetype from = 0;
        for (const QString &expected : c.inOrder) {
            const qsizetype at = text.indexOf(expected, from);
            EXPECT_GE(at, 0) << "not after what precedes it: " << expected.toStdString() << "\n" << text.toStdString();
            if (at >= 0)
                from = at;
        }
        for (const QString &pattern : c.absent)
            EXPECT_FALSE(text.contains(QRegularExpression(pattern))) << pattern.toStdString() << "\n" << text.toStdString();
        const QList<Word> words = pdfWords(pdf);
        EXPECT_GT(words.size(), 20);
        EXPECT_EQ(overlaps(words), QStringList());
    }
}

// Every template of the catalogue stays on the paper inside the margins in force, with the
// standard margins and with a user's own of 20 mm at the left (which leaves 5 mm at the right), and
// its page header prints nothing over anything.
TEST_F(DocumentLayoutTest, EveryTemplatePrintsInsideTheMarginsAndItsHeaderTextsApart)
{
    openRegisterWindows();
    constexpr double kPointsPerMm = 72 / 25.4;
    const struct Style {
        const char *standard;
        double left, right; // points
    } styles[] = {{"1", 18, 18}, {"0", 20 * kPointsPerMm, 5 * kPointsPerMm}};
    const QVariant product = value("SELECT max(Indpro) FROM swpro");
    for (const Style &style : styles) {
        SCOPED_TRACE(std::string("RapStandard ") + style.standard);
        reports::RepStyleRead(reports::RepStyleCurrent());
        reports::RepStyleCurrent().RapStandard = QString::fromLatin1(style.standard);
        reports::RepStyleCurrent().RapLogoMiejsce = QStringLiteral("Prawy");
        const qint16 standard = style.standard == QLatin1String("1") ? 1 : 0;
        for (const char *paper : {"A4", "A4<->"})
            shell::RegPrintKeySave(shell::programPrinter().printerName(), QString::fromLatin1(paper), standard, 15, 15, 20);
        QSet<QString> printed;
        for (const QString &mask : reports::catalogueMasks()) {
            const bool document = mask.startsWith(QLatin1String("DOK"));
            const reports::ReportParameters parameters =
                document ? reports::ReportParameters{QVariant(), sales, QStringLiteral("FV 2/05/24"), QStringLiteral("FVAT"),
                                                     mask.startsWith(QLatin1String("DOKB")) ? QStringLiteral("BRUTTO")
                                                                                            : QStringLiteral("NETTO"),
                                                     mask.endsWith(QLatin1Char('S')) ? QStringLiteral("STOPKA")
                                                                                     : QStringLiteral("POZYCJA"),
                                                     false, value("SELECT max(Indrch) FROM swrch"), withPersons}
                : mask == QLatin1String("WIKON") ? reports::ReportParameters{QVariant(), withPersons}
                : mask == QLatin1String("WIPRO") ? reports::ReportParameters{QVariant(), product}
                                                 : reports::ReportParameters{};
            reports::rapPrint *dialog = testing_support::openReportDialog(
                window.get(), mask, QStringLiteral("Raport - marginesy ") + mask, parameters);
            ASSERT_NE(dialog, nullptr);
            for (int position = 1; position <= reports::RepStan().paramCount(); ++position) {
                reports::RepParamRow &row = *reports::RepStan().param(position);
                if (row.Caption == QLatin1String("Oryginał, Kopia"))
                    row.Value = QStringLiteral("ory+1kop");
            }
            if (mask.endsWith(QLatin1String("NOT")))
                reports::RepStan().param(2)->Value = QStringLiteral("5.2024");
            for (int entry = 0; entry < dialog->lstSzablon->ListCount(); ++entry) {
                const QString name = dialog->lstSzablon->itemKey(entry).toString();
                if (printed.contains(name))
                    continue;
                printed.insert(name);
                SCOPED_TRACE((mask + " " + name).toStdString());
                const QString path = out.filePath(name + QLatin1String(style.standard) + QStringLiteral(".pdf"));
                testing_support::exportToPdf(*dialog, name, path);
                if (!QFileInfo::exists(path))
                    continue; // a template that finds nothing in this database prints nothing
                if (name == QLatin1String("rapDOKNP1"))
                    keepPicture(path, name + QStringLiteral("-marginesy") + QLatin1String(style.standard));
                EXPECT_EQ(inkOffMargins(path, out.filePath(name), style.left, style.right), QStringList());
                EXPECT_EQ(headerOverlaps(name), QStringList());
            }
            dialog->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_GT(printed.size(), 40);
    }
}

} // namespace
