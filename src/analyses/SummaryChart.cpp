/*
 * Draws monthly amounts as grouped bars and translates between bars and mouse positions. A change
 * of the data or of a series' visibility ends in redraw, which builds a new bar series from the
 * shown entries, notes in m_seriesOfSet which data series each bar set stands for, and refits the
 * value axis. Hit testing and bar positions depend on that list, because hiding a series shifts
 * the sets after it. A mouse move goes through textAt to pointText and ends in the pointHovered
 * signal.
 */
#include "analyses/SummaryChart.h"

#include "analyses/Money.h"
#include "platform/locale/MonthNames.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMouseEvent>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace analyses {

namespace {

// A series keeps its colour whichever others are hidden.
QColor colourOf(int series)
{
    static const QColor colours[] = {QColor(0x1f, 0x5f, 0xa8), QColor(0xd0, 0x6a, 0x1c), QColor(0x2e, 0x8b, 0x3e),
                                     QColor(0xa8, 0x2a, 0x2a), QColor(0x6c, 0x4c, 0xa0), QColor(0x8a, 0x6a, 0x3a),
                                     QColor(0xc0, 0x4c, 0x90), QColor(0x5a, 0x5a, 0x5a), QColor(0x9a, 0x9a, 0x1a),
                                     QColor(0x1a, 0x9a, 0xa8)};
    // Ten colours go round: series 10 gets the colour of series 0 again.
    return colours[series % int(std::size(colours))];
}

bool validMonth(int month)
{
    return month >= 1 && month <= 12;
}

} // namespace

SummaryChart::SummaryChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("MSChart"));
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    // The view is a scroll area whose mouse events arrive at its viewport. Without tracking there,
    // moves are reported only while a button is held.
    viewport()->setMouseTracking(true);
    auto *drawn = new QChart;
    drawn->setAnimationOptions(QChart::NoAnimation);
    m_months = new QBarCategoryAxis;
    for (int month = 1; month <= 12; ++month)
        m_months->append(QString::number(month));
    m_values = new QValueAxis;
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    // Amounts on the value axis read as Polish writes them, in groups of thousands.
    drawn->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    drawn->setLocalizeNumbers(true);
    drawn->addAxis(m_months, Qt::AlignBottom);
    drawn->addAxis(m_values, Qt::AlignLeft);
    drawn->legend()->setAlignment(Qt::AlignRight);
    setChart(drawn);
    redraw();
}

void SummaryChart::setSeries(const QList<ChartSeries> &series)
{
    m_series = series;
    m_shown = QList<bool>(series.size(), true);
    redraw();
}

QString SummaryChart::seriesLabel(int series) const
{
    return series >= 0 && series < m_series.size() ? m_series[series].label : QString();
}

ChartPoint SummaryChart::point(int series, int month) const
{
    if (series < 0 || series >= m_series.size() || !validMonth(month))
        return {};
    // Months count from 1 and the array from 0, so month 12 reads points[11].
    return m_series[series].points[month - 1];
}

void SummaryChart::setSeriesShown(int series, bool shown)
{
    if (series < 0 || series >= m_shown.size() || m_shown[series] == shown)
        return;
    m_shown[series] = shown;
    redraw();
}

bool SummaryChart::seriesShown(int series) const
{
    // value() also answers for an index out of range, negative included: false.
    return m_shown.value(series, false);
}

QString SummaryChart::title() const
{
    return chart()->title();
}

void SummaryChart::setTitle(const QString &title)
{
    chart()->setTitle(title);
}

QString SummaryChart::categoryAxisTitle() const
{
    return m_months->titleText();
}

QString SummaryChart::valueAxisTitle() const
{
    return m_values->titleText();
}

void SummaryChart::setAxisTitles(const QString &categoryTitle, const QString &valueTitle)
{
    m_months->setTitleText(categoryTitle);
    m_values->setTitleText(valueTitle);
}

bool SummaryChart::legendShown() const
{
    return chart()->legend()->isVisible();
}

void SummaryChart::setLegendShown(bool shown)
{
    chart()->legend()->setVisible(shown);
}

std::optional<QString> SummaryChart::pointText(int series, int month) const
{
    const ChartPoint shown = point(series, month);
    // point() gives a default point for a bad index, so the range is tested again before m_series
    // is indexed below.
    if (series < 0 || series >= m_series.size() || !validMonth(month) || shown.noData)
        return std::nullopt;
    return m_series[series].label + QLatin1Char('(') + loc::monthName(month) + QStringLiteral(") = ") +
           amountText(shown.value);
}

