#include "masterdata/ContractorBands.h"

#include "masterdata/dokSWKON.h"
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
constexpr int kGroupTwips = 2200;
constexpr int kLeastTwips = 600;

// A band of its own: the label over the box it announces.
QWidget *labelledBand(const QString &name, const QString &caption, QWidget *box)
{
    auto *band = controls::named(new QWidget, name);
    auto *label = controls::named(new QLabel(caption, band), QStringLiteral("lab") + box->objectName().mid(3));
    label->setBuddy(box);
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(box);
    return band;
}

} // namespace

ContractorBands::ContractorBands(QWidget *window, const QString &barName, const QStringList &labels,
                                 const QList<QPushButton *> &buttons)
    : QObject(window)
{
    bar = new shell::BandBar(barName, window);
    cmbGrupa = controls::named(new controls::OrvCombo, QStringLiteral("cmbGrupa"));
    cmbGrupa->setSql(QStringLiteral("SELECT indgko, nazwa FROM swgko ORDER BY nazwa"));
    cmbGrupa->setSlownik(QStringLiteral("SWGKO"));
    cmbGrupa->setNullEntry(QStringLiteral("(wszystkie)"));
    bar->addBand(labelledBand(QStringLiteral("pboxGrupa"), labels.value(0), cmbGrupa), kLeastTwips, kGroupTwips);
    const struct {
        QLineEdit **box;
        const char *name;
        const char *band;
    } boxes[] = {{&txtSymbol, "txtSymbol", "pboxSymbol"},
                 {&txtNazwa, "txtNazwa", "pboxNazwa"},
                 {&txtMiejscowosc, "txtMiejscowosc", "pboxMiejscowosc"},
                 {&txtUlica, "txtUlica", "pboxUlica"}};
    int label = 1;
    for (const auto &each : boxes) {
        *each.box = controls::named(new QLineEdit, QString::fromLatin1(each.name));
        connect(*each.box, &QLineEdit::returnPressed, this, &ContractorBands::choose);
        bar->addBand(labelledBand(QString::fromLatin1(each.band), labels.value(label++), *each.box), kLeastTwips,
                     kBoxTwips);
    }
    pboxButtons = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(pboxButtons);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    bar->addBand(pboxButtons, buttonBandTwips(), buttonBandTwips());
    connect(cmbGrupa, &controls::OrvCombo::ValueChanged, this, &ContractorBands::choose);
}

void ContractorBands::bind(const db::Database &database)
{
    cmbGrupa->setBlockClick(true);
    cmbGrupa->setDatabase(database);
    try {
        cmbGrupa->Refresh();
    } catch (...) {
        cmbGrupa->setBlockClick(false);
        throw;
    }
    cmbGrupa->setBlockClick(false);
}

ContractorFilter ContractorBands::filter() const
{
    return {cmbGrupa->Value(),      cmbGrupa->Text(),          txtSymbol->text(),
            txtNazwa->text(),       txtMiejscowosc->text(),    txtUlica->text()};
}

QString ContractorBands::condition(const QString &join) const
{
    const QString filters = conditionsOf(contractorFilters(filter()));
    return filters.isEmpty() ? join : join + QStringLiteral(" AND ") + filters;
}

QString ContractorBands::description() const
{
    return descriptionOf(contractorFilters(filter()));
}

void ContractorBands::presetGroup(QWidget *editor) const
{
    auto *card = qobject_cast<dokSWKON *>(editor);
    const QVariant group = cmbGrupa->Value();
    if (card && !group.isNull() && card->txtNazwa->toPlainText().isEmpty())
        card->cmbGrupa->setValue(group);
}

int ContractorBands::buttonBandTwips() const
{
    return shell::pixelsToTwips(pboxButtons->sizeHint().width());
}

} // namespace masterdata
