#include "masterdata/dajSWKLA.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "framework/RecordHelpers.h"
#include "framework/WindowManagement.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/RowDelete.h"
#include "masterdata/dokSWKLA.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

const QList<Column> kColumns = {
    {QStringLiteral("L.p."), 714},
    {QStringLiteral("Klasyfikacja"), 1773},
    {QStringLiteral("Symbol, numer"), 2302},
    {QStringLiteral("Nazwa sekcji, grupy, kategorii"), 5292},
    {QStringLiteral("Uwagi, notatki"), 4419},
};

const QString kSymbolBox = QStringLiteral("txtSymksp");

} // namespace

dajSWKLA::dajSWKLA(QWidget *parent)
    : PickerWindowBase({.name = QStringLiteral("dajSWKLA"),
                        .caption = QStringLiteral("Wpisz symbol klasyfikacji"),
                        .section = QStringLiteral("Symbole Klasyfikacji"),
                        .baseQuery = QString::fromUtf8(SymbolSelect),
                        .sortOrder = QStringLiteral("1"),
                        .standardOrder = QStringLiteral("3 DESC"),
                        .keyField = QStringLiteral("lp"),
                        .popupKind = QStringLiteral("dajusun"),
                        .keyBox = QStringLiteral("txtLp"),
                        .cardName = QStringLiteral("dokSWKLA"),
                        .cardFocus = QStringLiteral("cmbIndksp"),
                        .dictionaryFont = false,
                        .columns = kColumns},
                       {QStringLiteral("swkla"), QString()}, parent)
{
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdPopraw = controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"));
    cmdWpisz = controls::pushButton(this, QStringLiteral("cmdWpisz"), QStringLiteral("&Wpisz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    m_bands = symbolBands(this, QStringLiteral("coolSWKLA"), QStringLiteral("cmbIndksp"), kSymbolBox,
                          {QStringLiteral("&Klasyfikacja"), QStringLiteral("&Symbol"),
                           QStringLiteral("Na&zwa sekcji, grupy, kategorii")},
                          {cmdWybierz, cmdNowy, cmdPopraw, cmdWpisz, cmdZamknij});
    setBandBar(m_bands->bar);
    connect(m_bands, &FilterBands::choose, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdNowy, &QPushButton::clicked, this, &dajSWKLA::cmdNowy_Click);
    connect(cmdPopraw, &QPushButton::clicked, this, &dajSWKLA::cmdPopraw_Click);
    connect(cmdWpisz, &QPushButton::clicked, this, &dajSWKLA::cmdWpisz_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
}

dajSWKLA *dajSWKLA::open(QWidget *opener, const QVariant &classification)
{
    // Given its classification before it is shown, so the opener sees that classification's list.
    QWidget *loaded = nullptr;
    auto *picker = framework::FormIsLoaded(QStringLiteral("dajSWKLA"), loaded) ? qobject_cast<dajSWKLA *>(loaded)
                                                                             : nullptr;
    if (!picker) {
        picker = new dajSWKLA;
        picker->openOn(connection::BaseCurrent());
    }
    picker->StartIndksp(classification);
    return static_cast<dajSWKLA *>(PickerWindowBase::open(QStringLiteral("dajSWKLA"), opener, [picker] { return picker; }));
}

void dajSWKLA::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    const bool mayEdit = !connection::UprReadOnly();
    cmdNowy->setEnabled(mayEdit);
    cmdPopraw->setEnabled(mayEdit);
    bindBands(*this, *m_bands, database);
    loadPicker(database);
}

void dajSWKLA::BaseChange()
{
    unloadCard();
    openOn(connection::BaseCurrent());
}

void dajSWKLA::StartIndksp(const QVariant &parIndksp)
{
    // One reading of the list: the list's own change would read it once more.
    m_bands->list->setBlockClick(true);
    m_bands->list->setValue(framework::isNullOrEmpty(parIndksp) ? QVariant() : parIndksp);
    m_bands->list->setBlockClick(false);
    KarRefresh(false);
}

void dajSWKLA::cmdPopraw_Click()
{
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0 || framework::isNullOrEmpty(rows.valueAt(row, rows.fieldIndex(QStringLiteral("indksp")))))
        return;
    PickerWindowBase::cmdPopraw_Click();
}

void dajSWKLA::cmdUsun_Click()
{
    deleteCurrentRow(*this, {.keyField = QStringLiteral("lp"),
                             .fields = {QStringLiteral("symksp"), QStringLiteral("nazwa")},
                             .question =
                                 [](const QVariantMap &row) {
                                     return QStringLiteral("Symbol klasyfikacji: ") + row.value(QStringLiteral("symksp")).toString() +
                                            QStringLiteral(" - ") + row.value(QStringLiteral("nazwa")).toString() +
                                            QStringLiteral(" zostanie usunięty. Usunąć symbol?");
                                 },
                             .defaultButton = ui::Answer::Yes,
                             .remove = &deleteSymbol,
                             .operation = QStringLiteral(":Usun")});
}

QString dajSWKLA::quickFilter() const
{
    return conditionsOf(symbolPickerFilters(symbolFilterOf(*m_bands, kSymbolBox)));
}

QWidget *dajSWKLA::createCard()
{
    return new dokSWKLA;
}

void dajSWKLA::prepareNewCard(QWidget *newCard)
{
    m_bands->presetInto(newCard, QStringLiteral("cmbIndksp"));
}

bool dajSWKLA::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

void dajSWKLA::deliver(shell::PickerParent &receiver, db::Recordset &row)
{
    receiver.WpiszSWKLA(row);
}

int dajSWKLA::buttonBandTwips() const
{
    return m_bands->buttonBandTwips();
}

} // namespace masterdata
