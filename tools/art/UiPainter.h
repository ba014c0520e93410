#pragma once

#include <string>

#include "tools/art/FrameSource.h"
#include "tools/art/TsvTable.h"

namespace art {

/// Paints the interface pictures listed in assets/art/params/ui.tsv: each row names a picture, its sheet,
/// a kind (dialog frame pieces, buttons, tabs, slots, panels, gauges, icons, hint animations ...), its size
/// in "BIG" pixels, two colours and an icon. One painter keeps every screen in the same style: rounded
/// shapes, soft top-lit gradients, a darker rim and a pale highlight.
class UiPainter {
  public:
    /// The picture of `row`; false with `error` set when the kind is unknown.
    static bool paint(const TsvTable& table, size_t row, FrameSource& out, std::string& error);
};

}  // namespace art
