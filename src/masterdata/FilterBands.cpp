/*
 * Builds a bar of labelled bands from the caller's descriptions and turns Enter in a box or a new
 * value in the list into one signal, choose. The boxes are kept in a hash under their control
 * names, where box and typed find them. The list gets its source in the constructor, but its items
 * are loaded in bind, which needs the database. presetInto carries the chosen entry over to
 * another window's list.
 */
#include "masterdata/FilterBands.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "shell/BandBar.h"
#include "shell/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

constexpr int kBoxTwips = 1500;
constexpr int kListTwips = 2200;
constexpr int kLeastTwips = 600;

// A null box or one of another kind counts as empty, so presetInto still fills the list of a card
// that has no such name box.
bool holdsText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return !line->text().isEmpty();
    if (auto *lines = qobject_cast<const QPlainTextEdit *>(box))
        return !lines->toPlainText().isEmpty();
    return false;
}

} // namespace

QWidget *labelledBand(const QString &name, const QString &caption, QWidget *box)
{
    auto *band = controls::named(new QWidget, name);
    // The box must be named before it comes here, as the label's name is cut from it.
    auto *label = controls::named(new QLabel(caption, band), QStringLiteral("lab") + box->objectName().mid(3));
    // As the label's buddy, the box takes the focus when the caption's "&" letter is pressed with
    // Alt.
    label->setBuddy(box);
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(box);
    return band;
}

FilterBands::FilterBands(QWidget *window, const QString &barName, const List &listBand, const QList<Band> &boxes,
                         const QList<QPushButton *> &buttons)
    : QObject(window)
{
    bar = new shell::BandBar(barName, window);
    list = controls::named(new controls::OrvCombo, listBand.band.box);
    list->setSql(listBand.sql);
    list->setSlownik(listBand.slownik);
    list->setNullEntry(listBand.nullEntry);
    bar->addBand(labelledBand(listBand.band.band, listBand.band.label, list), kLeastTwips, kListTwips);
    for (const Band &each : boxes) {
        auto *box = controls::named(new QLineEdit, each.box);
        m_boxes.insert(each.box, box);
        connect(box, &QLineEdit::returnPressed, this, &FilterBands::choose);
        bar->addBand(labelledBand(each.band, each.label, box), kLeastTwips, kBoxTwips);
    }
    pboxButtons = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(pboxButtons);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    // The width comes from the size hint of the button band, so this must follow the adding of the
    // buttons.
    bar->addBand(pboxButtons, buttonBandTwips(), buttonBandTwips());
    // Connected last, so that setting up the list above cannot send choose.
    connect(list, &controls::OrvCombo::ValueChanged, this, &FilterBands::choose);
}

void FilterBands::bind(const db::Database &database)
{
    list->setBlockClick(true);
    list->setDatabase(database);
    // The block is on while the items load and is lifted on both ways out. Without the catch, a
    // failed refresh would leave the list blocked; the failure itself goes on to the caller.
    try {
        list->Refresh();
    } catch (...) {
        list->setBlockClick(false);
        throw;
    }
    list->setBlockClick(false);
}

QString FilterBands::typed(const QString &name) const
{
    // An unknown name gives a null pointer from the hash, hence the test before reading.
    const QLineEdit *found = m_boxes.value(name);
    return found ? found->text() : QString();
}

void FilterBands::presetInto(QWidget *card, const QString &cardList, const QString &cardName) const
{
    const QVariant chosen = list->Value();
    // A null value means no single entry is chosen, so there is nothing to hand over.
    if (!card || chosen.isNull())
        return;
    auto *target = card->findChild<controls::OrvCombo *>(cardList);
    const QWidget *nameBox = card->findChild<QWidget *>(cardName);
    if (target && !holdsText(nameBox))
        target->setValue(chosen);
}

int FilterBands::buttonBandTwips() const
{
    return shell::pixelsToTwips(pboxButtons->sizeHint().width());
}

} // namespace masterdata
