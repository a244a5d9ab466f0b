#include "reports/ReportTitles.h"

#include "platform/reporting/Report.h"
#include "reports/ChartPicture.h"
#include "reports/DocumentTexts.h"
#include "reports/FieldSteps.h"
#include "reports/ReportParams.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"

#include <QComboBox>
#include <QHash>

namespace reports {

namespace {

enum class Title {
    SalesList,     // the register's list of sales documents: the current register, its sale-date column
    SalesLines,    // the current sales register
    PurchaseList,  // the current purchase register
    ChosenRegister, // the register of parameter row 1
    SalesNote,
    PurchaseNote,
    Balance,
    YearlyChart,
    ShortCard,
};

const QHash<QString, Title> &titles()
{
    static const QHash<QString, Title> all = [] {
        QHash<QString, Title> names;
        for (const char *name : {"rapFADOK1", "rapFADOK2", "rapFADOK3"})
            names.insert(QString::fromLatin1(name), Title::SalesList);
        for (const char *name : {"rapFAPOZ1", "rapFAPOZ2"})
            names.insert(QString::fromLatin1(name), Title::SalesLines);
        for (const char *name : {"rapZAPOZ1", "rapZAPOZ2", "rapZADOK1", "rapZADOK2", "rapZADOK3", "rapZADOK5"})
            names.insert(QString::fromLatin1(name), Title::PurchaseList);
        for (const char *name : {"rapSPNAR1", "rapSPNAR2", "rapZANAR1", "rapZANAR2", "rapGRPRO1", "rapSPKON1",
                                 "rapSPKON2", "rapGRKON1", "rapZGKON1", "rapZAKON1", "rapZAKON2", "rapSPPRO1",
                                 "rapSPWYR1", "rapZAWYR1"})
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

void salesList(reporting::Report &report, const QString &mask)
{
    if (mask == QLatin1String("SPDOK")) {
        registerTitle(report, RepParamText(1));
        return;
    }
    if (mask != QLatin1String("FADOK"))
        return;
    const shell::SalesRegister &current = shell::PrgStan().SpRejestr;
    registerTitle(report, current.nazwa);
    if (!current.MiesiacVAT)
        return;
    setText(report, "kolDatasprz", QStringLiteral("Miesiąc sprz."));
    showMonthOnly(report, QStringLiteral("datDatasprz"));
}

void monthTitles(reporting::Report &report)
{
    registerTitle(report, RepParamText(1));
    setText(report, "rapFiltr", QStringLiteral("za miesiąc: ") + RepParamText(2));
}

// The goods, services and total sums; a kind without rows keeps the template's own texts.
void salesNote(db::Database &database, reporting::Report &report)
{
    monthTitles(report);
    static const struct {
        const char *kind;
        const char *objects[3];
    } parts[] = {{"towary", {"numNettow", "numVATtow", "numBrutow"}},
                 {"uslugi", {"numNetusl", "numVATusl", "numBruusl"}},
                 {"razem", {"sumNetto0", "sumVAT0", "sumBrutto0"}}};
    QString notice;
    for (const auto &part : parts) {
        shell::skipFailure([&] {
            const NoteSums sums =
                NotaSumy(database, QString::fromLatin1(part.kind), RepParamValue(1), RepParamValue(2), notice);
            const QVariant values[3] = {sums.netto, sums.vat, sums.brutto};
            for (int i = 0; i < 3; ++i)
                if (values[i].isValid() && !values[i].isNull())
                    setText(report, part.objects[i], amountText(values[i].value<num::Currency>()));
        });
    }
    setText(report, "uwaUwagi", notice);
}

QString comboText(QWidget *window, const char *name)
{
    const auto *box = window ? window->findChild<QComboBox *>(QString::fromLatin1(name)) : nullptr;
    if (!box)
        throw std::runtime_error("no such box");
    return box->currentText();
}

void balance(reporting::Report &report)
{
    QWidget *window = shell::findWindow(QStringLiteral("karSPBIL"));
    setText(report, "ptyRejestr", QStringLiteral("Rodzaj: ") + comboText(window, "cmbRodzaj") + QStringLiteral(" wg: ") +
                                      comboText(window, "cmbGrupa"));
}

void yearlyChart(reporting::Report &report)
{
    QWidget *window = shell::findWindow(QStringLiteral("wykSPROK"));
    shell::skipFailure([&] {
        const auto *summaries = dynamic_cast<shell::RegisterWindow *>(window);
        if (summaries)
            setText(report, "ptyRejestr", summaries->FiltrOpis());
    });
    shell::skipFailure([&] { setText(report, "rapFiltr", QStringLiteral("Rok: ") + comboText(window, "cmbRok")); });
    shell::skipFailure([&] { pasteYearlyChart(report); });
}

} // namespace

bool hasReportTitles(const QString &szablon)
{
    return titles().contains(szablon);
}

void fillReportTitles(db::Database &database, reporting::Report &report, const QString &szablon,
                      const PrintRequest &request)
{
    const auto found = titles().constFind(szablon);
    if (found == titles().cend())
        return;
    switch (*found) {
    case Title::SalesList:
        return salesList(report, request.MasSzab);
    case Title::SalesLines:
        return registerTitle(report, shell::PrgStan().SpRejestr.nazwa);
    case Title::PurchaseList:
        return registerTitle(report, shell::PrgStan().ZakRejestr.nazwa);
    case Title::ChosenRegister:
        return registerTitle(report, RepParamText(1));
    case Title::SalesNote:
        return salesNote(database, report);
    case Title::PurchaseNote:
        monthTitles(report);
        return setText(report, "uwaUwagi", QString());
    case Title::Balance:
        return balance(report);
    case Title::YearlyChart:
        return yearlyChart(report);
    case Title::ShortCard:
        hideSection(report, QStringLiteral("Section8"));
        return hideSection(report, QStringLiteral("Section10"));
    }
}

} // namespace reports
