#pragma once
// The chart of the yearly summaries: twelve months labelled "1" to "12" along the bottom and one
// bar series per summary column or breakdown key. The chart keeps its data itself: a hidden series
// keeps its points and comes back without a new computation, and a point without data draws
// nothing. Title, axis titles and legend are switched by the window's chart menu; the picture goes
// to the clipboard as an image.
#include "analyses/YearlySummary.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QtCharts/QChartView>

#include <optional>

QT_BEGIN_NAMESPACE
class QBarSet;
class QBarSeries;
class QBarCategoryAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace analyses {

class SummaryChart : public QChartView {
    Q_OBJECT
public:
    explicit SummaryChart(QWidget *parent = nullptr);

    // The series count, labels and every point; every series shown.
    void setSeries(const QList<ChartSeries> &series);
    int seriesCount() const { return int(m_series.size()); }
    QString seriesLabel(int series) const;
    // Series from 0, months 1 to 12.
    ChartPoint point(int series, int month) const;
    // Hides or shows a series; its data stays.
    void setSeriesShown(int series, bool shown);
    bool seriesShown(int series) const;

    QString title() const;
    void setTitle(const QString &title);
    QString categoryAxisTitle() const;
    QString valueAxisTitle() const;
    void setAxisTitles(const QString &categoryTitle, const QString &valueTitle);
    bool legendShown() const;
    void setLegendShown(bool shown);

    // The status text of a point: label, "(", the month's name, ") = " and the value; nothing for a
    // point without data.
    std::optional<QString> pointText(int series, int month) const;
    // The status text of the data point at a position of the view; nothing elsewhere.
    std::optional<QString> textAt(const QPoint &position) const;
    // Where the point's bar stands in the view (its middle); nothing for a hidden series.
    std::optional<QPoint> barCentre(int series, int month) const;
    // The chart as a picture of its present size.
    QImage picture() const;
    // That picture on the clipboard.
    void copyToClipboard() const;

signals:
    // The mouse entered a data point.
    void pointHovered(const QString &text);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void redraw();
    void fitValueAxis();

    QList<ChartSeries> m_series;
    QList<bool> m_shown;
    QBarSeries *m_bars = nullptr;
    QBarCategoryAxis *m_months = nullptr;
    QValueAxis *m_values = nullptr;
    QList<int> m_seriesOfSet; // the series each bar set draws, in set order
};

} // namespace analyses
