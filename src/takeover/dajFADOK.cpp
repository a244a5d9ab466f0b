#include "takeover/dajFADOK.h"

#include "connection/Connection.h"
#include "framework/ColumnWidths.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "registers/RegisterExclusions.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"
#include "shell/WindowProtocol.h"
#include "takeover/StoredDocument.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace takeover {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

const QString kCaption = QStringLiteral("Wczytaj z dokumentu sprzedaży");
const QString kMoney = QStringLiteral("#,##0.00");
const QString kLineMoney = QStringLiteral("# ##0.00");

const QList<Column> kColumns = {
    {QStringLiteral("Rejestr"), 0},
    {QStringLiteral("Dokument"), 1058},
    {QStringLiteral("Numer"), 2117},
    {QStringLiteral("Data wyst."), 1588, QStringLiteral("Short Date")},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Nazwa kontrahenta"), 4233},
    {QStringLiteral("Wartość Netto"), 2117, kMoney},
    {QStringLiteral("Wartość Brutto"), 2117, kMoney},
    {QStringLiteral("Zapłacono"), 2117, kMoney},
    {QStringLiteral("Term. płatn."), 1588, QStringLiteral("Short Date")},
    {QStringLiteral("Podstawa"), 2725},
    {QStringLiteral("Wydane"), 2725},
    {QStringLiteral("Miesiąc"), 1402},
    {QStringLiteral("Rok"), 1535},
};
constexpr int kNumberColumn = 2;

const QList<Column> kLineColumns = {
    {QStringLiteral("Pozycja"), 609},
    {QStringLiteral("Korekta"), 714},
    {QStringLiteral("Nr produktu"), 1535},
    {QStringLiteral("Symbol"), 1323},
    {QStringLiteral("Nazwa towaru / usługi"), 4577},
    {QStringLiteral("Ilość"), 1773, QStringLiteral("General Number")},
    {QStringLiteral("J.m."), 873},
    {QStringLiteral("Cena netto"), 1773, kLineMoney},
    {QStringLiteral("Wartość netto"), 2037, kLineMoney},
    {QStringLiteral("Cena brutto"), 1773, kLineMoney},
    {QStringLiteral("St.VAT"), 1058},
    {QStringLiteral("Wartość brutto"), 2037, kLineMoney},
    {QStringLiteral("Kwota VAT"), 1931, kLineMoney},
    {QStringLiteral("Symbol klasyfikacji"), 2725},
    {QStringLiteral("Numer klasyfikacji"), 2725},
};
namespace lin {
constexpr int Korekta = 1, Indpro = 2, CenaNetto = 7, WartNetto = 8, CenaBrutto = 9, WartBrutto = 11, KwotaVat = 12;
}

constexpr int kButtonTwips = 1100;
// The picker's width when 0.4 of the main window cannot hold its second row.
constexpr int kNarrowTwips = 5800;

