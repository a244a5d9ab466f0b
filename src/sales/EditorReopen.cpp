// The sales document editor taking back a saved document: PoprawFADOK and WpiszFAPOZ of dokFADOK.
// What is stored is read by the take-over module into plain records; the editor puts them into
// its boxes and grids, with the boxes' own reactions running as the user's choices would.
#include "sales/dokFADOK.h"

#include "connection/Connection.h"
#include "framework/ControlHelpers.h"
#include "framework/FlexHelpers.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/NumberFormat.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "registers/Attachments.h"
#include "sales/LineValues.h"
#include "sales/SalesLayout.h"
#include "sales/Totals.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "takeover/StoredDocument.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace sales {

namespace {

const QString kCaptionEdit = QStringLiteral("Dokument sprzedaży [Poprawa]");
// Prices keep their four decimals and values whatever they hold, so a document saved again
// unchanged stores what it stored.
const QString kPriceMask = QStringLiteral("0.00##");
const QString kValueMask = QStringLiteral("0.00##");

QString cellOf(const std::optional<num::Currency> &amount, const QString &mask)
{
    return amount ? controls::formatNumber(*amount, mask) : QString();
}

QString cellOf(const Amount &amount)
{
    return amount.hasValue() ? controls::formatNumber(amount.value(), kValueMask) : QString();
}

std::optional<num::Currency> absolute(const std::optional<num::Currency> &amount)
{
    if (!amount)
        return std::nullopt;
    return *amount < num::Currency() ? -*amount : *amount;
}

void pendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The lines' values by the current register's rules: the PLN values from the stored ones or
// worked out again, the currency values always from the euro price.
struct LineArithmetic {
    VatRules rules;
    VatRates rates;
    bool recalculate = false;

    Amount rate(const QString &code) const { return Amount(rates.percent(code).value_or(num::Currency())); }
};

void fillRow(controls::FlexGrid &grid, const takeover::StoredLine &line, const LineArithmetic &arithmetic)
{
    using framework::FlexCellSet;
    const double quantity = line.ilosc < 0 ? -line.ilosc : line.ilosc;
    FlexCellSet(grid, kol::Lp, QString::number(line.pozycja));
    FlexCellSet(grid, kol::Indpro, line.indpro.isNull() ? QString() : line.indpro.toString());
    FlexCellSet(grid, kol::Nazwa, line.nazwa);
    FlexCellSet(grid, kol::Symbol, line.symbol);
    FlexCellSet(grid, kol::Ilosc, controls::formatNumber(quantity, QStringLiteral("General Number")));
    FlexCellSet(grid, kol::Jm, line.indjed);
    FlexCellSet(grid, kol::CenaNetto, cellOf(line.cenanet, kPriceMask));
    FlexCellSet(grid, kol::CenaBrutto, cellOf(line.cenabr, kPriceMask));
    FlexCellSet(grid, kol::CenaEuro, cellOf(line.cenawal, kPriceMask));
    FlexCellSet(grid, kol::StVat, line.indvat);

    const Amount q(num::Currency::fromDouble(quantity));
    const Amount rate = arithmetic.rate(line.indvat);
    if (arithmetic.recalculate) {
        const LineValues home = ObliczWartosc({q, Amount(line.cenanet.value_or(num::Currency())),
                                               Amount(line.cenabr.value_or(num::Currency())), Amount(), rate},
                                              arithmetic.rules);
        FlexCellSet(grid, kol::WartNetto, cellOf(home.netValue));
        FlexCellSet(grid, kol::KwotaVat, cellOf(home.vat));
        FlexCellSet(grid, kol::WartBrutto, cellOf(home.grossValue));
    } else {
        FlexCellSet(grid, kol::WartNetto, cellOf(absolute(line.wartNetto), kValueMask));
        FlexCellSet(grid, kol::KwotaVat, cellOf(takeover::storedVat(line), kValueMask));
        FlexCellSet(grid, kol::WartBrutto, cellOf(absolute(line.wartBrutto), kValueMask));
    }
    FlexCellSet(grid, kol::Klasyfikacja, line.indksp);
    FlexCellSet(grid, kol::NrStat, line.symksp);
    FlexCellSet(grid, kol::Wyroznik, line.indwks);

    const VatRules wholeLine{arithmetic.rules.grossBasis, true};
    const LineValues currency =
        ObliczWartosc({q, Amount(), Amount(), Amount(line.cenawal.value_or(num::Currency())), rate}, wholeLine);
    FlexCellSet(grid, kol::NettoWal, cellOf(currency.netCurrency));
    FlexCellSet(grid, kol::VatWal, cellOf(currency.vatCurrency));
    FlexCellSet(grid, kol::BruttoWal, cellOf(currency.grossCurrency));
}

} // namespace

