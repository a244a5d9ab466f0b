/*
 * Builds the filter lists of a purchase register's window, fills them and lays them out with the
 * buttons in one band bar. The lists are made unbound by filterList, so they need bindFilterLists
 * before they can read their items; fillKinds takes its items from the current register instead.
 * Both fillers block the list's reaction while they work.
 */
#include "purchases/RegisterBands.h"

#include "masterdata/FilterBands.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "registers/DocumentKinds.h"
#include "shell/BandBar.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace purchases {

namespace {

const QString kAll = QStringLiteral("...");

} // namespace

controls::OrvCombo *filterList(const char *name, const QString &sql, const QString &slownik)
{
    auto *list = controls::named<controls::OrvCombo>(name, nullptr);
    list->setSql(sql);
    list->setSlownik(slownik);
    list->setNullEntry(kAll);
    return list;
}

void fillKinds(controls::OrvCombo *kinds)
{
    kinds->setBlockClick(true);
    shell::skipFailure(
        [&] { registers::DokumentyZakComboWypelnij(shell::PrgStan().ZakRejestr.Dokumenty, kinds, kAll, true); });
    // Reached after a failed fill too, since skipFailure holds the exception back; otherwise the
    // list would stay mute.
    kinds->setBlockClick(false);
}

void bindFilterLists(const QList<controls::OrvCombo *> &lists, const db::Database &database)
{
    for (controls::OrvCombo *list : lists) {
        list->setBlockClick(true);
        list->setDatabase(database);
        shell::skipFailure([&] { list->Refresh(); });
        // Runs even when the reading failed, so a choice made before does not stay on.
        list->setValue(QVariant());
        list->setBlockClick(false);
    }
}

shell::BandBar *registerBar(QWidget *window, const QString &name, const QList<LabelledBand> &bands,
                            const QList<QPushButton *> &buttons, int buttonTwips)
{
    auto *bar = new shell::BandBar(name, window);
    for (const LabelledBand &band : bands)
        bar->addBand(masterdata::labelledBand(QString::fromLatin1(band.band), band.label, band.box), 600, band.twips);
    auto *buttonBand = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(buttonBand);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    bar->addBand(buttonBand, buttonTwips, buttonTwips);
    return bar;
}

} // namespace purchases
