/*
 * Shows one year's figures as a grid above a chart, both filled from the same YearlyResult. The
 * boxes form a chain: the kind decides the groupings, and the two together decide the chart
 * values, so a change reloads the boxes below it and ends in compute. That reads the boxes, calls
 * ZestawienieMiesiace on m_database and passes any result to showResult. m_database is set by open
 * and BaseChange, so open comes before the first refresh. The chart's title, axis titles and
 * legend hold their own on or off state, which the menu marks read back.
 */
#include "analyses/wykSPROK.h"

#include "analyses/SummaryChart.h"
#include "analyses/WindowParts.h"
#include "connection/Rights.h"
#include "framework/ColumnWidths.h"
#include "framework/CommandState.h"
#include "framework/FlexHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"
#include "shell/BandBar.h"
#include "shell/DatabaseLink.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace analyses {

const QString wykSPROK::kCaption = QStringLiteral("Zestawienia roczne");

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 7;

// The codes "1" to "3" name a single series, counted from 1 in the order of the result.
bool showsOneSeries(const QString &chartValue)
{
    return chartValue == QLatin1String("1") || chartValue == QLatin1String("2") || chartValue == QLatin1String("3");
}

// "0" shows all series and "1" to "3" one of them, so the figures already loaded are enough. Other
// codes, such as "B", "N" or "V" of a breakdown, change the charted amounts and need a new
// computation.
bool onlyShowsOrHides(const QString &chartValue)
{
    return chartValue == QLatin1String("0") || showsOneSeries(chartValue);
}

// Does nothing without a main window or when the menu has no item of that name.
void setMenuItem(const char *name, bool enabled)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        if (QAction *item = main->menuItem(QString::fromLatin1(name)))
            item->setEnabled(enabled);
}

void popUp(const char *menuName, const QPoint &global)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (QMenu *menu = main ? main->menu(QString::fromLatin1(menuName)) : nullptr)
        menu->exec(global);
}

} // namespace

wykSPROK::wykSPROK(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wykSPROK"));
    setWindowTitle(kCaption);
    shell::setWindowTag(this, QStringLiteral("kartoteka"));
    buildBands();
    CoolOkno = controls::named(new QSplitter(Qt::Vertical, this), QStringLiteral("CoolOkno"));
    gridSPROK = controls::named(new controls::FlexGrid, QStringLiteral("gridSPROK"));
    controls::describe(gridSPROK, kCaption);
    MSChart = new SummaryChart;
    controls::describe(MSChart, QStringLiteral("Wykres"));
    CoolOkno->addWidget(gridSPROK);
    CoolOkno->addWidget(MSChart);
    // Keeps the user from dragging the splitter until the grid or the chart disappears.
    CoolOkno->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolSPROK);
    layout->addWidget(CoolOkno, 1);
    // Needs the grid created above; the column indexes used by showResult come from the order in
    // which the columns are added here.
    buildColumns();
    gridSPROK->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridSPROK, &QWidget::customContextMenuRequested, this, &wykSPROK::showGridMenu);
    MSChart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MSChart, &QWidget::customContextMenuRequested, this, &wykSPROK::showChartMenu);
    connect(MSChart, &SummaryChart::pointHovered, this, [](const QString &text) { framework::StatusText(text); });
    auto *toGrid = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    toGrid->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toGrid, &QShortcut::activated, this, [this] { gridSPROK->setFocus(Qt::ShortcutFocusReason); });
    auto *toKind = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    toKind->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toKind, &QShortcut::activated, this, [this] { cmbRodzaj->setFocus(Qt::ShortcutFocusReason); });
    m_activation = new ActivationWatch(*this, &wykSPROK::followActivation);
}

wykSPROK::~wykSPROK()
{
    // The band bar is a child widget and is deleted by the QWidget base after this body, so its
    // widths can still be read here.
    if (coolSPROK)
        shell::BarsSaveWidth(*coolSPROK, kCaption);
    delete m_activation;
}