QWidget *labelledBand(const QString &band, const QString &label, QWidget *box)
{
    auto *content = controls::named(new QWidget, band);
    auto *caption = controls::named(new QLabel(label, content), QStringLiteral("lab") + box->objectName().mid(3));
    caption->setBuddy(box);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(box);
    return content;
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

void pendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

dajFADOK::dajFADOK(QWidget *parent)
    : PickerWindowBase({.name = QStringLiteral("dajFADOK"),
                        .caption = kCaption,
                        .section = QStringLiteral("Dokumenty sprzedaży"),
                        .baseQuery = pickerDocumentsSelect(),
                        .sortOrder = QStringLiteral("1"),
                        .standardOrder = kPickerStandardOrder,
                        .keyField = QStringLiteral("Numer"),
                        .popupKind = QStringLiteral("dajdok"),
                        .columns = kColumns,
                        .defaultSortColumn = kNumberColumn,
                        .defaultOrder = kPickerNumberOrder},
                       {QStringLiteral("fadok"), QString()}, parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true); // no task-bar entry of its own
    grid()->setObjectName(QStringLiteral("gridFADOK"));

    cmbRejestr = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbRejestr"));
    cmbRejestr->setSql(QStringLiteral("SELECT indrsp, nazwa FROM swrsp ORDER BY nazwa"));
    cmbRejestr->setSlownik(QStringLiteral("SWRSP"));
    cmbRejestr->setSizeAdjustPolicy(QComboBox::AdjustToContents); // a register's name shows whole
    cmbDokum = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbDokum"));
    cmbDokum->setNullEntry(QStringLiteral(" "));
    txtNazwa = controls::named(new QLineEdit(this), QStringLiteral("txtNazwa"));
    txtNumer = controls::named(new QLineEdit(this), QStringLiteral("txtNumer"));
    txtDatawyst = controls::named(new controls::OrvDate(this), QStringLiteral("txtDatawyst"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdWpisz = controls::pushButton(this, QStringLiteral("cmdWpisz"), QStringLiteral("&Wpisz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    cmdWybierz->setDefault(true);

    auto *bar = new shell::BandBar(QStringLiteral("coolFADOK"), this);
    bar->addBand(labelledBand(QStringLiteral("pboxDzial"), QStringLiteral("&Rejestr"), cmbRejestr), 1650, 1650);
    bar->addBand(labelledBand(QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum), 1005, 1005);
    bar->addBand(labelledBand(QStringLiteral("pboxNazwa"), QStringLiteral("Na&zwa kontrahenta"), txtNazwa), 2205, 2205);
    // The number, the date and the commands stand in a second row under the first three.
    bar->addBand(labelledBand(QStringLiteral("pboxNumer"), QStringLiteral("Nu&mer dokum."), txtNumer), 900, 900,
                 shell::BandBar::Place::NewRow);
    bar->addBand(labelledBand(QStringLiteral("pboxDatawyst"), QStringLiteral("Da&ta wystaw."), txtDatawyst), 1005, 1005);
    auto *pboxButtons = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(pboxButtons);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : {cmdWybierz, cmdWpisz, cmdZamknij})
        row->addWidget(button);
    bar->addBand(pboxButtons, 3 * kButtonTwips, 3 * kButtonTwips);
    setBandBar(bar);

    dataFAPOZ = new controls::DataControl(this);
    gridFAPOZ = controls::named(new controls::DataGrid(this), QStringLiteral("gridFAPOZ"));
    gridFAPOZ->setDataControl(dataFAPOZ);
    gridFAPOZ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls::describe(gridFAPOZ, QStringLiteral("Pozycje dokumentu"));
    // The documents above, the lines of the current one below, as 6 to 4.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_panes = controls::named(new QSplitter(Qt::Vertical, this), QStringLiteral("CoolOkno"));
    layout->insertWidget(layout->indexOf(grid()), m_panes, 1);
    m_panes->addWidget(grid());
    m_panes->addWidget(gridFAPOZ);
    m_panes->setStretchFactor(0, 6);
    m_panes->setStretchFactor(1, 4);

    connect(cmbRejestr, &controls::OrvCombo::ValueChanged, this, &dajFADOK::registerChanged);
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, &dajFADOK::filterChanged);
    connect(txtDatawyst, &controls::OrvDate::ValueChanged, this, &dajFADOK::filterChanged);
    for (QLineEdit *box : {txtNazwa, txtNumer})
        connect(box, &QLineEdit::returnPressed, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdWpisz, &QPushButton::clicked, this, [this] { WpiszDokument(QStringLiteral("dokument")); });
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(gridFAPOZ, &QAbstractItemView::doubleClicked, this, [this] { WpiszDokument(QStringLiteral("pozycje")); });
    connect(DataSource(), &controls::DataControl::Reposition, this, [this] { PozRefresh(); });
    // Alt+Right and Alt+Left are the register window's own (the grid, the first band's box): a
    // second binding of the same keys would make Qt run neither.
}

dajFADOK *dajFADOK::make()
{
    auto *picker = new dajFADOK;
    picker->openOn(connection::BaseCurrent());
    return picker;
}

void dajFADOK::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    // The rows come with the register box's first value, not before.
    cmbRejestr->setBlockClick(true);
    cmbRejestr->setValue(QVariant());
    cmbRejestr->setBlockClick(false);
    loadPicker(database);
    dataFAPOZ->setDatabase(database);
    cmbRejestr->setBlockClick(true);
    cmbRejestr->setDatabase(database);
    try {
        registers::WykluczeniaUstaw(cmbRejestr, QStringLiteral("swrsp"), QStringLiteral("Indrsp"));
        cmbRejestr->setValue(QVariant());
        cmbRejestr->setMinimumWidth(cmbRejestr->sizeHint().width());
    } catch (...) {
        // An empty list offers no register.
    }
    cmbRejestr->setBlockClick(false);
    cmbDokum->setDatabase(database);
    KolumnyVAT();
    GridRefresh();
    pendingEvents();
}

void dajFADOK::BaseChange()
{
    openOn(connection::BaseCurrent());
}

qint32 dajFADOK::registerKey() const
{
    return cmbRejestr->Value().isNull() ? 0 : cmbRejestr->Value().toInt();
}

PickerFilter dajFADOK::filter() const
{
    return {.indrsp = registerKey(),
            .numer = txtNumer->text(),
            .nazwa = txtNazwa->text(),
            .inddok = cmbDokum->Value(),
            .datawyst = txtDatawyst->Value().toDate()};
}

QString dajFADOK::quickFilter() const
{
    return pickerConditions(filter());
}

void dajFADOK::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving, const QString &opisFiltr,
                          const QString &nazwaFiltr)
{
    if (registerKey() <= 0)
        return;
    PickerWindowBase::KarRefresh(UseFilter, Query, QueryHaving, opisFiltr, nazwaFiltr);
    pendingEvents();
    PozRefresh();
}

