// The sales document editor taking back a saved document: PoprawFADOK and WpiszFAPOZ of dokFADOK.
// What is stored is read by the take-over module into plain records; the editor puts them into
// its boxes and grids, with the boxes' own reactions running as the user's choices would.
#include "sales/dokFADOK.h"

#include "connection/Connection.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/Attachments.h"
#include "sales/ReopenedLines.h"
#include "sales/SalesLayout.h"
#include "sales/Totals.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"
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

void pendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Stored lines that cannot be read are left out of the grids; the user learns which, and that a
// save would store the document without them.
void tellSkippedLines(const QList<int> &skipped)
{
    if (skipped.isEmpty())
        return;
    QStringList positions;
    for (const int position : skipped)
        positions << (position > 0 ? QString::number(position) : QStringLiteral("?"));
    const bool one = skipped.size() == 1;
    ui::message(nullptr,
                QStringLiteral("Nie można odczytać pozycji nr ") + positions.join(QStringLiteral(", ")) +
                    (one ? QStringLiteral(" dokumentu: zapisana w niej wartość jest nieprawidłowa. Pozycja została "
                                          "pominięta. Zapisanie dokumentu usunie ją z bazy.")
                         : QStringLiteral(" dokumentu: zapisane w nich wartości są nieprawidłowe. Pozycje zostały "
                                          "pominięte. Zapisanie dokumentu usunie je z bazy.")),
                ui::Icon::Exclamation);
}

} // namespace

void dokFADOK::WpiszFAPOZ(const QString &opcja, db::Recordset &rstPoz, const QString &wczyt_podstawa,
                          const QString &wczyt_sposob)
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    setLines(LineSet::Document, {});
    setLines(LineSet::BeforeCorrection, {});
    const VatRules rules{grossBasis(reg.PodstawaVAT), vatPerLine(reg.SposobVAT)};
    const bool recalculate = reg.PodstawaVAT != wczyt_podstawa || reg.SposobVAT != wczyt_sposob;
    // Without the rates no line's values can be worked out: the lines stay out.
    const std::optional<VatRates> rates = vatRatesRead(QStringLiteral(":WpiszFAPOZ"));
    if (!rates)
        return;
    const bool correction = corrected();
    QList<takeover::StoredLine> stored;
    QList<int> skipped;
    // The lines read before the failure are shown.
    shell::skipFailure([&] { stored = takeover::readStoredLines(rstPoz, &skipped); });
    tellSkippedLines(skipped);
    SalesLines lines;
    SalesLines before;
    for (const takeover::StoredLine &line : stored) {
        const takeover::LineRoute route = takeover::routeLine(line.wskKor, correction, opcja);
        const SalesLine taken =
            WierszFAPOZ(line, rules, recalculate, rates->percent(line.indvat).value_or(num::Currency()));
        if (route.current)
            lines.push_back(taken);
        if (route.before)
            before.push_back(taken);
    }
    setLines(LineSet::Document, std::move(lines));
    setLines(LineSet::BeforeCorrection, std::move(before));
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
        markUnchanged();
        // Columns widened for the stored values still stand whole.
        if (isVisible())
            fitToLines();
    } catch (...) {
        cmbIndwal->setBlockClick(false);
        shell::ErrorReport(windowTitle() + QStringLiteral(":PoprawFADOK"));
        NowyDokument();
    }
}

} // namespace sales