void wykSPROK::buildBands()
{
    coolSPROK = new shell::BandBar(QStringLiteral("coolSPROK"), this);
    cmbRodzaj = controls::named(new controls::OrvCombo, QStringLiteral("cmbRodzaj"));
    cmbRodzaj->setSql(yearlyKindList());
    cmbGrupa = controls::named(new controls::OrvCombo, QStringLiteral("cmbGrupa"));
    cmbRok = controls::named(new controls::OrvCombo, QStringLiteral("cmbRok"));
    // dboko holds months, so DISTINCT reduces the twelve rows of a year to one entry. The year
    // serves as both value and text, newest first.
    cmbRok->setSql(QStringLiteral("SELECT DISTINCT Rok, Rok FROM dboko ORDER BY rok DESC"));
    cmbRok->setSlownik(QStringLiteral("DBOKO"));
    cmbWykres = controls::named(new controls::OrvCombo, QStringLiteral("cmbWykres"));
    addListBands(*coolSPROK, {{"pboxRodzaj", "&Rodzaj", cmbRodzaj, 1305},
                              {"pboxGrupa", "&Grupuj wg", cmbGrupa, 1995},
                              {"pboxRok", "Rok", cmbRok, 1005},
                              {"pboxWykres", "Pokaż na wykresie", cmbWykres, 1995}});
    addButtonBand(*coolSPROK, buttonBand(this, cmdWybierz, cmdZamknij), 0);
    // The kind and the grouping have handlers of their own because boxes below them must be
    // reloaded before the refresh. The year has no dependents and refreshes at once.
    connect(cmbRodzaj, &controls::OrvCombo::ValueChanged, this, &wykSPROK::kindChanged);
    connect(cmbGrupa, &controls::OrvCombo::ValueChanged, this, &wykSPROK::groupingChanged);
    connect(cmbRok, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
    connect(cmbWykres, &controls::OrvCombo::ValueChanged, this, &wykSPROK::chartValueChanged);
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
}

// The array order gives the column indexes 0 to 6. Column 0 is a blank margin that the selection
// and the copied text leave out, and the captions of columns 3 to 6 are replaced with each result.
void wykSPROK::buildColumns()
{
    const struct {
        const char *caption;
        int twips;
        int alignment;
    } columns[] = {{" ", 250, kRight},
                   {"Miesiąc", 800, kRight},
                   {"Nazwa", 2400, kLeft},
                   {"Sprzedaż netto", 1700, kRight},
                   {"Zakupy netto", 1700, kRight},
                   {"Dochód", 1700, kRight},
                   {"Uwagi", 6500, kLeft}};
    for (const auto &column : columns)
        framework::FlexColAdd(*gridSPROK, QString::fromUtf8(column.caption), column.twips, column.alignment);
    // Leaves just the heading row; showResult adds the data rows.
    gridSPROK->setRows(1);
}

void wykSPROK::open(const db::Database &database)
{
    m_database = database;
    wentThroughOrReported(*this, "Form_Load", [&] {
        ui::HourglassGuard hourglass;
        shell::BarsSetWidth(*coolSPROK, kCaption, 1);
        cmbRok->setDatabase(database);
        reloadFromDatabase(*cmbRok);
        reloadFromDatabase(*cmbRodzaj);
        // Each list is built from the values chosen in the boxes before it, so the order must stay
        // kind, grouping, chart value.
        reloadList(*cmbGrupa, yearlyGroupingList(cmbRodzaj->Value().toString()));
        reloadList(*cmbWykres, yearlyChartList(cmbRodzaj->Value().toString(), cmbGrupa->Value().toString()));
    });
    KarRefresh(false);
}

YearlyChoice wykSPROK::choice() const
{
    // The values fill YearlyChoice by position, so their order must follow its fields. Kind and
    // grouping are passed as code and text: the codes select the computation, the texts make up
    // the description.
    return {cmbRodzaj->Value().toString(),
            cmbRodzaj->Text(),
            cmbGrupa->Value().toString(),
            cmbGrupa->Text(),
            cmbRok->Value(),
            cmbWykres->Value().toString()};
}

QString wykSPROK::printFilterText() const
{
    return QStringLiteral("Rok: ") + cmbRok->Text();
}

void wykSPROK::kindChanged()
{
    // The new kind's groupings; the chart box follows the grouping as if the user had chosen it.
    reloadList(*cmbGrupa, yearlyGroupingList(cmbRodzaj->Value().toString()));
    groupingChanged();
}

void wykSPROK::groupingChanged()
{
    reloadList(*cmbWykres, yearlyChartList(cmbRodzaj->Value().toString(), cmbGrupa->Value().toString()));
    KarRefresh(false);
}

// Switching between loaded series just changes their visibility and runs no SQL. Any other value
// goes through compute, which rebuilds the grid and the chart together.
void wykSPROK::chartValueChanged()
{
    if (onlyShowsOrHides(cmbWykres->Value().toString())) {
        applyChartValue();
        return;
    }
    wentThroughOrReported(*this, "KarRefresh", [this] {
        ui::HourglassGuard hourglass;
        compute();
    });
}

// The parameters are ignored because the boxes alone determine what is computed.
void wykSPROK::KarRefresh(bool, const QString &, const QString &, const QString &, const QString &)
{
    wentThroughOrReported(*this, "KarRefresh", [this] {
        ui::HourglassGuard hourglass;
        compute();
    });
}

void wykSPROK::compute()
{
    const YearlyChoice chosen = choice();
    m_filtrOpis = FiltrOpisOf(chosen);
    // An empty title means that the user has switched it off, so a new description is set only
    // where a title is showing. UstawTytul later takes the text from m_filtrOpis.
    if (!MSChart->title().isEmpty())
        MSChart->setTitle(m_filtrOpis);
    // No result, as for a kind or grouping outside the lists, leaves the previous rows and series
    // in place.
    if (const std::optional<YearlyResult> result = ZestawienieMiesiace(m_database, chosen))
        showResult(*result);
}

void wykSPROK::showResult(const YearlyResult &result)
{
    // Captions 0 to 3 belong to columns 3 to 6. value() returns an empty text for a missing entry,
    // so a short list blanks the remaining headings instead of failing.
    for (int column = 3; column <= 6; ++column)
        gridSPROK->setTextMatrix(0, column, result.captions.value(column - 3));
    // One row more than the data, for the heading: twelve months give 13 rows. Entry 2 of result
    // row 0 therefore lands in grid row 1, column 3.
    gridSPROK->setRows(1 + int(result.rows.size()));
    for (int row = 0; row < result.rows.size(); ++row)
        for (int column = 1; column <= 6; ++column)
            gridSPROK->setTextMatrix(row + 1, column, result.rows[row].value(column - 1));
    MSChart->setSeries(result.series);
    // The box's choice has to be applied again to the series just set.
    applyChartValue();
}

void wykSPROK::applyChartValue()
{
    const QString value = cmbWykres->Value().toString();
    // Turns the code into a series index: "2" gives 1, so just the second series is shown. "0" and
    // the breakdown codes give -1, which shows them all.
    const int only = showsOneSeries(value) ? value.toInt() - 1 : -1;
    for (int series = 0; series < MSChart->seriesCount(); ++series)
        MSChart->setSeriesShown(series, only < 0 || series == only);
}

// Reloads just the year list, which is read from the database; kind, grouping and chart value keep
// the user's choice.
void wykSPROK::BaseChange()
{
    ui::HourglassGuard hourglass;
    m_database = shell::databaseLink().current();
    wentThroughOrReported(*this, "BaseChange", [this] {
        cmbRok->setDatabase(m_database);
        reloadFromDatabase(*cmbRok);
    });
    KarRefresh(false);
}

void wykSPROK::RejestrChange()
{
    KarRefresh(false);
}

void wykSPROK::GridZaznaczAll()
{
    gridSPROK->setFocus();
    gridSPROK->clearSelection();
    // Selects the data without the heading row and column 0: 13 rows by 7 columns give the range
    // 1,1 to 12,6. A grid with nothing but its heading ends up with no selection.
    if (gridSPROK->Rows() > 1 && gridSPROK->Cols() > 1)
        gridSPROK->setRangeSelected(QTableWidgetSelectionRange(1, 1, gridSPROK->Rows() - 1, gridSPROK->Cols() - 1),
                                    true);
}

void wykSPROK::GridKopiujAll()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(gridCopyText(*gridSPROK));
}

