// The frames of the program's windows under a window manager on a 1366 x 768 screen: a window built
// with a fixed frame asks for one size (its least and greatest alike), so the window manager offers
// neither resizing nor maximising it; a window built without a maximise button asks for none.
#include "DesktopSession.h"
#include "WalkFixture.h"

#include "platform/controls/TextFit.h"

#include <QPushButton>

#include <set>
#include <string>
#include <vector>

namespace walk {
namespace {

// The windows a user meets with a fixed frame; each must be built as one.
const std::set<std::string> &mustBeFixed()
{
    static const std::set<std::string> ids{
        "rapPrint",
        "rapIdent",
        "rapExport",
        "rapExppar",
        "rapParMargin",
        "rapParStyl",
        "MonthClosing",
        "dlgBazaWlas",
        "dlgBazaRejestr",
        "dlgBazaFirma",
        "dlgParPakiet",
        "PriceWizard",
        "VatWizard",
        "SalesRegisterWizard",
        "PurchaseRegisterWizard",
        "Import",
        "SalesPayment",
        "PurchaseSettlement",
        "dokFAPOZ",
        "ErrorDialog",
        "AboutBox",
        "InputBox",
        "FindDialog",
        "FilterChoice",
        "FilterEditor",
        "SalesRegisterParameters",
        "PurchaseRegisterParameters",
        "PrinterSetup",
    };
    return ids;
}

void expectFixed(const QWidget &shown)
{
    const desktop::SizeHints hints = desktop::sizeHints(&shown);
    EXPECT_TRUE(hints.minimum.isValid() && hints.minimum == hints.maximum)
        << "asks for sizes from " << hints.minimum.width() << "x" << hints.minimum.height() << " to "
        << hints.maximum.width() << "x" << hints.maximum.height();
    const QStringList actions = desktop::allowedActions(&shown);
    for (const char *action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(actions.contains(QLatin1String(action))) << "the window manager offers " << action;
    EXPECT_TRUE(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")));
}

// The buttons of the window whose caption does not show whole, with what each lacks.
std::vector<std::string> buttonsCut(const QWidget &shown)
{
    std::vector<std::string> cut;
    for (const QPushButton *button : shown.findChildren<QPushButton *>()) {
        if (!button->isVisible() || button->window() != &shown)
            continue;
        const QSize missing = controls::textShortfall(button);
        if (!missing.isNull())
            cut.push_back("\"" + button->text().toStdString() + "\" lacks " + std::to_string(missing.width()) + " x " +
                          std::to_string(missing.height()) + " pixels");
    }
    return cut;
}

// The one size a fixed frame takes under the window manager still shows every button's caption
// whole, once the layout has taken the size the window manager gave.
void expectButtonsWhole(const QWidget &shown)
{
    desktop::waitUntil([&] { return buttonsCut(shown).empty(); });
    for (const std::string &button : buttonsCut(shown))
        ADD_FAILURE() << button;
}

class Frames : public WalkFixture, public ::testing::WithParamInterface<const Entry *> {};

TEST_P(Frames, AFixedFrameIsFixedAndAWindowWithoutAMaximiseButtonAsksForNone)
{
    const Entry &entry = *GetParam();
    QWidget *shown = entry.open(*this);
    ASSERT_NE(shown, nullptr);
    shown->show();
    settle();
    const bool fixed = shown->isWindow() && shown->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
    if (mustBeFixed().count(entry.id)) {
        ASSERT_TRUE(fixed) << "not built with a fixed frame";
    }
    if (!shown->isWindow())
        return;
    ASSERT_TRUE(desktop::waitUntil([&] { return !desktop::allowedActions(shown).isEmpty(); }))
        << "the window manager never managed the window";
    if (fixed) {
        expectFixed(*shown);
        expectButtonsWhole(*shown);
    }
    // Openbox offers to maximise every window it may resize, whatever the window asks: only a fixed
    // frame keeps it from doing so.
    if (!shown->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) {
        EXPECT_FALSE(desktop::asksForMaximise(shown));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Frames, ::testing::ValuesIn(WalkFixture::catalogue()),
                         [](const ::testing::TestParamInfo<const Entry *> &param) { return param.param->id; });

} // namespace
} // namespace walk