void dokFADOK::WpiszFAPOZ(const QString &opcja, db::Recordset &rstPoz, const QString &wczyt_podstawa,
                          const QString &wczyt_sposob)
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    framework::FlexClear(*gridPoz);
    framework::FlexClear(*gridKor);
    LineArithmetic arithmetic;
    arithmetic.rules = {grossBasis(reg.PodstawaVAT), vatPerLine(reg.SposobVAT)};
    arithmetic.recalculate = reg.PodstawaVAT != wczyt_podstawa || reg.SposobVAT != wczyt_sposob;
    try {
        arithmetic.rates = readVatRates(connection::BaseCurrent());
    } catch (...) {
        // A rate that cannot be read counts 0.
    }
    const bool correction = corrected();
    QList<takeover::StoredLine> lines;
    try {
        lines = takeover::readStoredLines(rstPoz);
    } catch (...) {
        // The lines read before the failure are shown.
    }
    for (const takeover::StoredLine &line : lines) {
        const takeover::LineRoute route = takeover::routeLine(line.wskKor, correction, opcja);
        for (const auto &[wanted, grid] : {std::pair{route.current, gridPoz}, {route.before, gridKor}}) {
            if (!wanted)
                continue;
            qint32 row = 0;
            WstawWiersz(*grid, QString(), row);
            fillRow(*grid, line, arithmetic);
        }
    }
    // A correction made from a taken-over document allows no new or deleted lines.
    cmdPozNowa->setEnabled(cmbDokKor->isEnabled());
    cmdPozUsun->setEnabled(cmbDokKor->isEnabled());
    if (tabPoz->isTabVisible(1))
        tabPoz->setCurrentIndex(0);
    SumujWartosc();
}

void dokFADOK::PoprawFADOK(db::Recordset &rstDok, db::Recordset &rstPoz)
{
    try {
        NowyDokument();
        setWindowTitle(kCaptionEdit);
        pendingEvents();
        const takeover::StoredHeader stored = takeover::readStoredHeader(rstDok);
        db::Recordset buyer = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT * FROM swkon WHERE indkon = ?"), db::RecordsetType::Snapshot,
            {stored.indkon.isNull() ? QVariant(0) : stored.indkon});
        // A contractor deleted since leaves the buyer empty.
        if (!buyer.eof())
            WpiszSWKON(buyer);
        buyer.close();
        cmbDok->setValue(stored.inddok);
        txtNumer->setText(stored.numer);
        popNumer = txtNumer->text();
        txtDatawyst->setValue(stored.datawyst);
        txtDatasprz->setValue(stored.datasprz);
        cmbIndfpl->setValue(stored.indfpl);
        cmbDni->setCurrentText(stored.terDni);
        cmbTerplat->setCurrentText(stored.terPlat);
        // The stored due date wins over the one the payment boxes worked out.
        if (!stored.terData.isNull())
            terData = stored.terData.toDate();
        txtKurs->setValue(stored.kurs);
        txtPodstawa->setText(stored.podstawa);
        txtWydane->setText(stored.wydane);
        cmbUprawniony->setCurrentText(stored.odebral);
        cmbIndrch->setValue(stored.indrch);
        txtUwagi->setPlainText(stored.uwagi);
        cmbIndsds->setValue(stored.indsds);
        cmbIndwal->setBlockClick(true);
        cmbIndwal->setValue(stored.indwal);
        cmbIndwal->setBlockClick(false);
        pendingEvents();
        if (corrected()) {
            cmbDokKor->setValue(stored.korInddok);
            txtKorNumer->setText(stored.korNumer);
            txtKorDatawyst->setValue(stored.korDatawyst);
            korIndrsp = stored.korIndrsp;
            // A correction made from a taken-over document keeps naming that document.
            if (korIndrsp > 0)
                for (QWidget *box : std::initializer_list<QWidget *>{cmbDokKor, txtKorNumer, txtKorDatawyst})
                    framework::ControlEnable(box, false);
        }
        popZaplacono = stored.zaplacono;
        const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
        WpiszFAPOZ(QStringLiteral("Popraw"), rstPoz, reg.PodstawaVAT, reg.SposobVAT);
        registers::ZrodloOdczyt(*lstZrodlo, QStringLiteral("FADOK"), reg.Indrsp, txtNumer->text(), 0);
        zmiana = false;
    } catch (...) {
        cmbIndwal->setBlockClick(false);
        shell::ErrorReport(windowTitle() + QStringLiteral(":PoprawFADOK"));
        NowyDokument();
    }
}

} // namespace sales
