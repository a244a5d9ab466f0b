#pragma once
// The report viewer of the preview window: shows one page of a report at a time, with paging, a
// busy state while the pages are made, and zoom: 1 fits the page's width into the view, 2 the
// whole page, any other level is a percentage. It keeps a small note of each page and lays the page
// shown out again (Report::makePagesDrawnWhenShown), so a report of any length takes little memory.
#include "platform/reporting/Document.h"

#include <QScrollArea>

#include <memory>

namespace reporting {

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }
    // Makes the pages of the report source and shows the first.
    void ViewReport();
    bool IsBusy() const { return m_busy; }

    void ShowFirstPage();
    void ShowPreviousPage();
    void ShowNextPage();
    void ShowLastPage();
    // A number past the last page shows the last, below 1 the first.
    void ShowNthPage(int page);
    // From 1; 0 before the pages are made.
    int GetCurrentPageNumber() const { return m_document ? m_page + 1 : 0; }
    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    std::shared_ptr<const Document> document() const { return m_document; }

    void Zoom(int level);
    int zoomLevel() const { return m_level; }
    // The scale of the page on the screen: 1 is its size on paper.
    double scale() const { return m_scale; }

signals:
    // A new zoom level: the level asked for (1 and 2 for the fits).
    void ZoomChanged(int level);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageView;
    void showPage(int index);
    void applyZoom();

    std::shared_ptr<Report> m_report;
    std::shared_ptr<const Document> m_document;
    PageView *m_view = nullptr;
    int m_page = 0;
    int m_level = 100;
    double m_scale = 1;
    bool m_busy = false;
};

} // namespace reporting
