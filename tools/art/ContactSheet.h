#pragma once

#include <string>

namespace art {

/// Tiles every frame of every sheet of one resolution group, plus the group's single pictures, into one PNG
/// with each picture's name and sheet written under it, on a chequered ground that shows transparency.
class ContactSheet {
  public:
    /// Writes the contact sheet of `<resources>/<group>` to `out`; `font` labels the cells (no labels when it
    /// cannot be read). False with a message when the resources cannot be read.
    static bool build(const std::string& resources, const std::string& group, const std::string& font,
                      const std::string& out, const std::string& filter = "");
};

}  // namespace art
