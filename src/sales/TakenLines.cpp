/*
 * Turns fields and prices of a taken-over document into sales lines and puts them into the editor.
 * Field values pass through the null-tolerant readers, prices through takenValues, and the results
 * reach a line through takeValues or takeValuesByRules. finishTakenLines then hands the finished
 * set to the editor and has it summed. takeReported wraps such a take-over, so that an exception
 * ends in a report and a false result instead of reaching the caller.
 */
#include "sales/TakenLines.h"

#include "connection/Connection.h"
#include "platform/controls/ListControls.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "sales/SalesLayout.h"
#include "sales/dokFADOK.h"
#include "shell/ErrorReport.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include <limits>

namespace sales {

Amount takenAmount(const Amount &amount)
{
    return toGrosz(amount.empty() ? Amount(num::Currency()) : amount);
}

QString fieldText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

qint32 fieldKey(const QVariant &value)
{
    if (value.isNull())
        return 0;
    bool whole = false;
    const qint64 key = value.toLongLong(&whole);
    // The range is tested before narrowing, so 2147483648 gives 0 instead of wrapping to a
    // negative key. A caller cannot tell a stored 0 from an unusable value.
    return whole && key >= std::numeric_limits<qint32>::min() && key <= std::numeric_limits<qint32>::max() ? qint32(key)
                                                                                                           : 0;
}

std::optional<num::Currency> fieldMoney(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Money already held as Currency is returned as it is, without a detour through double that
    // could disturb its last digits.
    if (value.typeId() == qMetaTypeId<num::Currency>())
        return value.value<num::Currency>();
    bool number = false;
    const double amount = value.toDouble(&number);
    if (!number)
        return std::nullopt;
    return num::Currency::fromDouble(amount);
}

LineValues takenValues(const Amount &quantity, num::Currency netPrice, num::Currency grossPrice, float rate,
                       VatRules rules)
{
    // The currency price stays empty, so only the two unit prices and the rate enter the
    // calculation.
    const LineInput line{.quantity = quantity,
                         .netPrice = netPrice,
                         .grossPrice = grossPrice,
                         .currencyPrice = {},
                         .rate = Amount(num::Currency::fromFloat(rate))};
    return ObliczWartosc(line, rules);
}

LineValues takenValues(const Amount &quantity, num::Currency netPrice, num::Currency grossPrice, float rate,
                       const QString &podstawaVAT)
{
    return takenValues(quantity, netPrice, grossPrice, rate, {.grossBasis = grossBasis(podstawaVAT), .perLine = true});
}

void takeValues(SalesLine &line, const LineValues &values, bool net, bool gross, bool vat)
{
    // A value not asked for keeps what the line held before; it is not cleared.
    if (net)
        line.netValue = takenAmount(values.netValue);
    if (gross)
        line.grossValue = takenAmount(values.grossValue);
    if (vat)
        line.vat = takenAmount(values.vat);
}

void takeValuesByRules(SalesLine &line, const LineValues &values, const QString &podstawaVAT, const QString &sposobVAT)
{
    const bool footer = sposobVAT == QLatin1String("STOPKA");
    const bool gross = podstawaVAT == QLatin1String("BRUTTO");
    const bool net = podstawaVAT == QLatin1String("NETTO");
    // With "STOPKA" and "BRUTTO" the flags come out false, true, false, so only the gross value is
    // written. With "STOPKA" and any basis other than these two, net and gross are both written
    // and only the VAT is left out.
    takeValues(line, values, !(footer && gross), !(footer && net), !footer);
}

void takeClassification(SalesLine &line, const ProductData &product)
{
    line.classification = product.indksp;
    line.statNumber = product.symksp;
    line.marker = product.indwks;
}

ProductData readProduct(dokFADOK &editor, qint32 indpro)
{
    ProductData product;
    // The name is the return value; symbol, unit and both prices are filled through the arguments.
    product.nazwa = editor.NazwaProduktu(indpro, product.symbol, product.indjed, product.cenanet, product.cenabr);
    editor.StawkaProduktu(indpro, product.indvat, product.rate);
    editor.KlasyfikacjaProduktu(indpro, product.indksp, product.symksp, product.indwks);
    return product;
}

ProductData readProductRules(dokFADOK &editor, qint32 indpro)
{
    ProductData product;
    editor.StawkaProduktu(indpro, product.indvat, product.rate);
    editor.KlasyfikacjaProduktu(indpro, product.indksp, product.symksp, product.indwks);
    return product;
}

void finishTakenLines(dokFADOK &editor, SalesLines lines)
{
    // The new lines must be in place before SumujWartosc runs below, or the totals would come from
    // the old ones.
    editor.setLines(LineSet::Document, std::move(lines));
    // Lines of a correction tied to its document may be neither added nor deleted.
    editor.cmdPozNowa->setEnabled(editor.cmbDokKor->isEnabled());
    editor.cmdPozUsun->setEnabled(editor.cmbDokKor->isEnabled());
    // When the second tab is hidden, the current tab is left alone.
    if (editor.tabPoz->isTabVisible(1))
        editor.tabPoz->setCurrentIndex(0);
    editor.SumujWartosc();
}

bool takeReported(dokFADOK &editor, const QString &routine, const std::function<bool()> &take)
{
    try {
        // A take-over that declines by returning false leaves the change flag as it was, unlike
        // one that throws.
        if (!take())
            return false;
        editor.zmiana = true;
        return true;
    } catch (...) {
        editor.zmiana = true;
        shell::ErrorReport(editor.windowTitle() + QLatin1Char(':') + routine);
        return false;
    }
}

bool agreed(QWidget *editor, const QString &question)
{
    // Any answer other than Yes counts as a refusal.
    return ui::ask(editor, question, ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

void yieldOnce()
{
    // Clicks and key presses are held back, so the user cannot start another action in a
    // half-filled editor.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void takeBuyer(dokFADOK &editor, const QVariant &indkon)
{
    if (indkon.isNull())
        return;
    db::Recordset buyer = connection::BaseCurrent().openRecordset(
        QStringLiteral("SELECT * FROM swkon WHERE indkon = ?"), db::RecordsetType::Snapshot, {fieldKey(indkon)});
    // The editor reads from the open recordset, so it is closed only afterwards.
    if (!buyer.eof())
        editor.WpiszSWKON(buyer);
    buyer.close();
}

} // namespace sales
