/*
 * Draws one page of a laid-out report in a scroll area, with paging and zoom. Setting a source
 * drops the old pages, and nothing but grey shows until ViewReport makes new ones. Paging changes
 * just the index and repaints; zooming recomputes the scale and resizes the inner widget, whose
 * paint event reads document, page number and scale back from the viewer.
 */
#include "platform/reporting/ReportViewer.h"

#include <QPainter>
#include <QScrollBar>

namespace reporting {

namespace {

constexpr int kFrame = 8; // pixels of grey around the page

} // namespace

class ReportViewer::PageView : public QWidget {
public:
    // Qt does not clear an opaque widget before painting, so paintEvent must fill its whole area
    // itself, even with no document.
    explicit PageView(ReportViewer &viewer) : m_viewer(viewer) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const std::shared_ptr<const Document> document = m_viewer.document();
        if (!document)
            return;
        // Pixels per twip, so that the painter below works in twips, clip rectangle included.
        const double factor = m_viewer.scale() * logicalDpiX() / 1440.0;
        const QSizeF paper = document->pageSize * factor;
        painter.fillRect(QRectF(QPointF(kFrame, kFrame), paper), Qt::white);
        painter.translate(kFrame, kFrame);
        painter.scale(factor, factor);
        painter.setClipRect(QRectF(QPointF(0, 0), document->pageSize));
        try {
            document->paintPage(painter, m_viewer.GetCurrentPageNumber() - 1);
        } catch (...) {
            // A page that cannot be laid out again shows blank; nothing leaves the paint event.
        }
    }

private:
    ReportViewer &m_viewer;
};

ReportViewer::ReportViewer(QWidget *parent) : QScrollArea(parent), m_view(new PageView(*this))
{
    setObjectName(QStringLiteral("CRView"));
    setWidget(m_view);
    // The inner widget keeps the size applyZoom gives it; a resizable one would be stretched to
    // the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
    m_document.reset();
    m_page = 0;
    applyZoom();
}

void ReportViewer::ViewReport()
{
    if (!m_report)
        return;
    m_busy = true;
    try {
        m_document = m_report->makePagesDrawnWhenShown();
    } catch (...) {
        // The flag is cleared before the error goes on to the caller; the earlier document and
        // page stay in place.
        m_busy = false;
        throw;
    }
    m_busy = false;
    m_page = 0;
    applyZoom();
}

void ReportViewer::showPage(int index)
{
    // Also keeps the clamp's upper bound from falling to -1, below its lower one.
    if (!m_document || m_document->pageCount() == 0)
        return;
    m_page = std::clamp(index, 0, m_document->pageCount() - 1);
    verticalScrollBar()->setValue(0);
    m_view->update();
}

void ReportViewer::ShowFirstPage()
{
    showPage(0);
}

void ReportViewer::ShowPreviousPage()
{
    showPage(m_page - 1);
}

void ReportViewer::ShowNextPage()
{
    showPage(m_page + 1);
}

void ReportViewer::ShowLastPage()
{
    showPage(pageCount() - 1);
}

void ReportViewer::ShowNthPage(int page)
{
    showPage(page - 1);
}

void ReportViewer::Zoom(int level)
{
    if (level <= 0)
        return;
    m_level = level;
    applyZoom();
    emit ZoomChanged(level);
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A percentage does not depend on the viewport, so only the two fits are worked out again.
    if (m_level == 1 || m_level == 2)
        applyZoom();
}

void ReportViewer::applyZoom()
{
    const QSizeF paper = m_document ? m_document->pageSize : (m_report ? m_report->pageSize() : QSizeF(11906, 16838));
    const double perTwip = logicalDpiX() / 1440.0;
    const QSizeF room = QSizeF(viewport()->size()) - QSizeF(2 * kFrame, 2 * kFrame);
    // The floor keeps the scale positive when the viewport is narrower than the two frames and the
    // room turns negative.
    const double widthFit = std::max(0.01, room.width() / (paper.width() * perTwip));
    const double heightFit = std::max(0.01, room.height() / (paper.height() * perTwip));
    if (m_level == 1)
        m_scale = widthFit;
    else if (m_level == 2)
        m_scale = std::min(widthFit, heightFit);
    else
        m_scale = m_level / 100.0;
    // A4 at 96 dpi and 100%: 11906 * 96 / 1440 = 793.7, cut to 793, plus 16 of frame gives 809
    // pixels.
    const QSizeF shown = paper * perTwip * m_scale;
    m_view->resize(int(shown.width()) + 2 * kFrame, int(shown.height()) + 2 * kFrame);
    m_view->update();
}

} // namespace reporting
