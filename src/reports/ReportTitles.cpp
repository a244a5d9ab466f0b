/*
 * Writes subtitles, and for the sales note its sums, into a report's named objects. One static
 * table maps a template's designer name to a kind of title; hasReportTitles asks that table and
 * fillReportTitles switches on its value, so both agree on which templates are covered. The texts
 * come from the print job: its parameter rows, the current registers or the state of its window.
 * The note's sums and the chart's year run inside shell::skipFailure, so that the steps after them
 * still run.
 */
#include "reports/ReportTitles.h"

#include "platform/reporting/Report.h"
#include "reports/DocumentTexts.h"
#include "reports/FieldSteps.h"

#include <QHash>

namespace reports {

namespace {

// Where a template's title gets its text from; several templates can share one value, as rapFADOK1
// to rapFADOK3 do.
enum class Title {
    SalesList,      // the register's list of sales documents: the current register, its sale-date column
    SalesLines,     // the current sales register
    PurchaseList,   // the current purchase register
    ChosenRegister, // the register of parameter row 1
    SalesNote,
    PurchaseNote,
    Balance,
    YearlyChart,
    ShortCard,
};

const QHash<QString, Title> &titles()
{
    // Built on the first call and then kept; a new template gets no title until its name is
    // entered here.
    static const QHash<QString, Title> all = [] {
        QHash<QString, Title> names;
        for (const char *name : {"rapFADOK1", "rapFADOK2", "rapFADOK3"})
            names.insert(QString::fromLatin1(name), Title::SalesList);
        for (const char *name : {"rapFAPOZ1", "rapFAPOZ2"})
            names.insert(QString::fromLatin1(name), Title::SalesLines);
        for (const char *name : {"rapZAPOZ1", "rapZAPOZ2", "rapZADOK1", "rapZADOK2", "rapZADOK3", "rapZADOK5"})
            names.insert(QString::fromLatin1(name), Title::PurchaseList);
        for (const char *name :
             {"rapSPNAR1", "rapSPNAR2", "rapZANAR1", "rapZANAR2", "rapGRPRO1", "rapSPKON1", "rapSPKON2", "rapGRKON1",
              "rapZGKON1", "rapZAKON1", "rapZAKON2", "rapSPPRO1", "rapSPWYR1", "rapZAWYR1"})
            names.insert(QString::fromLatin1(name), Title::ChosenRegister);
        names.insert(QStringLiteral("rapSPNOT1"), Title::SalesNote);
        names.insert(QStringLiteral("rapZANOT1"), Title::PurchaseNote);
        names.insert(QStringLiteral("rapSPBIL1"), Title::Balance);
        names.insert(QStringLiteral("rapSPWYK2"), Title::YearlyChart);
        names.insert(QStringLiteral("rapWIKON1"), Title::ShortCard);
        return names;
    }();
    return all;
}

void setText(reporting::Report &report, const char *name, const QString &text)
{
    report.object(QString::fromLatin1(name)).SetText(text);
}

void registerTitle(reporting::Report &report, const QString &name)
{
    setText(report, "ptyRejestr", QStringLiteral("Rejestr: ") + name);
}

void salesList(reporting::Report &report, const PrintJob &job)
{
    // The same three templates serve two masks. Under SPDOK the register was picked in parameter
    // row 1, under FADOK it is the current one; under another mask nothing is written.
    const QString &mask = job.request.MasSzab;
    if (mask == QLatin1String("SPDOK")) {
        registerTitle(report, job.paramText(1));
        return;
    }
    if (mask != QLatin1String("FADOK"))
        return;
    registerTitle(report, job.registers.salesName);
    if (!job.registers.salesMonthOnly)
        return;
    // The heading changes together with the column's format, so that the label matches what the
    // column shows.
    setText(report, "kolDatasprz", QStringLiteral("Miesiąc sprz."));
    showMonthOnly(report, QStringLiteral("datDatasprz"));
}

void monthTitles(reporting::Report &report, const PrintJob &job)
{
    // Row 1 is the register and row 2 the month, the order in which the catalogue's SPNOT and
    // ZANOT masks list them.
    registerTitle(report, job.paramText(1));
    setText(report, "rapFiltr", QStringLiteral("za miesiąc: ") + job.paramText(2));
}

// The goods, services and total sums; a kind without rows keeps the template's own texts.
void salesNote(db::Database &database, reporting::Report &report, const PrintJob &job)
{
    monthTitles(report, job);
    static const struct {
        const char *kind;
        const char *objects[3];
    } parts[] = {{"towary", {"numNettow", "numVATtow", "numBrutow"}},
                 {"uslugi", {"numNetusl", "numVATusl", "numBruusl"}},
                 {"razem", {"sumNetto0", "sumVAT0", "sumBrutto0"}}};
    // One notice serves the three kinds and is written once after the loop, so uwaUwagi is set
    // even when a kind's step was skipped.
    QString notice;
    for (const auto &part : parts) {
        // Guarded per kind: if the sums for "towary" fail, "uslugi" and "razem" are still tried.
        shell::skipFailure([&] {
            const NoteSums sums =
                NotaSumy(database, QString::fromLatin1(part.kind), job.paramValue(1), job.paramValue(2), notice);
            // The order must match the objects in parts: for "towary" net goes to numNettow, VAT
            // to numVATtow and gross to numBrutow.
            const QVariant values[3] = {sums.netto, sums.vat, sums.brutto};
            for (int i = 0; i < 3; ++i)
                if (values[i].isValid() && !values[i].isNull())
                    setText(report, part.objects[i], amountText(values[i].value<num::Currency>()));
        });
    }
    setText(report, "uwaUwagi", notice);
}

// The text a box of the job's window shows; no such box (or window) skips the step.
QString boxText(const PrintJob &job, const char *name)
{
    const QString box = QString::fromLatin1(name);
    // value() would give an empty string for a missing box and leave a label with nothing after
    // it, so absence is thrown instead.
    if (!job.window.boxes.contains(box))
        throw std::runtime_error("no such box");
    return job.window.boxes.value(box);
}

void balance(reporting::Report &report, const PrintJob &job)
{
    // Both boxes are read before setText runs, so a missing cmbGrupa leaves the object unchanged,
    // not half filled.
    setText(report, "ptyRejestr",
            QStringLiteral("Rodzaj: ") + boxText(job, "cmbRodzaj") + QStringLiteral(" wg: ") +
                boxText(job, "cmbGrupa"));
}

// The chart the summaries' window drew; without one the page prints without it.
void showChart(reporting::Report &report, const QImage &chart)
{
    const reporting::ObjectHandle picture = report.object(QStringLiteral("picWykres"));
    picture.apply([&chart](reporting::ReportObject &object) { object.Picture = chart; });
    // Set in both directions, so a chart present now brings back a picture that an earlier run
    // suppressed.
    picture.setSuppress(chart.isNull());
}

void yearlyChart(reporting::Report &report, const PrintJob &job)
{
    if (job.window.open)
        setText(report, "ptyRejestr", job.window.filter);
    // Guarded by itself, because the chart below has to be placed even when the window has no
    // cmbRok.
    shell::skipFailure([&] { setText(report, "rapFiltr", QStringLiteral("Rok: ") + boxText(job, "cmbRok")); });
    showChart(report, job.window.chart);
}

} // namespace

bool hasReportTitles(const QString &szablon)
{
    return titles().contains(szablon);
}

void fillReportTitles(db::Database &database, reporting::Report &report, const PrintJob &job)
{
    const auto found = titles().constFind(job.szablon);
    if (found == titles().cend())
        return;
    switch (*found) {
    case Title::SalesList:
        return salesList(report, job);
    case Title::SalesLines:
        return registerTitle(report, job.registers.salesName);
    case Title::PurchaseList:
        return registerTitle(report, job.registers.purchaseName);
    case Title::ChosenRegister:
        return registerTitle(report, job.paramText(1));
    case Title::SalesNote:
        return salesNote(database, report, job);
    case Title::PurchaseNote:
        monthTitles(report, job);
        // No sums are filled in for purchases; the remarks are emptied so that no template text
        // stays there.
        return setText(report, "uwaUwagi", QString());
    case Title::Balance:
        return balance(report, job);
    case Title::YearlyChart:
        return yearlyChart(report, job);
    case Title::ShortCard:
        hideSection(report, QStringLiteral("Section8"));
        return hideSection(report, QStringLiteral("Section10"));
    }
}

} // namespace reports
