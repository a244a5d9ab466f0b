/*
 * Draws the icons of the suite's programs and shows the about box. One ordered list of codes
 * drives the icons: a code's position gives its number, and the number gives its colour. The
 * dialog first lays out its labels with the variable ones empty, then fills them in separate
 * guarded steps, so one failing source does not keep the box from opening. AboutShow() creates the
 * dialog and runs it modally; a click on the link label comes back to labLinkClick(), which opens
 * the web page.
 */
#include "shell/frmAbout.h"

#include "platform/controls/Accessibility.h"
#include "platform/os/Desktop.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/Twips.h"
#include "shell/mdiMenu.h"
#include "platform/controls/Named.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace shell {

namespace {

// The suite's programs in the order of their icons.
const QStringList &suiteCodes()
{
    // The order matters: adding, removing or moving a code renumbers those after it, and a changed
    // count shifts the icon colours too.
    static const QStringList codes = {"JY", "XQ", "VJ", "YX", "QJ", "VX", "JQ", "XV", "YJ",
                                      "QV", "QX", "VY", "JV", "XJ", "YQ", "JX", "VQ"};
    return codes;
}

// A label that runs an action when clicked.
class LinkLabel : public QLabel {
public:
    // The action must not be empty, because a click calls it without a test.
    LinkLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), onClick_(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The button has to be released over the label, so dragging off it before letting go
        // cancels the click, as on a push button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

// The etched line: a grey line with a white one under it.
QFrame *etchedLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName("linSeparator");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

int suiteIconIndex(const QString &code)
{
    // indexOf() counts from 0 and gives -1 for an unknown code, so adding one yields the
    // documented 0. "QV" is at offset 9 and gets 10.
    return int(suiteCodes().indexOf(code)) + 1;
}

// Paints the icon instead of loading one: a rounded square in the program's colour with its code
// in white.
QPixmap suiteIcon(const QString &code, int size)
{
    QPixmap icon(size, size);
    // A new QPixmap has undefined content; the fill also leaves the corners outside the rounded
    // square transparent.
    icon.fill(Qt::transparent);
    // An unknown code has index 0 and is raised to 1, so it borrows the first program's colour but
    // still shows its own letters.
    const int index = std::max(suiteIconIndex(code), 1);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Spreads the hues evenly round the colour circle of 360 degrees. With 17 codes, index 10
    // gives 9*360/17=190 and the last gives 16*360/17=338, so the hue stays below 360.
    painter.setBrush(QColor::fromHsv((index - 1) * 360 / int(suiteCodes().size()), 160, 170));
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    QFont font = painter.font();
    font.setBold(true);
    // Two fifths of the icon's size: 32 gives 12 pixels. The floor of 6 takes effect for small
    // icons, where 12 would give only 4.
    font.setPixelSize(std::max(size * 2 / 5, 6));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(icon.rect(), Qt::AlignCenter, code);
    return icon;
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmAbout");
    setWindowTitle("O programie");

    picIcon_ = controls::namedLabel("picIcon", QString(), this);
    controls::describe(picIcon_, "Ikona programu");
    picIcon_->setFixedSize(32, 32);

    labTitle_ = controls::namedLabel("labTitle", QString(), this);
    QFont titleFont = labTitle_->font();
    titleFont.setPointSizeF(8.25);
    titleFont.setBold(true);
    labTitle_->setFont(titleFont);

    auto *suite = controls::namedLabel("labPakiet", "program pakietu Kalvor", this);
    lblVersion_ = controls::namedLabel("lblVersion", QString(), this);

    // The label is a child of the dialog, so the captured this is valid whenever the label can be
    // clicked.
    labLink_ = new LinkLabel(
        "Strona internetowa programu", [this] { labLinkClick(); }, this);
    labLink_->setObjectName("labLink");
    QFont linkFont("Arial");
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    labLink_->setFont(linkFont);
    QPalette linkPalette = labLink_->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    labLink_->setPalette(linkPalette);
    labLink_->setCursor(Qt::PointingHandCursor);

    lblDisclaimer_ =
        controls::namedLabel("lblDisclaimer",
                             "Ten program jest chroniony prawem autorskim. Kopiowanie i rozpowszechnianie go bez "
                             "zgody właściciela praw jest zabronione.",
                             this);
    lblDisclaimer_->setWordWrap(true);

    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(labTitle_);
    texts->addWidget(suite);
    texts->addWidget(lblVersion_);
    texts->addSpacing(8);
    texts->addWidget(labLink_);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(picIcon_, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer_, 1);
    bottom->addWidget(cmdOK_, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(etchedLine(this));
    layout->addLayout(bottom);

    // Each step on its own: the box shows what it can.
    const std::function<void()> steps[] = {
        [this] { labTitle_->setText("Kalvor " + programTitle()); },
        [this] { labLink_->setToolTip(StronaProgramu()); },
        [this] { picIcon_->setPixmap(suiteIcon(ProgramCode, 32)); },
        [this] { lblVersion_->setText("Wersja: " + programVersion()); },
    };
    // A step that throws leaves its own label as it was and the next ones still run; without a
    // version, for example, the title and the icon still appear.
    for (const std::function<void()> &step : steps)
        skipFailure(step);
    controls::setFixedSizeTwips(this, 5895, 3870);
}

// The address is fetched again at each click and opened only if webAddress() returns a value;
// otherwise the click does nothing. The wait pointer goes away at the end of the block, also on an
// exception.
void frmAbout::labLinkClick()
{
    shell::skipFailure([&] {
        ui::HourglassGuard busy;
        if (const std::optional<QUrl> page = os::webAddress(StronaProgramu()))
            os::desktop().openAddress(*page);
    });
}

void AboutShow()
{
    std::unique_ptr<frmAbout> about;
    {
        // The inner block limits the wait pointer to building the dialog; it has to end before
        // exec(), or the pointer would stay busy while the user reads the box.
        ui::HourglassGuard busy;
        about = std::make_unique<frmAbout>(mdiMenu::instance());
    }
    // exec() returns once the box is closed, and the unique_ptr then deletes it, which also takes
    // it off its parent's list of children.
    about->exec();
}

} // namespace shell
