/*
 * Writes the texts of a sales document into the named objects of its report template and hides
 * what the document has no use for. fillDocumentPrintout works from a PrintedDocument read
 * beforehand: the VAT table is filled early because its złoty sum decides whether the złoty column
 * stays, and the intra-community step runs last because it replaces text written before it.
 * formatCorrectionBlock stands apart from that pass and works on the record current while a group
 * header is formatted.
 */
#include "reports/DocumentPrintout.h"

#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/reporting/Report.h"
#include "registers/DocumentKinds.h"
#include "reports/AmountInWords.h"
#include "reports/FieldSteps.h"

#include <QDate>

#include <algorithm>

namespace reports {

namespace {

// The VAT table has five rows; the second to the fifth stand in sections of their own, by these
// names unless a row's objects say otherwise.
constexpr int kVatRows = 5;
// Indexed by the row number itself, so entry 0 is a filler; entry 1 is null because the first
// row's section is not hidden.
const char *const kRowSections[kVatRows + 1] = {nullptr, nullptr, "Section9", "Section10", "Section11", "Section13"};

// The footer text is narrowed to this width (twips) when the złoty column is left out.
constexpr reporting::Twips kNarrowFooter = 4920;

QString numbered(const char *name, int row)
{
    return QString::fromLatin1(name) + QString::number(row);
}

bool isIntraCommunity(const QString &szablon)
{
    return szablon == QLatin1String("rapDOKWD1") || szablon == QLatin1String("rapDOKWD2");
}

void saleDateLabels(reporting::Report &report, bool monthOnly)
{
    // Only the month wording is guarded: if one of its objects fails, the rest of the printout is
    // still filled. The second label reads the same in both cases and is set outside the guard.
    shell::skipFailure([&] {
        if (!monthOnly)
            return;
        showMonthOnly(report, QStringLiteral("tytDatasprz"));
        report.object(QStringLiteral("opisDatasprz1")).SetText(QStringLiteral("Miesiąc"));
    });
    report.object(QStringLiteral("opisDatasprz2")).SetText(QStringLiteral("sprzedaży"));
}

const char *const kRowObjects[] = {"numNetto", "txtStawka", "numVAT", "numBrutto", "numVATPLN"};

reporting::Section *sectionHolding(const reporting::Report &report, const QString &name)
{
    // The object is looked up once by name and then matched by address, which tells which section
    // owns it. A name the template lacks ends in null.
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
    // Row 1 stays even for a document without any rates, so the table keeps its first section.
    if (!section || row == 1)
        return;
    // With two rates, row 3 is hidden only if its section holds none of the objects of rows 1 and
    // 2. Without this check, a template with the whole table in one section would lose the printed
    // rows together with the empty one.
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
    // Rows count from 1 and the rates from 0, hence the row - 1 below. The rates arrive already
    // sorted, and that order is the order of the printed rows.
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
    // The lines start at 0 and the values at 1: linePLN0 to linePLN5 are six lines around five
    // rows.
    for (int line = 0; line <= kVatRows; ++line)
        hidden << numbered("linePLN", line);
    for (int row = 1; row <= kVatRows; ++row)
        hidden << numbered("numVATPLN", row);
    hidden << QStringLiteral("txtKurs") << QStringLiteral("numKurs") << QStringLiteral("sumVATPLN");
    for (const QString &name : hidden)
        hideObject(report, name);
}

void duplicateMark(reporting::Report &report, const QString &duplicate, const QDate &date)
{
    // Only the exact word "Tak" asks for the mark; an empty or different parameter leaves the
    // template as it is.
    if (duplicate != QLatin1String("Tak"))
        return;
    // The date shown is the one the caller passes in, here the job's, not the issue date of the
    // document.
    const QString today = db::sqlfunctions::formatDate(db::sqlfunctions::dayNumber(date), u"Short Date");
    report.object(QStringLiteral("tytDuplikat"))
        .SetText(QStringLiteral("DUPLIKAT DOKUMENTU - data wystawienia: ") + today);
    showObject(report, QStringLiteral("tytDuplikat"));
}

void setText(reporting::Report &report, const char *name, const QString &text)
{
    report.object(QString::fromLatin1(name)).SetText(text);
}

// The intra-community printouts: the place of issue, the payment and the account glossed in
// English; the one payable in euro states its amount in words in the document's currency.
void intraCommunity(reporting::Report &report, const QString &szablon, const QString &kind,
                    const PrintedDocument &document)
{
    if (kind.startsWith(QLatin1String("KF")))
        setText(report, "opiFaktura", QStringLiteral("(corrective VAT invoice - intra-Community supply)"));
    setText(report, "tytMiejsce", document.town);
    setText(report, "rapBank", document.bankAccount);
    // Replaces the amount in words that fillDocumentPrintout has already written, so it must run
    // after it. The sum here is currencyValue, built from quantities and currency prices, not the
    // gross total of the VAT table.
    if (szablon == QLatin1String("rapDOKWD1"))
        setText(report, "txtSlownie",
                QStringLiteral("Słownie (in words): ") + KwotaSlownie(document.currencyValue, document.currency));
}

// The amount due in words: in złoty on the intra-community invoice payable in złoty, else in the
// document's currency.
QString amountInWords(const QString &szablon, const PrintedDocument &document)
{
    const QString currency = szablon == QLatin1String("rapDOKWD2") ? QStringLiteral("PLN") : document.currency;
    return QStringLiteral("Słownie: ") + KwotaSlownie(document.gross, currency);
}

} // namespace

bool isDocumentPrintout(const QString &szablon)
{
    static const QStringList names{"rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1", "rapDOKWD1", "rapDOKWD2"};
    return names.contains(szablon);
}

QList<CopyMark> printoutMarks(const PrintJob &job)
{
    // Row 3 is read only for the six document templates; any other template gets a list of one
    // unmarked copy, so a job still makes one printout.
    return isDocumentPrintout(job.szablon) ? copyMarks(job.paramValue(3).toString()) : QList<CopyMark>{CopyMark::None};
}

DocumentKey documentKey(const PrintJob &job)
{
    const PrintRequest &request = job.request;
    // The braces fill DocumentKey by position, so this order must follow its declaration. The
    // register key, number, kind, VAT basis and VAT method come from ParRap 1 to 5, and the two
    // register values from the job.
    return {request.ParRap[1].toInt(),
            request.ParRap[2].toString(),
            request.ParRap[3].toString(),
            request.ParRap[4].toString(),
            request.ParRap[5].toString(),
            job.registers.sales,
            request.ParRap[7],
            job.registers.salesMark};
}

void fillDocumentPrintout(reporting::Report &report, const PrintJob &job, const PrintedDocument &document)
{
    const QString &szablon = job.szablon;
    const bool english = isIntraCommunity(szablon);
    setText(report, "tytDoDokumentu", document.correctionReference);
    setText(report, "tytDokument", document.title);
    saleDateLabels(report, job.request.ParRap[6].toBool());
    const num::Currency vatPln = vatTable(report, document.rates);
    setText(report, "sumVATPLN", amountText(vatPln));
    // A document without an exchange rate has zero złoty VAT in every row, so its sum is zero and
    // the column goes. The total written just above is hidden with it.
    if (vatPln == num::Currency())
        withoutZlotyColumn(report);
    setText(report, "uwaStopka", document.footer);
    setText(report, "txtSlownie", amountInWords(szablon, document));
    setText(report, "rapWystawil", document.issuer);
    // The glosses go on a copy of the payment text, since paymentGlosses takes its argument by
    // value; the document itself stays unchanged for further copies.
    setText(report, "rapPlatnosc", english ? paymentGlosses(document.payment) : document.payment);
    showCopyMarks(report, job.mark);
    // Guarded, so a failure in the duplicate mark does not keep the intra-community texts below
    // from being written.
    shell::skipFailure([&] { duplicateMark(report, job.paramText(4), job.date); });
    if (english)
        intraCommunity(report, szablon, job.request.ParRap[3].toString(), document);
}

void fillIssueNote(reporting::Report &report, const PrintJob &job)
{
    const PrintRequest &request = job.request;
    // Needs no PrintedDocument: the kind and the number both come from the request.
    setText(report, "tytDoDokumentu",
            QStringLiteral("do dokumentu: ") +
                registers::DokumentNazwa(request.ParRap[3].toString(), job.registers.salesMark) +
                QStringLiteral(" Nr ") + request.ParRap[2].toString());
}

void showCopyMarks(reporting::Report &report, CopyMark mark)
{
    // Both shows the two marks on one printout, and None shows neither. Marks are only switched on
    // here, not off, so a template has to start with them hidden.
    if (mark == CopyMark::Original || mark == CopyMark::Both)
        showObject(report, QStringLiteral("rapOryginal"));
    if (mark == CopyMark::Copy || mark == CopyMark::Both)
        showObject(report, QStringLiteral("rapKopia"));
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
    // Inddok and WskKor are read from the current record, so the heading changes with each group.
    // The report's object name serves as the template name that selects the English wording.
    const QString heading = correctionBlockHeading(report.FieldValue(QStringLiteral("Inddok")).toString(),
                                                   report.FieldValue(QStringLiteral("WskKor")).toBool(),
                                                   isIntraCommunity(report.objectName()));
    // An empty heading is written too, which keeps a text from an earlier group from standing over
    // a block that has none.
    report.SetFormattedText(QStringLiteral("opiKorekta"), heading);
}

QString paymentGlosses(QString text)
{
    // Matching is case-sensitive, so each spelling has its own pair. The blank in "przelew " keeps
    // that pair from cutting into "przelewem", which has its own gloss. "Przelew, termin
    // płatności: 14 dni" becomes "Przelew (transfer), termin płatności: 14 dni".
    static const std::pair<const char *, const char *> glosses[] = {
        {"Gotówka", "Gotówka (cash)"},     {"gotówka", "gotówka (cash)"},       {"gotówką", "gotówką (cash)"},
        {"Przelew", "Przelew (transfer)"}, {"przelew ", "przelew (transfer) "}, {"przelewem", "przelewem (transfer)"},
    };
    for (const auto &[polish, glossed] : glosses)
        text.replace(QString::fromUtf8(polish), QString::fromUtf8(glossed), Qt::CaseSensitive);
    return text;
}

} // namespace reports
