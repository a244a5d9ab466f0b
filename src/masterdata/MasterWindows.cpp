#include "masterdata/MasterWindows.h"

#include "platform/controls/ListControls.h"
#include "shell/ErrorReport.h"

#include <QLineEdit>
#include <QMdiSubWindow>

namespace masterdata {

FilterBands *productBands(QWidget *window, const QString &barName, const QStringList &labels,
                          const QList<QPushButton *> &buttons)
{
    return new FilterBands(window, barName,
                           {{QStringLiteral("cmbGrupa"), QStringLiteral("pboxGrupa"), labels.value(0)},
                            QStringLiteral("SELECT indgpr, nazwa FROM swgpr ORDER BY nazwa"),
                            QStringLiteral("SWGPR")},
                           {{QStringLiteral("txtSymbol"), QStringLiteral("pboxSymbol"), labels.value(1)},
                            {QStringLiteral("txtNazwa"), QStringLiteral("pboxNazwa"), labels.value(2)},
                            {QStringLiteral("txtNrkatal"), QStringLiteral("pboxNrkatal"), labels.value(3)}},
                           buttons);
}

ProductFilter productFilterOf(const FilterBands &bands)
{
    return {bands.list->Value(), bands.list->Text(), bands.typed(QStringLiteral("txtSymbol")),
            bands.typed(QStringLiteral("txtNazwa")), bands.typed(QStringLiteral("txtNrkatal"))};
}

FilterBands *symbolBands(QWidget *window, const QString &barName, const QString &listName,
                         const QString &symbolBox, const QStringList &labels, const QList<QPushButton *> &buttons)
{
    return new FilterBands(window, barName,
                           {{listName, QStringLiteral("pboxGrupa"), labels.value(0)},
                            QStringLiteral("SELECT indksp, indksp FROM swksp ORDER BY indksp"),
                            QStringLiteral("SWKSP")},
                           {{symbolBox, QStringLiteral("pboxSymbol"), labels.value(1)},
                            {QStringLiteral("txtNazwa"), QStringLiteral("pboxNazwa"), labels.value(2)}},
                           buttons);
}

SymbolFilter symbolFilterOf(const FilterBands &bands, const QString &symbolBox)
{
    return {bands.list->Value(), bands.list->Text(), bands.typed(symbolBox), bands.typed(QStringLiteral("txtNazwa"))};
}

void bindBands(QWidget &window, FilterBands &bands, const db::Database &database)
{
    try {
        bands.bind(database);
    } catch (...) {
        shell::ErrorReport(window.windowTitle() + QStringLiteral(":Form_Load"));
    }
}

void closeRegister(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

} // namespace masterdata
