// The sales document editor taking another sales document over: WpiszFADOK of dokFADOK, called by
// the sales document picker. The document becomes the model of a new one, or the document a
// correction corrects; its lines go through WpiszFAPOZ.
#include "sales/dokFADOK.h"

#include "connection/Connection.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "sales/TakenLines.h"
#include "shell/PrgStan.h"
#include "takeover/DocumentPicker.h"
#include "takeover/StoredDocument.h"
#include "shell/SkipFailure.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using shell::skipFailure;

namespace sales {

namespace {

struct Source {
    qint32 indrsp = 0;
    takeover::StoredHeader header;
};

// The VAT basis and method of the source's register: the current register's own when it is the
// same, empty texts when the register is gone.
std::pair<QString, QString> sourceRules(qint32 indrsp)
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    if (indrsp == reg.Indrsp)
        return {reg.PodstawaVAT, reg.SposobVAT};
    QString sposob;
    QString podstawa;
    try {
        podstawa = registers::RejestrSpVAT(indrsp, sposob);
    } catch (...) {
        return {};
    }
    return {podstawa, sposob};
}

} // namespace

bool dokFADOK::WpiszFADOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
{
    Source source;
    try {
        source.indrsp = rstDok.value("Indrsp").toInt();
        source.header = takeover::readStoredHeader(rstDok);
    } catch (...) {
        return false; // a document that cannot be read is not taken
    }
    const takeover::StoredHeader &doc = source.header;
    const bool correction = corrected();
    if (correction) {
        if (!takeover::correctionFits(kind(), doc.inddok)) {
            ui::message(this, takeover::unfitCorrectionMessage(doc.inddok, doc.numer, kind()), ui::Icon::Information);
            return false;
        }
        QString zrodok;
        QString zronum;
        // A check that could not be made does not refuse: the save checks again and refuses then.
        if (BylKorygowany(source.indrsp, doc.inddok, doc.numer, zrodok, zronum) == Korekta::Tak) {
            ui::message(this, takeover::alreadyCorrectedMessage(doc.inddok, doc.numer, zrodok, zronum),
                        ui::Icon::Information);
            return false;
        }
    }
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    const auto [podstawa, sposob] = sourceRules(source.indrsp);
    if ((podstawa != reg.PodstawaVAT || sposob != reg.SposobVAT) && !agreed(this, takeover::kOtherVatRulesQuestion))
        return false;

    const bool whole = opcja == QLatin1String("dokument");
    if (whole && !correction)
        skipFailure([&] { startTakenDocument(); });
    if (whole)
        takeHeader(doc);
    yieldOnce();
    if (correction) {
        skipFailure([&] {
            cmbDokKor->setValue(doc.inddok);
            txtKorNumer->setText(doc.numer);
            txtKorDatawyst->setValue(doc.datawyst);
            korIndrsp = source.indrsp;
            for (QWidget *box : std::initializer_list<QWidget *>{cmbDokKor, txtKorNumer, txtKorDatawyst})
                framework::ControlEnable(box, false);
            if (txtUwagi->toPlainText().isEmpty())
                txtUwagi->setPlainText(QStringLiteral("Powód korekty:"));
        });
    }
    if (txtKurs->isVisibleTo(this))
        skipFailure([&] { txtKurs->setValue(doc.kurs); });
    skipFailure([&] { WpiszFAPOZ(QStringLiteral("Wpisz"), rstPoz, podstawa, sposob); });
    zroIndrsp = source.indrsp;
    zroInddok = doc.inddok;
    zroNumer = doc.numer;
    markUnchanged();
    return true;
}

void dokFADOK::takeHeader(const takeover::StoredHeader &doc)
{
    skipFailure([&] {
        db::Recordset buyer = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT * FROM swkon WHERE indkon = ?"), db::RecordsetType::Snapshot,
            {doc.indkon.isNull() ? QVariant(0) : doc.indkon});
        WpiszSWKON(buyer);
        buyer.close();
    });
    skipFailure([&] { cmbIndfpl->setValue(doc.indfpl); });
    skipFailure([&] {
        // The due date comes from the editor's issue date and the source's days, never the source's.
        const bool same = cmbDni->currentText() == doc.terDni;
        cmbDni->setCurrentText(doc.terDni);
        if (same)
            cmbDni_Change();
    });
    skipFailure([&] { txtKurs->setValue(doc.kurs); });
    skipFailure([&] {
        txtPodstawa->setText(doc.podstawa);
        txtWydane->setText(doc.wydane);
        cmbUprawniony->setCurrentText(doc.odebral);
    });
    skipFailure([&] {
        cmbIndrch->setValue(doc.indrch);
        txtUwagi->setPlainText(doc.uwagi);
        cmbIndsds->setValue(doc.indsds);
    });
    cmbIndwal->setBlockClick(true);
    skipFailure([&] { takeCurrency(doc.indwal); });
    cmbIndwal->setBlockClick(false);
}

} // namespace sales