void dajFADOK::registerChanged()
{
    KolumnyVAT();
    RodzajeOdswiez();
    KarRefresh(false);
}

void dajFADOK::filterChanged()
{
    RodzajeOdswiez();
    KarRefresh(false);
}

void dajFADOK::RodzajeOdswiez()
{
    const qint32 indrsp = registerKey();
    if (indrsp <= 0)
        return;
    // The chosen kind stays while the register's documents still use it.
    const QVariant kept = cmbDokum->Value();
    cmbDokum->setBlockClick(true);
    try {
        cmbDokum->setSql(pickerKindsQuery(indrsp));
        cmbDokum->Refresh();
        cmbDokum->setValue(kept);
    } catch (...) {
        // The list keeps what it got.
    }
    cmbDokum->setBlockClick(false);
}

void dajFADOK::KolumnyVAT()
{
    const qint32 indrsp = registerKey();
    if (cmbRejestr->Value().isNull())
        return;
    QString sposob;
    QString podstawa;
    try {
        podstawa = registers::RejestrSpVAT(indrsp, sposob);
    } catch (...) {
        // A register that cannot be read shows the gross columns.
    }
    const VatColumns shown = takeover::KolumnyVAT(podstawa, sposob);
    for (const auto &[column, visible] : {std::pair{lin::CenaNetto, shown.cenaNetto},
                                          {lin::WartNetto, shown.wartNetto},
                                          {lin::CenaBrutto, shown.cenaBrutto},
                                          {lin::WartBrutto, shown.wartBrutto},
                                          {lin::KwotaVat, shown.kwotaVat}})
        gridFAPOZ->setColumnHidden(column, !visible);
}

QVariant dajFADOK::currentValue(const QString &field)
{
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0)
        return {};
    return rows.valueAt(row, rows.fieldIndex(field));
}

void dajFADOK::PozRefresh()
{
    if (cmbRejestr->Value().isNull())
        return;
    try {
        ui::HourglassGuard hourglass;
        const QVariant numer = currentValue(QStringLiteral("Numer"));
        const bool correction = isCorrectionKind(textOf(currentValue(QStringLiteral("Inddok"))));
        dataFAPOZ->setRecordSource(numer.isNull() ? QString() : pickerLinesQuery(registerKey(), numer.toString()));
        dataFAPOZ->Refresh();
        // A new query brings the header back: captions, formats and the columns shown again.
        QList<bool> hidden;
        for (int column = 0; column < kLineColumns.size(); ++column)
            hidden << gridFAPOZ->isColumnHidden(column);
        for (int column = 0; column < kLineColumns.size(); ++column) {
            const Column &spec = kLineColumns[column];
            gridFAPOZ->setCaption(column, spec.caption);
            gridFAPOZ->setColumnFormat(column, spec.format);
            if (gridFAPOZ->columnWidth(column) <= 0 || gridFAPOZ->isColumnHidden(column))
                controls::setColumnWidthTwips(*gridFAPOZ, column, spec.twips);
        }
        if (!numer.isNull())
            gridFAPOZ->setColumnHidden(lin::Korekta, !correction);
        gridFAPOZ->setColumnHidden(lin::Indpro, true);
        KolumnyVAT();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PozRefresh"));
    }
}

void dajFADOK::GridRefresh()
{
    PickerWindowBase::GridRefresh();
    framework::GridFontSet(*gridFAPOZ, false);
}

void dajFADOK::WpiszDokument(const QString &opcja)
{
    m_opcja = opcja;
    cmdWpisz_Click();
    m_opcja = QStringLiteral("dokument");
}

bool dajFADOK::handOver(const QVariant &key)
{
    // The editor may be gone while the picker stayed open: then nothing is handed over.
    auto *receiver = dynamic_cast<shell::PickerParent *>(oknoParent.data());
    if (!receiver)
        return false;
    ui::HourglassGuard hourglass;
    db::Database base = DataSource()->database();
    db::Recordset header = storedHeader(base, registerKey(), key.toString());
    // A document deleted meanwhile is not handed over; the picker stays as it is.
    if (header.eof()) {
        header.close();
        return false;
    }
    bool taken = false;
    db::Recordset lines;
    try {
        lines = storedLines(base, registerKey(), key.toString());
        taken = receiver->WpiszFADOK(header, lines, m_opcja);
    } catch (...) {
        lines.close();
        header.close();
        throw;
    }
    lines.close();
    header.close();
    if (taken)
        pendingEvents();
    return taken;
}

int dajFADOK::buttonBandTwips() const
{
    return 900 + 1005 + 3 * kButtonTwips;
}

int dajFADOK::narrowWidthTwips() const
{
    return kNarrowTwips;
}

} // namespace takeover
