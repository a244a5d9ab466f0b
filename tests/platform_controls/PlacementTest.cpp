// Where a window's frame ends up within the screen's work area: moved in as little as it takes.
#include "platform/controls/Placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, AFrameIsMovedIntoTheWorkAreaAsLittleAsItTakes)
{
    const QRect area(0, 30, 1366, 738); // a panel above
    const struct {
        const char *name;
        QRect frame;
        QPoint placed;
    } cases[] = {
        {"inside", {100, 100, 700, 500}, {100, 100}},
        {"past the right edge", {649, 40, 788, 700}, {578, 40}},
        {"past the bottom edge", {127, 115, 1093, 700}, {127, 68}},
        {"over the panel", {10, 0, 300, 200}, {10, 30}},
        {"left of the screen", {-50, 100, 300, 200}, {0, 100}},
        {"wider than the area", {200, 100, 1500, 300}, {0, 100}},
        {"taller than the area", {200, 100, 300, 800}, {200, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect within = controls::frameWithin(c.frame, area);
        EXPECT_EQ(within.topLeft(), c.placed);
        EXPECT_EQ(within.size(), c.frame.size());
    }
}

} // namespace
