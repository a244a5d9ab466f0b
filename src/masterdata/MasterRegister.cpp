/*
 * Gives a register its five buttons and its opening sequence. A derived window passes its bar to
 * setFilterBands before open runs, since open dereferences it; open then applies the rights, binds
 * the bar's list and loads the rows.
 */
#include "masterdata/MasterRegister.h"

#include "connection/Connection.h"
#include "masterdata/FilterBands.h"
#include "masterdata/MasterWindows.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace masterdata {

MasterRegister::MasterRegister(Setup setup, QWidget *parent) : RegisterWindowBase(std::move(setup), parent)
{
    makeBandButtons(*this, {&cmdWybierz, &cmdNowy, &cmdPopraw, &cmdUsun, &cmdZamknij}, QStringLiteral("cmdUsun"),
                    QStringLiteral("&Usuń"));
    connect(cmdUsun, &QPushButton::clicked, this, [this] { cmdUsun_Click(); });
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { closeRegister(this); });
}

QList<QPushButton *> MasterRegister::bandButtons() const
{
    return {cmdWybierz, cmdNowy, cmdPopraw, cmdUsun, cmdZamknij};
}

void MasterRegister::setFilterBands(FilterBands *bands)
{
    m_filterBands = bands;
    attachBands(*this, *bands);
}

void MasterRegister::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    // Unlike the picker, the delete button follows the rights too.
    openBands(*this, *m_filterBands, database, {cmdNowy, cmdPopraw, cmdUsun});
    load(database);
}

void MasterRegister::BaseChange()
{
    // Unloading comes before open, which replaces the rows the card was opened from.
    unloadCard();
    open(connection::BaseCurrent());
}

bool MasterRegister::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

} // namespace masterdata
