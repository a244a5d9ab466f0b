#pragma once
// Sizes of the windows were designed in twips; on this system a pixel stands for 15 of them.
#include <cmath>

namespace shell {

inline constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace shell
