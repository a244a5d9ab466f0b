#include "reports/DocumentPrintout.h"

#include "platform/db/Database.h"
#include "platform/sqlfunctions/JetFunctionsDates.h"
#include "platform/sqlfunctions/JetFunctionsFormat.h"
#include "platform/reporting/Report.h"
#include "registers/DocumentKinds.h"
#include "reports/AmountInWords.h"
#include "reports/DocumentTexts.h"
#include "reports/FieldSteps.h"
#include "reports/ReportTemplates.h"

#include <QDate>

#include <algorithm>

namespace reports {

namespace {

// The VAT table has five rows; the second to the fifth stand in sections of their own, by these
// names unless a row's objects say otherwise.
constexpr int kVatRows = 5;
const char *const kRowSections[kVatRows + 1] = {nullptr, nullptr, "Section9", "Section10", "Section11", "Section13"};

// The footer text is narrowed to this width (twips) when the złoty column is left out.
constexpr reporting::Twips kNarrowFooter = 4920;

QString numbered(const char *name, int row)
{
    return QString::fromLatin1(name) + QString::number(row);
}

qint32 documentRegister(const PrintRequest &request)
{
    return request.ParRap[1].toInt();
}

QString documentNumber(const PrintRequest &request)
{
    return request.ParRap[2].toString();
}

bool isIntraCommunity(const QString &szablon)
{
    return szablon == QLatin1String("rapDOKWD1") || szablon == QLatin1String("rapDOKWD2");
}

void saleDateLabels(reporting::Report &report, const PrintRequest &request)
{
    shell::skipFailure([&] {
        if (!request.ParRap[6].toBool())
            return;
        showMonthOnly(report, QStringLiteral("tytDatasprz"));
        report.object(QStringLiteral("opisDatasprz1")).SetText(QStringLiteral("Miesiąc"));
    });
    report.object(QStringLiteral("opisDatasprz2")).SetText(QStringLiteral("sprzedaży"));
}

const char *const kRowObjects[] = {"numNetto", "txtStawka", "numVAT", "numBrutto", "numVATPLN"};

reporting::Section *sectionHolding(const reporting::Report &report, const QString &name)
{
    const reporting::ReportObject *object = report.findObject(name);
    for (const auto &section : report.Sections())
        for (const auto &held : section->ReportObjects)
            if (held.get() == object)
                return section.get();
    return nullptr;
}

// A row's own section is the one its net value stands in, by its name where the template lacks the
// object. A section that also holds a printed row stays: some layouts keep the whole table in one.
void hideRowSection(reporting::Report &report, int row, int printedRows)
{
    reporting::Section *section = sectionHolding(report, numbered("numNetto", row));
    if (!section && kRowSections[row])
        section = report.section(QString::fromLatin1(kRowSections[row]));
    if (!section || row == 1)
        return;
    for (int printed = 1; printed <= printedRows; ++printed)
        for (const char *name : kRowObjects)
            if (sectionHolding(report, numbered(name, printed)) == section)
                return;
    section->Suppress = true;
}

// The rows of the VAT table; returns the VAT in złoty of the printed rows.
num::Currency vatTable(reporting::Report &report, const QList<VatRate> &rates)
{
    num::Currency vatPln;
    const int printedRows = std::min(int(rates.size()), kVatRows);
    for (int row = 1; row <= kVatRows; ++row) {
        if (row > printedRows) {
            hideRowSection(report, row, printedRows);
            continue;
        }
        const VatRate &rate = rates.at(row - 1);
        report.object(numbered("numNetto", row)).SetText(amountText(rate.netto));
        report.object(numbered("txtStawka", row)).SetText(rate.Indvat);
        report.object(numbered("numVAT", row)).SetText(amountText(rate.vat));
        report.object(numbered("numBrutto", row)).SetText(amountText(rate.brutto));
        report.object(numbered("numVATPLN", row)).SetText(amountText(rate.vatPln));
        vatPln += rate.vatPln;
    }
    return vatPln;
}

// A document without VAT in złoty prints no złoty column and no exchange rate; its footer text
// takes the room.
void withoutZlotyColumn(reporting::Report &report)
{
    report.object(QStringLiteral("uwaStopka")).apply([](reporting::ReportObject &footer) {
        footer.Width = kNarrowFooter;
    });
    QStringList hidden{QStringLiteral("boxVatPLN"), QStringLiteral("kolVATPLN")};
    for (int line = 0; line <= kVatRows; ++line)
        hidden << numbered("linePLN", line);
    for (int row = 1; row <= kVatRows; ++row)
        hidden << numbered("numVATPLN", row);
    hidden << QStringLiteral("txtKurs") << QStringLiteral("numKurs") << QStringLiteral("sumVATPLN");
    for (const QString &name : hidden)
        hideObject(report, name);
}

void duplicateMark(reporting::Report &report, const QString &duplicate)
{
    if (duplicate != QLatin1String("Tak"))
        return;
    const QString today = db::jetfn::formatDate(db::jetfn::dayNumber(QDate::currentDate()), u"Short Date");
    report.object(QStringLiteral("tytDuplikat"))
        .SetText(QStringLiteral("DUPLIKAT DOKUMENTU - data wystawienia: ") + today);
    showObject(report, QStringLiteral("tytDuplikat"));
}

void intraCommunity(db::Database &database, reporting::Report &report, const QString &szablon,
                    const PrintRequest &request)
{
    if (request.ParRap[3].toString().startsWith(QLatin1String("KF")))
        report.object(QStringLiteral("opiFaktura"))
            .SetText(QStringLiteral("(corrective VAT invoice - intra-Community supply)"));
    shell::skipFailure([&] { report.object(QStringLiteral("tytMiejsce")).SetText(FirmaMiejscowosc(database)); });
    shell::skipFailure([&] {
        const reporting::ObjectHandle payment = report.object(QStringLiteral("rapPlatnosc"));
        payment.SetText(paymentGlosses(payment.Text()));
    });
    shell::skipFailure([&] {
        report.object(QStringLiteral("rapBank")).SetText(RachunekOpis(database, request.ParRap[7].toInt()));
    });
    if (szablon != QLatin1String("rapDOKWD1"))
        return;
    shell::skipFailure([&] {
        const num::Currency euro = DokWartWal(database, documentRegister(request), documentNumber(request));
        const QString currency = DokWaluta(database, documentRegister(request), documentNumber(request));
        report.object(QStringLiteral("txtSlownie"))
            .SetText(QStringLiteral("Słownie (in words): ") + KwotaSlownie(euro, currency));
    });
}

} // namespace

bool isDocumentPrintout(const QString &szablon)
{
    static const QStringList names{"rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1", "rapDOKWD1", "rapDOKWD2"};
    return names.contains(szablon);
}

void fillDocumentPrintout(db::Database &database, reporting::Report &report, const QString &szablon,
                          const PrintRequest &request, const DocumentChoices &choices, bool &powtorz)
{
    const qint32 indrsp = documentRegister(request);
    const QString numer = documentNumber(request);
    const QString kind = request.ParRap[3].toString();
    shell::skipFailure([&] {
        report.object(QStringLiteral("tytDoDokumentu")).SetText(DokKorektaOpis(database, indrsp, numer, kind));
    });
    shell::skipFailure([&] { report.object(QStringLiteral("tytDokument")).SetText(registers::DokumentNazwa(kind)); });
    saleDateLabels(report, request);

    QList<VatRate> rates;
    const num::Currency gross = DokVatTabela(database, indrsp, numer, request.ParRap[4].toString(),
                                             request.ParRap[5].toString(), rates);
    const num::Currency vatPln = vatTable(report, rates);
    report.object(QStringLiteral("sumVATPLN")).SetText(amountText(vatPln));
    if (vatPln == num::Currency())
        withoutZlotyColumn(report);

    shell::skipFailure([&] {
        report.object(QStringLiteral("uwaStopka")).SetText(RejestrStopka(database, choices.footerRegister));
    });
    shell::skipFailure([&] {
        // The intra-community invoice payable in złoty states its amount due in złoty.
        const QString currency = szablon == QLatin1String("rapDOKWD2") ? QStringLiteral("PLN")
                                                                         : DokWaluta(database, indrsp, numer);
        report.object(QStringLiteral("txtSlownie")).SetText(QStringLiteral("Słownie: ") + KwotaSlownie(gross, currency));
    });
    shell::skipFailure([&] { report.object(QStringLiteral("rapWystawil")).SetText(DokWystawil(database, indrsp, numer)); });
    shell::skipFailure([&] { report.object(QStringLiteral("rapPlatnosc")).SetText(DokPlatnosc(database, indrsp, numer)); });
    showCopyMarks(report, choices.copies, powtorz);
    shell::skipFailure([&] { duplicateMark(report, choices.duplicate); });
    if (isIntraCommunity(szablon))
        intraCommunity(database, report, szablon, request);
}

void fillIssueNote(reporting::Report &report, const PrintRequest &request)
{
    report.object(QStringLiteral("tytDoDokumentu"))
        .SetText(QStringLiteral("do dokumentu: ") + registers::DokumentNazwa(request.ParRap[3].toString()) +
                 QStringLiteral(" Nr ") + documentNumber(request));
}

void showCopyMarks(reporting::Report &report, const QString &copies, bool &powtorz)
{
    const QString original = QStringLiteral("rapOryginal");
    const QString copy = QStringLiteral("rapKopia");
    if (copies == QLatin1String("ory")) {
        showObject(report, original);
    } else if (copies == QLatin1String("kop")) {
        showObject(report, copy);
    } else if (copies == QLatin1String("orykop")) {
        showObject(report, original);
        showObject(report, copy);
    } else if (copies == QLatin1String("ory+kop") || copies == QLatin1String("ory+2kop")) {
        // The first printout is the original; "ory+kop" then prints one copy, "ory+2kop" copies
        // for as long as the print run repeats.
        showObject(report, powtorz ? copy : original);
        powtorz = !powtorz || copies == QLatin1String("ory+2kop");
    }
}

QString correctionBlockHeading(const QString &kind, bool before, bool english)
{
    if (!kind.startsWith(QLatin1String("KF")))
        return {};
    if (before)
        return english ? QStringLiteral("Było przed korektą (before correction) - wartości ze znakiem minus:")
                       : QStringLiteral("Było przed korektą - wartości ze znakiem minus:");
    return english ? QStringLiteral("Jest po korekcie (after correction):") : QStringLiteral("Jest po korekcie:");
}

void formatCorrectionBlock(reporting::Report &report, reporting::Section &)
{
    const QString heading = correctionBlockHeading(report.FieldValue(QStringLiteral("Inddok")).toString(),
                                                   report.FieldValue(QStringLiteral("WskKor")).toBool(),
                                                   isIntraCommunity(report.objectName()));
    report.SetFormattedText(QStringLiteral("opiKorekta"), heading);
}

void registerDocumentHandlers()
{
    for (const char *szablon : {"rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1", "rapDOKWD1", "rapDOKWD2"})
        registerSectionHandler(QString::fromLatin1(szablon), QStringLiteral("Section7"), formatCorrectionBlock);
}

QString paymentGlosses(QString text)
{
    static const std::pair<const char *, const char *> glosses[] = {
        {"Gotówka", "Gotówka (cash)"},         {"gotówka", "gotówka (cash)"},
        {"gotówką", "gotówką (cash)"},         {"Przelew", "Przelew (transfer)"},
        {"przelew ", "przelew (transfer) "}, {"przelewem", "przelewem (transfer)"},
    };
    for (const auto &[polish, glossed] : glosses)
        text.replace(QString::fromUtf8(polish), QString::fromUtf8(glossed), Qt::CaseSensitive);
    return text;
}

} // namespace reports
