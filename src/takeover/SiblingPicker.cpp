/*
 * Runs a picker whose documents depend on a chosen register, with the queries supplied by the
 * derived class. The constructor builds the bar and the lines grid, and openOn binds them to a
 * database. After that a change of the register or kind box goes through filterChanged, which
 * refills the kinds and calls KarRefresh; that reads the documents and then PozRefresh the lines
 * of the current one. Errors from the start queries and from the lines are reported here and do
 * not reach the caller.
 */
#include "takeover/SiblingPicker.h"

#include "connection/Connection.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"
#include "takeover/PickerParts.h"

#include <QLineEdit>
#include <QPushButton>

namespace takeover {

namespace {

// Shared by the bands of the constructor and by buttonBandTwips, so that the reported width
// follows the bands.
constexpr int kButtonTwips = 1100;
constexpr int kNumberTwips = 900;
constexpr int kFifthTwips = 1005;

} // namespace

SiblingPicker::SiblingPicker(Setup setup, Parts parts, QWidget *parent)
    : DocumentPickerBase(std::move(setup), {QString()}, parent), m_parts(std::move(parts))
{
    // Only the query is set here; openOn gives the box its database and fills it.
    cmbRejestr->setSql(m_parts.registerSql);
    cmbRejestr->setSlownik(m_parts.registerDictionary);
    cmbRejestr->setNullEntry(QStringLiteral(" "));

    auto *bar = filterBar(m_parts.barName, this);
    bar->addBand(labelledBand(QStringLiteral("pboxDzial"), m_parts.registerLabel, cmbRejestr), 1650, 1650);
    bar->addBand(labelledBand(QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum), 1005, 1005);
    bar->addBand(labelledBand(QStringLiteral("pboxNazwa"), QStringLiteral("Na&zwa kontrahenta"), txtNazwa), 2205, 2205);
    bar->addBand(labelledBand(QStringLiteral("pboxNumer"), QStringLiteral("Nu&mer dokum."), txtNumer), kNumberTwips,
                 kNumberTwips);
    // The derived class has to supply this control, already named: the pointer starts as nullptr
    // and is used here without a test.
    m_parts.fifth->setParent(this);
    bar->addBand(labelledBand(m_parts.fifthBand, m_parts.fifthLabel, m_parts.fifth), kFifthTwips, kFifthTwips);
    bar->addBand(buttonsBand({cmdWybierz, cmdWpisz, cmdZamknij}), 3 * kButtonTwips, 3 * kButtonTwips);
    setBandBar(bar);

    gridPoz = addLinesGrid(m_parts.linesGrid, QStringLiteral("Pozycje dokumentu"), dataPoz);

    connect(cmbRejestr, &controls::OrvCombo::ValueChanged, this, &SiblingPicker::filterChanged);
    // filterChanged refills this very box. That does not loop, because refillKeeping holds the
    // box's change event back.
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, &SiblingPicker::filterChanged);
    // Alt+Left reaches the register box as the first band's control, Alt+Right and Ctrl+Alt+Down
    // the documents grid: the register window's and the picker's own keys.
}

void SiblingPicker::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    // With changes held back, clearing and refilling the box does not start filterChanged while
    // the grids are still bound to the former database.
    cmbRejestr->setBlockClick(true);
    cmbRejestr->setValue(QVariant());
    cmbRejestr->setDatabase(database);
    // An unreadable list offers no register.
    shell::skipFailure([&] {
        cmbRejestr->Refresh();
        cmbRejestr->setValue(QVariant());
    });
    cmbRejestr->setBlockClick(false);
    openOwnBoxes(database);
    // What the grids show until the first refresh with a register.
    try {
        DataSource()->setDatabase(database);
        if (!startDocuments().isEmpty()) {
            DataSource()->setRecordSource(startDocuments());
            DataSource()->Refresh();
        }
        dataPoz->setDatabase(database);
        dataPoz->setRecordSource(startLines());
        dataPoz->Refresh();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarRefresh"));
    }
    loadPicker(database);
    for (int column = 0; column < setup().columns.size(); ++column)
        setColumn(column, setup().columns[column].caption, setup().columns[column].format);
    applyLineColumns();
    // The kind box needs its database before RodzajeOdswiez runs the query.
    cmbDokum->setDatabase(database);
    RodzajeOdswiez();
    GridRefresh();
    pendingEvents();
}

void SiblingPicker::BaseChange()
{
    openOn(connection::BaseCurrent());
}

void SiblingPicker::filterChanged()
{
    // The kinds come first: the refill can drop a kind that the new register does not have, and
    // the documents should be read with the kind that remains.
    RodzajeOdswiez();
    KarRefresh(false);
}

void SiblingPicker::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving,
                               const QString &opisFiltr, const QString &nazwaFiltr)
{
    if (!refreshAllowed())
        return;
    DocumentPickerBase::KarRefresh(UseFilter, Query, QueryHaving, opisFiltr, nazwaFiltr);
    // Lets the documents be painted before the lines query starts. PozRefresh comes last because
    // the lines belong to the row that the documents query made current.
    pendingEvents();
    PozRefresh();
}

void SiblingPicker::RodzajeOdswiez()
{
    refillKeeping(*cmbDokum, kindsQuery());
}

void SiblingPicker::PozRefresh()
{
    if (registerKey() <= 0)
        return;
    try {
        // Declared inside the try block, so the guard is gone before the handler reports the
        // error.
        ui::HourglassGuard hourglass;
        dataPoz->setRecordSource(linesQuery());
        dataPoz->Refresh();
        applyLineColumns();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PozRefresh"));
    }
}

void SiblingPicker::applyLineColumns()
{
    // A new query brings the header back: captions, formats and the standard layout again.
    for (int column = 0; column < m_parts.lineColumns.size(); ++column) {
        const Column &spec = m_parts.lineColumns[column];
        gridPoz->setCaption(column, spec.caption);
        gridPoz->setColumnFormat(column, spec.format);
        // A design width of 0 or less hides the column. Unlike restoreLineColumns, this sets the
        // widths anew each time, so a width changed by the user lasts until the next lines query.
        gridPoz->setColumnHidden(column, spec.twips <= 0);
        if (spec.twips > 0)
            controls::setColumnWidthTwips(*gridPoz, column, spec.twips);
    }
}

void SiblingPicker::GridRefresh()
{
    DocumentPickerBase::GridRefresh();
    followFont(*gridPoz, *grid());
}

void SiblingPicker::showEvent(QShowEvent *event)
{
    // Showing the window again for the same opener would add another connection each time;
    // UniqueConnection keeps it at one.
    if (oknoParent)
        connect(oknoParent.data(), &QObject::destroyed, this, &QWidget::hide, Qt::UniqueConnection);
    DocumentPickerBase::showEvent(event);
}

Delivery SiblingPicker::deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                                        const QString &opcja)
{
    (void)key;
    return deliverCurrent(receiver, database, opcja);
}

int SiblingPicker::buttonBandTwips() const
{
    // 900 + 1005 + 3 * 1100 = 5205 twips.
    return kNumberTwips + kFifthTwips + 3 * kButtonTwips;
}

} // namespace takeover
