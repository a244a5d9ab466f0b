#pragma once
// The twips of the designed windows, as the shell uses them (platform/controls/Twips.h).
#include "platform/controls/Twips.h"

namespace shell {

using controls::pixelsToTwips;
using controls::TwipsPerPixel;
using controls::twipsToPixels;

} // namespace shell
