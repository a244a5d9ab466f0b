#include "takeover/SiblingPicker.h"

#include "connection/Connection.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"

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

constexpr int kButtonTwips = 1100;
constexpr int kNumberTwips = 900;
constexpr int kFifthTwips = 1005;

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

void pendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

SiblingPicker::SiblingPicker(Setup setup, Parts parts, QWidget *parent)
    : PickerWindowBase(std::move(setup), {QString(), QString()}, parent), m_parts(std::move(parts))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true); // no task-bar entry of its own

    cmbRejestr = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbRejestr"));
    cmbRejestr->setSql(m_parts.registerSql);
    cmbRejestr->setSlownik(m_parts.registerDictionary);
    cmbRejestr->setNullEntry(QStringLiteral(" "));
    cmbRejestr->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbDokum = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbDokum"));
    cmbDokum->setNullEntry(QStringLiteral(" "));
    txtNazwa = controls::named(new QLineEdit(this), QStringLiteral("txtNazwa"));
    txtNumer = controls::named(new QLineEdit(this), QStringLiteral("txtNumer"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdWpisz = controls::pushButton(this, QStringLiteral("cmdWpisz"), QStringLiteral("&Wpisz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    cmdWybierz->setDefault(true);

    auto *bar = new shell::BandBar(m_parts.barName, this);
    bar->addBand(labelledBand(QStringLiteral("pboxDzial"), m_parts.registerLabel, cmbRejestr), 1650, 1650);
    bar->addBand(labelledBand(QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum), 1005, 1005);
    bar->addBand(labelledBand(QStringLiteral("pboxNazwa"), QStringLiteral("Na&zwa kontrahenta"), txtNazwa), 2205, 2205);
    bar->addBand(labelledBand(QStringLiteral("pboxNumer"), QStringLiteral("Nu&mer dokum."), txtNumer), kNumberTwips,
                 kNumberTwips);
    m_parts.fifth->setParent(this);
    bar->addBand(labelledBand(m_parts.fifthBand, m_parts.fifthLabel, m_parts.fifth), kFifthTwips, kFifthTwips);
    auto *pboxButtons = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(pboxButtons);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : {cmdWybierz, cmdWpisz, cmdZamknij})
        row->addWidget(button);
    bar->addBand(pboxButtons, 3 * kButtonTwips, 3 * kButtonTwips);
    setBandBar(bar);

    dataPoz = new controls::DataControl(this);
    gridPoz = controls::named(new controls::DataGrid(this), m_parts.linesGrid);
    gridPoz->setDataControl(dataPoz);
    gridPoz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls::describe(gridPoz, QStringLiteral("Pozycje dokumentu"));
    // The documents above, the lines of the current one below, as 6 to 4.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_panes = controls::named(new QSplitter(Qt::Vertical, this), QStringLiteral("CoolOkno"));
    layout->insertWidget(layout->indexOf(grid()), m_panes, 1);
    m_panes->addWidget(grid());
    m_panes->addWidget(gridPoz);
    m_panes->setStretchFactor(0, 6);
    m_panes->setStretchFactor(1, 4);

    connect(cmbRejestr, &controls::OrvCombo::ValueChanged, this, &SiblingPicker::filterChanged);
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, &SiblingPicker::filterChanged);
    for (QLineEdit *box : {txtNazwa, txtNumer})
        connect(box, &QLineEdit::returnPressed, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdWpisz, &QPushButton::clicked, this, [this] { WpiszDokument(QStringLiteral("dokument")); });
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(gridPoz, &QAbstractItemView::doubleClicked, this, [this] { WpiszDokument(QStringLiteral("pozycje")); });
    connect(DataSource(), &controls::DataControl::Reposition, this, [this] { PozRefresh(); });
    // Alt+Left reaches the register box as the first band's control, Alt+Right and Ctrl+Alt+Down
    // the documents grid: the register window's and the picker's own keys.
}

void SiblingPicker::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    cmbRejestr->setBlockClick(true);
    cmbRejestr->setValue(QVariant());
    cmbRejestr->setDatabase(database);
    try {
        cmbRejestr->Refresh();
        cmbRejestr->setValue(QVariant());
    } catch (...) {
        // An unreadable list offers no register.
    }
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
    cmbDokum->setDatabase(database);
    RodzajeOdswiez();
    GridRefresh();
    pendingEvents();
}

