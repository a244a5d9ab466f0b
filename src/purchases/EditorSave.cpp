/*
 * Reads the purchase editor's controls into plain values, has them stored, and then brings the
 * rest of the program up to date. saveEditor drives this: documentOf and editorStateOf supply what
 * saveDocument takes, and its result decides what follows. When nothing was stored, the editor
 * keeps its change mark and the focus goes to the control the result names. When the document was
 * stored, the mark is cleared, the open purchase windows are refreshed and the notice is sent if
 * its box is ticked. Refresh and notice run under skipFailure because the document is already
 * committed by then.
 */
#include "purchases/EditorSave.h"

#include "connection/Connection.h"
#include "connection/Login.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "purchases/RateGrid.h"
#include "purchases/dokZADOK.h"
#include "registers/RegisterGuards.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/WindowProtocol.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

using shell::skipFailure;

namespace purchases {

namespace {

// A totals box's amount; none while it is blank.
std::optional<num::Currency> boxAmount(const controls::OrvNumber *box)
{
    // Keeps a blank total apart from a zero: spaces alone give none, while "0" goes on to amountOf
    // as a typed amount.
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return amountOf(box->text());
}

QList<RateLine> rateLinesOf(const QList<RateRow> &rows)
{
    QList<RateLine> lines;
    // The braces fill RateLine by position, so code, net, VAT, gross and notes must stay in the
    // order RateLine expects.
    for (const RateRow &row : rows)
        lines.append({row.code, row.net, row.vat, row.gross, row.notes});
    return lines;
}

void refreshWindows(dokZADOK &editor, const QString &mode, const QString &number, const QDate &date)
{
    // Three separate skipFailure blocks, so that a window failing to refresh does not keep the
    // following ones from their turn.
    skipFailure([&] {
        // The editor is tied to the register window found now, whichever window opened it; with
        // none found, KarParent keeps its value.
        if (QWidget *found = shell::findWindow(QStringLiteral("karZADOK"))) {
            editor.KarParent = found;
            if (auto *window = dynamic_cast<shell::RegisterWindow *>(found))
                window->KarRefreshRow(mode, number, date);
        }
    });
    // This list is refreshed as a whole, since one document can own several of its rows.
    skipFailure([] {
        if (auto *window = dynamic_cast<shell::RegisterWindow *>(shell::findWindow(QStringLiteral("karZAPOZ"))))
            window->KarRefresh(true);
    });
    skipFailure([] { registers::BilansOdswiezZak(); });
}

} // namespace

PurchaseDocument documentOf(const dokZADOK &e)
{
    PurchaseDocument doc;
    doc.Numer = e.txtNumer->text();
    doc.Data = e.txtData->Value().toDate();
    doc.Dotyczy = e.txtDotyczy->currentText();
    doc.Wymwyj = e.cbWymwyj->isChecked();
    doc.Inddok = e.cmbInddok->Value();
    doc.Numdok = e.txtNumdok->text();
    doc.Datawyst = e.txtDatawyst->Value();
    // The sale date is read whether or not the layout shows it; the flag goes along so that the
    // save can tell the two cases apart.
    doc.saleDateShown = e.layout().saleDate;
    doc.Datasprz = e.txtDatasprz->Value();
    doc.WartNetto = boxAmount(e.txtRazNetto);
    doc.WartVAT = boxAmount(e.txtRazVAT);
    doc.WartBrutto = boxAmount(e.txtRazBrutto);
    doc.Indfpl = e.cmbIndfpl->Value();
    doc.days = e.cmbDni->currentText();
    doc.TerPlat = e.txtTerplat->Value();
    doc.Indwks = e.cmbIndwks->Value();
    doc.Ksiega = e.cbKsiega->isChecked();
    doc.RejVAT = e.cbRejVAT->isChecked();
    doc.okoVAT = e.cmbokoVAT->Value();
    doc.Indwks2 = e.cmbIndwks2->Value();
    doc.Indwal = e.cmbIndwal->Value();
    doc.supplier = e.DokKontrahent;
    doc.Indkom = e.cmbIndkom->Value();
    doc.Uwagi = e.txtUwagi->toPlainText();
    doc.ZatwMer = e.labZatwMer->text();
    doc.ZatwZap = e.labZatwzap->text();
    doc.attachments = registers::attachmentsOf(*e.lstZrodlo);
    doc.rates = rateLinesOf(e.rates());
    doc.autoKW = e.cbAutoKP->isChecked();
    return doc;
}

EditorState editorStateOf(const dokZADOK &e)
{
    EditorState state;
    state.DokNumerStary = e.DokNumerStary;
    // The caption's wording is part of the logic here: a title without "Nowy" is not taken for a
    // new document's.
    state.newCaption = e.windowTitle().contains(QLatin1String("Nowy"));
    state.DokZaplacono = e.DokZaplacono;
    state.DokAutor = e.DokAutor;
    state.userId = connection::currentUser().UserId;
    state.numberLocked = !e.txtNumer->isEnabled();
    state.caption = e.windowTitle();
    return state;
}

NoticeValues noticeValuesOf(const dokZADOK &e)
{
    NoticeValues values;
    // A department with no entry in KomorkiEmail gives an empty recipient.
    values.recipient = e.KomorkiEmail.value(e.cmbIndkom->Value().toInt());
    values.numer = e.txtNumer->text();
    values.data = e.txtData->text();
    values.kindName = e.cmbInddok->Text();
    values.numdok = e.txtNumdok->text();
    values.datawyst = e.txtDatawyst->text();
    values.dotyczy = e.txtDotyczy->currentText();
    values.uwagi = e.txtUwagi->toPlainText();
    values.netto = e.txtRazNetto->text();
    values.vat = e.txtRazVAT->text();
    values.brutto = e.txtRazBrutto->text();
    values.forma = e.cmbIndfpl->Text();
    values.termin = e.txtTerplat->text();
    values.supplierBox = e.txtNazkon->toPlainText();
    values.supplier = e.DokKontrahent;
    values.attachments = registers::attachmentsOf(*e.lstZrodlo);
    return values;
}

bool saveEditor(dokZADOK &editor, const FieldChecks &checked)
{
    const SaveResult result = saveDocument(&editor, connection::BaseCurrent(), shell::PrgStan().ZakRejestr,
                                           documentOf(editor), editorStateOf(editor), checked);
    // The number is written back before the outcome is looked at, so the editor shows the one the
    // save ended with even when nothing was stored.
    editor.txtNumer->setText(result.number);
    if (!result.stored) {
        // focus is the object name of a child control; with no name, or no child of that name, the
        // focus stays where it is.
        if (QWidget *target = result.focus.isEmpty() ? nullptr : editor.findChild<QWidget *>(result.focus))
            target->setFocus();
        return false;
    }
    editor.DokZmieniony = false;
    refreshWindows(editor, result.mode, result.number, editor.txtData->Value().toDate());
    if (editor.cbMail->isChecked()) {
        ui::HourglassGuard hourglass;
        // The values are gathered inside the guarded call, so a failure while reading the controls
        // is passed over just like one while sending.
        skipFailure([&] { sendNotice(noticeValuesOf(editor), shell::settings().PocztaTryb); });
    }
    // The Tag changes last; the refresh above therefore gets the mode from the result and not from
    // the window.
    shell::setWindowTag(&editor, result.mode);
    return true;
}

void installSaver()
{
    dokZADOK::setSaver(&saveEditor);
}

} // namespace purchases
