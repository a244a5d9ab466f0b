#pragma once
// Sizes of the windows were designed in twips for an 8-point font; on this system a pixel stands for
// 15 of them. A designed size is the least a control gets: one that carries a text is made as large
// as its text needs in the font it is shown in.
#include <QRect>

#include <cmath>

class QHeaderView;
class QTabWidget;
class QTableView;
class QWidget;

namespace controls {

inline constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Places a control on its window at a designed rectangle (twips). A control showing a text is
// widened until the text shows whole: to the left when its text is aligned to the right (a label
// standing before its box), else to the right.
void placeTwips(QWidget *control, const QRect &twips);

// A window of a designed size (twips), never smaller than its layout needs.
void setFixedSizeTwips(QWidget *window, int widthTwips, int heightTwips);

// Every tab of the tab widget shows whole: the widget is as wide as its row of tabs, never scrolled.
void keepTabsWhole(QTabWidget *tabs);

// Every section of the header is at least as wide as its caption needs, now and whenever captions
// or sections change.
void keepCaptionsWhole(QHeaderView *header);

// A column's width from a designed or stored width (twips; 0 hides the column), never narrower
// than its caption.
void setColumnWidthTwips(QTableView &view, int column, double twips);

// The width a column needs to show its caption whole.
int captionWidth(const QHeaderView &header, int section);

// Applies the rules above that fit the control's kind; named() calls it for every control it makes.
void keepTextWhole(QWidget *control);

} // namespace controls