void SiblingPicker::BaseChange()
{
    openOn(connection::BaseCurrent());
}

qint32 SiblingPicker::registerKey() const
{
    const QVariant key = cmbRejestr->Value();
    return key.isNull() ? 0 : key.toInt();
}

void SiblingPicker::filterChanged()
{
    RodzajeOdswiez();
    KarRefresh(false);
}

void SiblingPicker::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving,
                               const QString &opisFiltr, const QString &nazwaFiltr)
{
    if (!refreshAllowed())
        return;
    PickerWindowBase::KarRefresh(UseFilter, Query, QueryHaving, opisFiltr, nazwaFiltr);
    pendingEvents();
    PozRefresh();
}

void SiblingPicker::RodzajeOdswiez()
{
    // The chosen kind stays while the register's documents still use it.
    const QVariant kept = cmbDokum->Value();
    cmbDokum->setBlockClick(true);
    try {
        cmbDokum->setSql(kindsQuery());
        cmbDokum->Refresh();
        cmbDokum->setValue(kept);
    } catch (...) {
        // The list keeps what it got.
    }
    cmbDokum->setBlockClick(false);
}

QVariant SiblingPicker::currentValue(const QString &field)
{
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0)
        return {};
    const int index = rows.fieldIndex(field);
    return index < 0 ? QVariant() : rows.valueAt(row, index);
}

void SiblingPicker::PozRefresh()
{
    if (registerKey() <= 0)
        return;
    try {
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
        gridPoz->setColumnHidden(column, spec.twips <= 0);
        if (spec.twips > 0)
            controls::setColumnWidthTwips(*gridPoz, column, spec.twips);
    }
}

void SiblingPicker::GridRefresh()
{
    PickerWindowBase::GridRefresh();
    gridPoz->setFont(grid()->font());
    gridPoz->horizontalHeader()->setFont(grid()->horizontalHeader()->font());
}

void SiblingPicker::WpiszDokument(const QString &opcja)
{
    m_opcja = opcja;
    cmdWpisz_Click();
    m_opcja = QStringLiteral("dokument");
}

bool SiblingPicker::handOver(const QVariant &key)
{
    (void)key; // a document is named by its register box and its row's fields
    // The editor may be gone while the picker stayed open: then nothing is handed over.
    auto *receiver = dynamic_cast<shell::PickerParent *>(oknoParent.data());
    if (!receiver || registerKey() <= 0)
        return false;
    ui::HourglassGuard hourglass;
    db::Database base = DataSource()->database();
    const bool taken = deliverDocument(*receiver, base, m_opcja);
    if (taken)
        pendingEvents();
    return taken;
}

void SiblingPicker::showEvent(QShowEvent *event)
{
    if (oknoParent)
        connect(oknoParent.data(), &QObject::destroyed, this, &QWidget::hide, Qt::UniqueConnection);
    PickerWindowBase::showEvent(event);
}

int SiblingPicker::buttonBandTwips() const
{
    return kNumberTwips + kFifthTwips + 3 * kButtonTwips;
}

bool deliverSnapshots(db::Database &database, const QString &headerSql, const QString &linesSql,
                      const QVariantList &key,
                      const std::function<bool(db::Recordset &header, db::Recordset &lines)> &receive)
{
    db::Recordset header = database.openRecordset(headerSql, db::RecordsetType::Snapshot, key);
    // A document deleted meanwhile is not handed over; the picker stays as it is.
    if (header.eof()) {
        header.close();
        return false;
    }
    db::Recordset lines;
    bool taken = false;
    try {
        lines = database.openRecordset(linesSql, db::RecordsetType::Snapshot, key);
        taken = receive(header, lines);
    } catch (...) {
        lines.close();
        header.close();
        throw;
    }
    lines.close();
    header.close();
    return taken;
}

} // namespace takeover
