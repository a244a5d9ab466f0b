#include "sales/TakenLines.h"

#include "connection/Connection.h"
#include "framework/FlexHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/NumberFormat.h"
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

QString takenAmount(num::Currency amount)
{
    return controls::formatNumber(amount, QStringLiteral("#,##0.00"));
}

QString takenAmount(const Amount &amount)
{
    return takenAmount(amount.hasValue() ? amount.value() : num::Currency());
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
    return whole && key >= std::numeric_limits<qint32>::min() && key <= std::numeric_limits<qint32>::max() ? qint32(key)
                                                                                                           : 0;
}

std::optional<num::Currency> fieldMoney(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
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

RowCells valueCells(const LineValues &values, bool net, bool gross, bool vat)
{
    RowCells cells;
    if (net)
        cells.append({kol::WartNetto, takenAmount(values.netValue)});
    if (gross)
        cells.append({kol::WartBrutto, takenAmount(values.grossValue)});
    if (vat)
        cells.append({kol::KwotaVat, takenAmount(values.vat)});
    return cells;
}

RowCells valueCellsByRules(const LineValues &values, const QString &podstawaVAT, const QString &sposobVAT)
{
    const bool footer = sposobVAT == QLatin1String("STOPKA");
    const bool gross = podstawaVAT == QLatin1String("BRUTTO");
    const bool net = podstawaVAT == QLatin1String("NETTO");
    return valueCells(values, !(footer && gross), !(footer && net), !footer);
}

RowCells classificationCells(const ProductData &product)
{
    return {{kol::Klasyfikacja, product.indksp}, {kol::NrStat, product.symksp}, {kol::Wyroznik, product.indwks}};
}

ProductData readProduct(dokFADOK &editor, qint32 indpro)
{
    ProductData product;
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

void putCells(controls::FlexGrid &grid, const RowCells &cells)
{
    for (const auto &[caption, text] : cells)
        framework::FlexCellSet(grid, caption, text);
}

void finishTakenLines(dokFADOK &editor)
{
    // Lines of a correction tied to its document may be neither added nor deleted.
    editor.cmdPozNowa->setEnabled(editor.cmbDokKor->isEnabled());
    editor.cmdPozUsun->setEnabled(editor.cmbDokKor->isEnabled());
    if (editor.tabPoz->isTabVisible(1))
        editor.tabPoz->setCurrentIndex(0);
    editor.SumujWartosc();
}

bool takeReported(dokFADOK &editor, const QString &routine, const std::function<bool()> &take)
{
    try {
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
    return ui::ask(editor, question, ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

void yieldOnce()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void takeBuyer(dokFADOK &editor, const QVariant &indkon)
{
    if (indkon.isNull())
        return;
    db::Recordset buyer = connection::BaseCurrent().openRecordset(
        QStringLiteral("SELECT * FROM swkon WHERE indkon = ?"), db::RecordsetType::Snapshot, {fieldKey(indkon)});
    if (!buyer.eof())
        editor.WpiszSWKON(buyer);
    buyer.close();
}

} // namespace sales
