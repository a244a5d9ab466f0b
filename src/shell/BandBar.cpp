#include "shell/BandBar.h"

#include "platform/registry/Registry.h"
#include "shell/Settings.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QScreen>
#include <QSplitter>

#include <functional>

namespace shell {

namespace {

// Gives each band its width again whenever the row changes size.
class BandSplitter : public QSplitter {
public:
    BandSplitter(BandBar *owner, std::function<void()> resized)
        : QSplitter(Qt::Horizontal, owner), resized_(std::move(resized))
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QSplitter::resizeEvent(event);
        resized_();
    }

private:
    std::function<void()> resized_;
};

QString barKey(const QString &window)
{
    return programKey() + "\\Bar " + window + "\\" + QString::number(screenWidth());
}

QString bandValue(int number)
{
    return "Bar " + QString::number(number) + " Width";
}

} // namespace

BandBar::BandBar(const QString &name, QWidget *parent)
    : QWidget(parent), splitter_(new BandSplitter(this, [this] { applyWidths(); }))
{
    setObjectName(name);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(4);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { widths_ = splitter_->sizes(); });
}

void BandBar::addBand(QWidget *content, int minimumTwips, int widthTwips)
{
    splitter_->addWidget(content);
    widths_.append(0);
    designedMinimums_.append(0);
    content->installEventFilter(this);
    const int number = bandCount();
    setBandMinimumWidth(number, minimumTwips);
    setBandWidth(number, widthTwips);
}

int BandBar::bandCount() const
{
    return splitter_->count();
}

QWidget *BandBar::band(int number) const
{
    return splitter_->widget(number - 1);
}

int BandBar::bandWidth(int number) const
{
    const QList<int> &widths = laidOut_ ? splitter_->sizes() : widths_;
    return pixelsToTwips(widths.value(number - 1));
}

void BandBar::setBandWidth(int number, int twips)
{
    if (number < 1 || number > widths_.size())
        return;
    widths_[number - 1] = qMax(twipsToPixels(twips), band(number)->minimumWidth());
    applyWidths();
}

void BandBar::applyWidths()
{
    const int count = int(widths_.size());
    const int room = splitter_->width() - (count - 1) * splitter_->handleWidth();
    if (count == 0 || !isVisible() || room <= 0)
        return;
    QList<int> sizes = widths_;
    int others = 0;
    for (int i = 0; i < count - 1; ++i) {
        sizes[i] = qMax(sizes[i], band(i + 1)->minimumWidth());
        others += sizes[i];
    }
    sizes[count - 1] = qMax(room - others, band(count)->minimumWidth());
    splitter_->setSizes(sizes);
    laidOut_ = true;
}

int BandBar::bandMinimumWidth(int number) const
{
    QWidget *content = band(number);
    return content ? pixelsToTwips(content->minimumWidth()) : 0;
}

void BandBar::setBandMinimumWidth(int number, int twips)
{
    if (number < 1 || number > designedMinimums_.size())
        return;
    designedMinimums_[number - 1] = twipsToPixels(twips);
    applyMinimum(number);
}

void BandBar::applyMinimum(int number)
{
    QWidget *content = band(number);
    // The content's own hint, not its minimum width, which this sets.
    const int needed = content->layout() ? content->layout()->minimumSize().width() : content->minimumSizeHint().width();
    content->setMinimumWidth(qMax(designedMinimums_.value(number - 1), needed));
}

bool BandBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        const int number = splitter_->indexOf(static_cast<QWidget *>(watched)) + 1;
        if (number > 0) {
            const int before = band(number)->minimumWidth();
            applyMinimum(number);
            if (band(number)->minimumWidth() != before)
                applyWidths();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BarsSetWidth(BandBar &bar, const QString &window, int mostRows)
{
    bool restored = false;
    const QString key = barKey(window);
    for (int number = 1; number <= bar.bandCount(); ++number) {
        const qint64 width = leadingNumber(reg::RegStringRead(key, bandValue(number), "0"));
        if (width > 0) {
            bar.setBandWidth(number, int(qMin<qint64>(width, 1'000'000)));
            restored = true;
        }
    }
    if (bar.rows() > mostRows) {
        for (int number = 1; number <= bar.bandCount(); ++number)
            bar.setBandWidth(number, bar.bandMinimumWidth(number));
        restored = true;
    }
    if (!restored && bar.bandCount() > 0)
        bar.setBandWidth(bar.bandCount(), 5000);
    QApplication::processEvents();
}

void BarsSaveWidth(const BandBar &bar, const QString &window)
{
    const QString key = barKey(window);
    for (int number = 1; number <= bar.bandCount(); ++number)
        reg::RegStringSave(key, bandValue(number), QString::number(bar.bandWidth(number)));
}

int screenWidth()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

qint64 leadingNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+'))
        ++end;
    while (end < trimmed.size() && end < 18 && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}

} // namespace shell