// The title itself is the switch: empty becomes the current description, anything else becomes
// empty.
void wykSPROK::UstawTytul()
{
    MSChart->setTitle(MSChart->title().isEmpty() ? m_filtrOpis : QString());
}

void wykSPROK::UstawTytulOsi()
{
    // The value axis title stands for both axes, so the two titles must be set and cleared
    // together; chartMenuMarks reads the same one.
    if (MSChart->valueAxisTitle() != QStringLiteral("zł"))
        MSChart->setAxisTitles(QStringLiteral("miesiące"), QStringLiteral("zł"));
    else
        MSChart->setAxisTitles(QString(), QString());
}

void wykSPROK::LegendaPrzelacz()
{
    MSChart->setLegendShown(!MSChart->legendShown());
}

void wykSPROK::WykresKopiuj()
{
    MSChart->copyToClipboard();
}

QImage wykSPROK::chartPicture() const
{
    return MSChart->picture();
}

// Copies the chart's present state into the check marks. The toggles do not touch the menu, so
// this has to run just before the menu opens.
void wykSPROK::chartMenuMarks()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    const struct {
        const char *item;
        bool checked;
    } marks[] = {{"mnuWykresLegenda", MSChart->legendShown()},
                 {"mnuWykresOsie", !MSChart->valueAxisTitle().isEmpty()},
                 {"mnuWykresTytul", !MSChart->title().isEmpty()}};
    for (const auto &mark : marks)
        if (QAction *item = main->menuItem(QString::fromLatin1(mark.item)))
            item->setChecked(mark.checked);
}

