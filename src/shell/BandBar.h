#pragma once
// The main window's band bar: bands side by side in a row, each holding one control (the toolbar,
// the boxes, the progress bar), whose widths the user drags. Widths are in twips, as they are stored.
// Every band keeps the width it was given or dragged to; the last one of a row takes what the row
// leaves. A band may start a new row below the others (a picker's filters over its buttons); bands
// are numbered through all rows, so stored widths mean the same band whatever the rows.
// A band's minimum width is the designed one or what its content needs to show its texts whole
// (its minimum size hint), whichever is larger; it follows the content as its texts change.
// BarsSetWidth and BarsSaveWidth keep them per window caption and per screen width under the program
// key: "Bar " + caption + "\" + screen width, values "Bar " + band number + " Width".
#include <QString>
#include <QWidget>

class QSplitter;

namespace shell {

class BandBar : public QWidget {
    Q_OBJECT
public:
    explicit BandBar(const QString &name, QWidget *parent = nullptr);

    enum class Place { SameRow, NewRow };
    void addBand(QWidget *content, int minimumTwips, int widthTwips, Place place = Place::SameRow);
    int bandCount() const;
    // Bands are numbered from 1.
    QWidget *band(int number) const;
    int bandWidth(int number) const;
    void setBandWidth(int number, int twips);
    int bandMinimumWidth(int number) const;
    // The designed minimum; the content may need more.
    void setBandMinimumWidth(int number, int twips);
    // The rows the bands take; bands never wrap by themselves.
    int rows() const { return int(rows_.size()); }
    // The row a band stands in, from 1.
    int bandRow(int number) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWidths();
    void applyRowWidths(QSplitter *row);
    void applyMinimum(int number);
    QSplitter *addRow();
    QSplitter *rowOf(int number) const;
    // The band numbers of a row, in order.
    QList<int> bandsOf(const QSplitter *row) const;
    int numberOf(const QWidget *content) const;

    QList<QSplitter *> rows_;
    QList<QWidget *> bands_;
    QList<int> widths_;           // pixels
    QList<int> designedMinimums_; // pixels
    bool laidOut_ = false;
};

// Restores the band widths stored for the window on this screen width; with none stored the last
// band gets 5000 twips.
void BarsSetWidth(BandBar &bar, const QString &window, int mostRows);
void BarsSaveWidth(const BandBar &bar, const QString &window);

// The primary screen's width in pixels: stored layouts belong to it.
int screenWidth();
// The number formed by the text's leading digits (an optional sign first), 0 when none.
qint64 leadingNumber(const QString &text);

} // namespace shell
