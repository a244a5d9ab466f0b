// Strukton's own window.
#include "WindowCatalogue.h"

#include "app/frmStrukton.h"

namespace walk {
namespace {

const WindowCatalogue::Add struktonWindows({
    {"Strukton", "Strukton", [](Context &context) { return keep<frmStrukton>(context); }},
});

} // namespace
} // namespace walk