void wykSPROK::showChartMenu(const QPoint &position)
{
    chartMenuMarks();
    popUp("mnuWykres", MSChart->mapToGlobal(position));
}

void wykSPROK::showGridMenu(const QPoint &position)
{
    // A scroll area reports the menu position in viewport coordinates, so the viewport does the
    // mapping; mapping from the grid itself would shift the menu by its headers and frame.
    popUp("mnuWykresGrid", gridSPROK->viewport()->mapToGlobal(position));
}

void wykSPROK::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = CoolOkno->height();
    // Gives the grid three tenths of the height and the chart the rest. Subtracting instead of
    // computing seven tenths loses no pixel to rounding: 503 splits into 150 and 353. Each resize
    // also resets a divider the user has moved.
    CoolOkno->setSizes({height * 3 / 10, height - height * 3 / 10});
}

void wykSPROK::followActivation(bool active)
{
    // These three items are switched off both when the window becomes active and when it stops
    // being so.
    for (const char *item : {"mnuKarZnajdz", "mnuEdycjaZaznaczWiersze", "mnuEdycjaKopiujWiersze"})
        setMenuItem(item, false);
    if (!active) {
        framework::MenuDrukujEnable(false);
        framework::MenuFiltrEnable(false);
        framework::MenuSumujEnable(false, false);
        return;
    }
    // With UprReadOnly() true the print command is not enabled here and keeps the state it had.
    if (!connection::UprReadOnly())
        framework::MenuDrukujEnable(true);
    framework::MenuFiltrEnable(false);
    framework::MenuSumujEnable(false, false);
    framework::FiltrStatusShow(QString());
}

// Puts a tab before each cell and ends each row with CR LF, so cells "1" and "Styczeń" give
// "\t1\tStyczeń\r\n" and every line starts with a tab. Row 0 is included, so the headings are
// copied too, while column 0 is left out.
QString gridCopyText(const controls::FlexGrid &grid)
{
    QString text;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 1; column < grid.Cols(); ++column)
            text += QLatin1Char('\t') + grid.TextMatrix(row, column);
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace analyses
