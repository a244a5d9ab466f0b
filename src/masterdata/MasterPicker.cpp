/*
 * Joins the framework's picker to the shared filter-bar helpers. The constructor makes the
 * buttons; the derived window then builds its bar from bandButtons() and passes it to
 * setFilterBands, which has to happen before openOn, because openOn dereferences the bar.
 */
#include "masterdata/MasterPicker.h"

#include "connection/Connection.h"
#include "masterdata/FilterBands.h"
#include "masterdata/MasterWindows.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace masterdata {

MasterPicker::MasterPicker(Setup setup, Picking picking, QWidget *parent)
    : PickerWindowBase(std::move(setup), std::move(picking), parent)
{
    makeBandButtons(*this, {&cmdWybierz, &cmdNowy, &cmdPopraw, &cmdWpisz, &cmdZamknij}, QStringLiteral("cmdWpisz"),
                    QStringLiteral("&Wpisz"));
    connect(cmdWpisz, &QPushButton::clicked, this, &MasterPicker::cmdWpisz_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
}

QList<QPushButton *> MasterPicker::bandButtons() const
{
    return {cmdWybierz, cmdNowy, cmdPopraw, cmdWpisz, cmdZamknij};
}

void MasterPicker::setFilterBands(FilterBands *bands)
{
    m_filterBands = bands;
    attachBands(*this, *bands);
}

void MasterPicker::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    openBands(*this, *m_filterBands, database, {cmdNowy, cmdPopraw});
    loadPicker(database);
}

void MasterPicker::BaseChange()
{
    // The card goes first, so that it does not outlive the rows of the database being left.
    unloadCard();
    openOn(connection::BaseCurrent());
}

bool MasterPicker::editingAllowed() const
{
    // The state openBands gave this button from the user's rights also decides whether the card
    // may edit.
    return cmdNowy->isEnabled();
}

int MasterPicker::buttonBandTwips() const
{
    return m_filterBands->buttonBandTwips();
}

} // namespace masterdata
