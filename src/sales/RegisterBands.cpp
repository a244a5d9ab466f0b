/*
 * Builds the filter bar of a window and its combo boxes. filterBar wraps each box with its label
 * into one widget, adds that as a band and puts the buttons in the last one. The boxes come in
 * already named, for example from kindsList or filterList, and a kinds list gets its items
 * separately through fillKinds.
 */
#include "sales/RegisterBands.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "registers/DocumentKinds.h"
#include "shell/BandBar.h"
#include "shell/SkipFailure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

constexpr int kLeastTwips = 600;
constexpr int kButtonTwips = 1100;

QWidget *labelledBand(const FilterBand &spec)
{
    auto *band = controls::named(new QWidget, spec.band);
    // "lab" replaces the first three letters of the box's name, so "cmbDokum" gives "labDokum";
    // the box must therefore have its name before it comes here.
    auto *label = controls::named(new QLabel(spec.label, band), QStringLiteral("lab") + spec.box->objectName().mid(3));
    label->setBuddy(spec.box);
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(spec.box);
    return band;
}

} // namespace

shell::BandBar *filterBar(QWidget *window, const QString &barName, const QList<FilterBand> &bands,
                          const QList<QPushButton *> &buttons)
{
    auto *bar = new shell::BandBar(barName, window);
    for (const FilterBand &spec : bands)
        bar->addBand(labelledBand(spec), kLeastTwips, spec.twips);
    auto *pboxButtons = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(pboxButtons);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    // Both widths of the band are the same, 1100 twips a button: three buttons take 3300.
    const int buttonsTwips = kButtonTwips * int(buttons.size());
    bar->addBand(pboxButtons, buttonsTwips, buttonsTwips);
    return bar;
}

controls::OrvCombo *kindsList(QWidget *window)
{
    auto *list = controls::named(new controls::OrvCombo(window), QStringLiteral("cmbDokum"));
    list->setSlownik(QStringLiteral("SWRSP"));
    return list;
}

void fillKinds(controls::OrvCombo &list, const QString &dokumenty)
{
    // Lifted again below even when the fill fails, because skipFailure keeps the failure from
    // leaving this function.
    list.setBlockClick(true);
    // The list shows what it got.
    shell::skipFailure([&] { registers::DokumentyComboWypelnij(dokumenty, &list, QStringLiteral("..."), true); });
    list.setBlockClick(false);
}

controls::OrvCombo *filterList(QWidget *window, const QString &name, const QString &sql, const QString &slownik)
{
    auto *list = controls::named(new controls::OrvCombo(window), name);
    list->setSql(sql);
    list->setSlownik(slownik);
    list->setNullEntry(QStringLiteral("..."));
    return list;
}

} // namespace sales
