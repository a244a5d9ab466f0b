// The whole print chain as the program installs it (record sources, styling, field filling, the
// built-in templates, the export): every template of the catalogue printed to PDF through the
// print dialog's run over a seeded database, with the register windows it reads open.
#include "SeededFixture.h"

#include "platform/reporting/Report.h"
#include "reports/PrintRun.h"
#include "reports/PrintSteps.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "reports/rapPrint.h"
#include "support/ReportFixtures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class PrintChainTest : public SeededReportsFixture {
protected:
    void SetUp() override
    {
        SeededReportsFixture::SetUp();
        insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
        insert("swpro", {{"Nazwa", "Kubek"}, {"Indjed", "szt"}, {"Indvat", "23"},
                         {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
        product = value("SELECT max(Indpro) FROM swpro").toInt();
        execute("UPDATE fapoz SET Indpro = ?, Nazwa = 'Kubek', Indjed = 'szt'", {product});
        execute("UPDATE zapoz SET RejVAT = True, MiesVAT = 5, RokVAT = 2024, WartNetto = 50");
        insert("swkla", {{"indksp", "PKWiU"}, {"symksp", "10.1"}, {"nazwa", "Mięso"}});
        insert("dbfir", {{"nazwa", "Firma Testowa"}});
        execute("UPDATE zadok SET Indkon = ?, Nazkon = 'Alfa', Numdok = 'FZ 7/05/24'", {withPersons});
        mainWindow(sales, purchase);
        reports::InstallCommands();
        reports::installTemplateLoader();
        reports::RepObjectsRelease();
    }
    void TearDown() override
    {
        if (reports::rapPrint *dialog = reports::rapPrint::instance())
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reports::resetPrintSteps();
        reports::setReportLoader({});
        reports::RepObjectsRelease();
        reports::RepExportCurrent() = reports::RepExportRec{};
        reports::RepStyleCurrent() = reports::RepStyleRec{};
        SeededReportsFixture::TearDown();
    }

    // What the caller hands the dialog of a mask: the document for the document masks, the
    // contractor or the product for the cards and labels.
    reports::ReportParameters parametersOf(const QString &mask) const
    {
        if (mask.startsWith(QLatin1String("DOK")))
            return {QVariant(), sales, QStringLiteral("FV 1/05/24"), QStringLiteral("FVAT"), QStringLiteral("NETTO"),
                    QStringLiteral("POZYCJA"), false, QVariant(), withPersons};
        if (mask == QLatin1String("WIKON"))
            return {QVariant(), withPersons};
        if (mask == QLatin1String("WIPRO"))
            return {QVariant(), product};
        return {};
    }
    // The dialog of the mask, its conditions left open (all records) but the register.
    reports::rapPrint &openDialog(const QString &mask)
    {
        reports::ReportPrint(window.get(), QString(), mask, QStringLiteral("Raport - łańcuch ") + mask,
                             parametersOf(mask));
        reports::rapPrint *dialog = reports::rapPrint::instance();
        EXPECT_NE(dialog, nullptr);
        for (int position = 1; position <= reports::RepStan().paramCount(); ++position) {
            reports::RepParamRow &row = *reports::RepStan().param(position);
            if (row.Clause == QLatin1String("WHERE") && row.Caption != QLatin1String("Rejestr"))
                row.Value = QVariant();
        }
        // The notes are of one month.
        if (mask.endsWith(QLatin1String("NOT")))
            reports::RepStan().param(2)->Value = QStringLiteral("5.2024");
        return *dialog;
    }
    bool exportPdf(reports::rapPrint &dialog, const QString &name, const QString &path)
    {
        dialog.lstSzablon->setValue(name);
        reports::RepExportCurrent().FormatType = reporting::kFormatPdf;
        reports::RepExportCurrent().DiskFileName = path;
        bool powtorz = false;
        return dialog.RepPrint(QString::fromLatin1(reports::kModeExport), name, powtorz, false, 0, false, 0, 0);
    }

    // The text of the first column caption a template's page header holds; empty for none.
    static QString firstPageCaption(const QString &name)
    {
        const auto report = reports::loadTemplate(reports::RepDesignerName(name));
        if (!report)
            return {};
        for (const auto &section : report->Sections())
            if (section->Kind == reporting::SectionKind::PageHeader)
                for (const auto &object : section->ReportObjects)
                    if (object->Name.startsWith(QLatin1String("kol")) && !object->Text().isEmpty())
                        return object->Text();
        return {};
    }

    qint32 product = 0;
};

TEST_F(PrintChainTest, EveryTemplatePrintsItsSeededRecordsToPdfWithoutAnErrorReport)
{
    openRegisterWindows();
    // Values of the seeded rows; a template showing records prints at least one of them.
    const QStringList seeded = {"Alfa",     "Beta",       "FV 1/05/24", "FV 1/06/24", "KF 1/05/24",
                                "FP 1/05/24", "FZ 7/05/24", "Kubek",   "Mięso",      "05.2024"};
    // Templates whose records are sums by register or month show a row of their own; the yearly
    // chart shows its records as a picture only.
    const QHash<QString, QString> ownRow = {{"rapSPBIL1", "w tym: Sprzedaż krajowa"},
                                            {"rapSPNOT1", "Rejestr sprzedaży VAT"},
                                            {"rapZANOT1", "1/05/24 - "},
                                            {"rapSPWYK2", ""}};
    QTemporaryDir out;
    // The standard style, then the user's own (every element styled by name).
    for (const QString &standard : {QStringLiteral("1"), QStringLiteral("0")}) {
        SCOPED_TRACE("RapStandard " + standard.toStdString());
        reports::RepStyleRead(reports::RepStyleCurrent());
        reports::RepStyleCurrent().RapStandard = standard;
        reports::RepStyleCurrent().RapLogoMiejsce = QStringLiteral("Prawy");
        QSet<QString> printed;
        for (const QString &mask : reports::catalogueMasks()) {
            reports::rapPrint &dialog = openDialog(mask);
            for (int entry = 0; entry < dialog.lstSzablon->ListCount(); ++entry) {
                const QString name = dialog.lstSzablon->itemKey(entry).toString();
                if (printed.contains(name))
                    continue;
                printed.insert(name);
                SCOPED_TRACE((mask + " " + name).toStdString());
                const std::size_t reportsBefore = errors.reports().size();
                const std::size_t askedBefore = script.asked().size();
                const QString path = out.filePath(name + standard + QStringLiteral(".pdf"));
                EXPECT_TRUE(exportPdf(dialog, name, path));
                EXPECT_EQ(errors.procedures().mid(int(reportsBefore)), QStringList());
                for (std::size_t i = askedBefore; i < script.asked().size(); ++i)
                    ADD_FAILURE() << "asked: " << script.asked()[i].text.toStdString();
                if (!QFileInfo::exists(path)) {
                    ADD_FAILURE() << "no PDF";
                    continue;
                }
                const QString text = testing_support::pdfText(path);
                const bool shown = ownRow.contains(name) ? text.contains(ownRow.value(name))
                                                         : std::any_of(seeded.begin(), seeded.end(),
                                                                       [&](const QString &value) { return text.contains(value); });
                EXPECT_TRUE(shown) << text.toStdString();
                // The company has no header lines: the column captions still print.
                const QString caption = firstPageCaption(name);
                EXPECT_TRUE(caption.isEmpty() || text.contains(caption)) << caption.toStdString();
            }
            dialog.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QSet<QString> designers;
        for (const QString &name : printed)
            designers.insert(reports::RepDesignerName(name));
        const QStringList all = reports::designerNames();
        EXPECT_EQ(designers, QSet<QString>(all.begin(), all.end()));
    }
}

} // namespace