std::optional<QString> SummaryChart::textAt(const QPoint &position) const
{
    if (!m_bars || m_seriesOfSet.isEmpty())
        return std::nullopt;
    const QPointF inChart = chart()->mapFromScene(mapToScene(position));
    if (!chart()->plotArea().contains(inChart))
        return std::nullopt;
    const QPointF value = chart()->mapToValue(inChart, m_bars);
    // Categories stand at the whole numbers 0 to 11 with their bars centred on them, so rounding
    // finds the month: 2.1 gives 2, which is March.
    const int category = int(std::lround(value.x()));
    const double groupWidth = m_bars->barWidth();
    // The distance from the left edge of the group. With a group width of 0.5, x = 2.1 gives 2.1 -
    // 2 + 0.25 = 0.35; in the gap between groups it is negative or not below the width.
    const double offset = value.x() - category + groupWidth / 2;
    if (category < 0 || category > 11 || offset < 0 || offset >= groupWidth)
        return std::nullopt;
    // With four sets in that group each bar is 0.125 wide, so 0.35 falls in set 2. The minimum
    // keeps a rounded quotient from reaching the number of sets.
    const int set = std::min(int(offset / (groupWidth / m_seriesOfSet.size())), int(m_seriesOfSet.size()) - 1);
    const int series = m_seriesOfSet[set];
    const ChartPoint bar = point(series, category + 1);
    // A negative amount hangs below the zero line, so the pointer must lie between 0 and this
    // value, whichever is the greater.
    const double top = bar.value.toDouble();
    // A bar of no height is nothing to point at.
    if (bar.noData || top == 0 || value.y() < std::min(0.0, top) || value.y() > std::max(0.0, top))
        return std::nullopt;
    return pointText(series, category + 1);
}

std::optional<QPoint> SummaryChart::barCentre(int series, int month) const
{
    const int set = int(m_seriesOfSet.indexOf(series));
    if (!m_bars || set < 0 || !validMonth(month))
        return std::nullopt;
    const double groupWidth = m_bars->barWidth();
    // The reverse of the arithmetic in textAt: the group's left edge, the sets before this one,
    // then half a bar. March with width 0.5, four sets and set 2 gives 2 - 0.25 + 2.5 * 0.125 =
    // 2.0625.
    const double x = (month - 1) - groupWidth / 2 + (set + 0.5) * groupWidth / m_seriesOfSet.size();
    const QPointF inChart = chart()->mapToPosition(QPointF(x, point(series, month).value.toDouble() / 2), m_bars);
    return mapFromScene(chart()->mapToScene(inChart));
}

QImage SummaryChart::picture() const
{
    return const_cast<SummaryChart *>(this)->grab().toImage();
}

void SummaryChart::copyToClipboard() const
{
    QApplication::clipboard()->setImage(picture());
}

void SummaryChart::mouseMoveEvent(QMouseEvent *event)
{
    QChartView::mouseMoveEvent(event);
    // The signal repeats with each move inside the same bar, and none is sent when the pointer
    // leaves it.
    if (const std::optional<QString> text = textAt(event->position().toPoint()))
        emit pointHovered(*text);
}

void SummaryChart::redraw()
{
    if (m_bars) {
        // removeSeries gives the ownership back, so the old bars must be deleted here; their sets
        // go with them.
        chart()->removeSeries(m_bars);
        delete m_bars;
    }
    m_bars = new QBarSeries;
    m_seriesOfSet.clear();
    for (int series = 0; series < m_series.size(); ++series) {
        if (!m_shown.value(series))
            continue;
        auto *set = new QBarSet(m_series[series].label);
        set->setColor(colourOf(series));
        set->setBorderColor(colourOf(series));
        // A month without data still adds a 0, since the position in the set decides the category
        // a value is drawn at.
        for (const ChartPoint &each : m_series[series].points)
            set->append(each.noData ? 0.0 : each.value.toDouble());
        m_bars->append(set);
        // With series 1 of three hidden the list holds 0 and 2, so set 1 draws series 2.
        m_seriesOfSet << series;
    }
    chart()->addSeries(m_bars);
    // Axes can be attached only once the series belongs to the chart.
    m_bars->attachAxis(m_months);
    m_bars->attachAxis(m_values);
    fitValueAxis();
}

void SummaryChart::fitValueAxis()
{
    // Both limits start at 0, so the zero line the bars stand on stays in the range even when the
    // amounts all have one sign.
    double lowest = 0;
    double highest = 0;
    for (int series : m_seriesOfSet)
        for (const ChartPoint &each : m_series[series].points)
            if (!each.noData) {
                lowest = std::min(lowest, each.value.toDouble());
                highest = std::max(highest, each.value.toDouble());
            }
    // They are equal only when both are still 0: nothing is shown or the amounts are zero. The
    // range 0 to 1 then gives the axis a height.
    if (lowest == highest)
        highest = lowest + 1;
    m_values->setRange(lowest, highest);
    m_values->applyNiceNumbers();
}

} // namespace analyses
