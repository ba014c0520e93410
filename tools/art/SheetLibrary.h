#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/art/FrameList.h"
#include "tools/art/Image.h"

namespace art {

/// All sheets and single pictures of one resolution group, read back from the built resources, for previews
/// and checks.
class SheetLibrary {
  public:
    struct Entry {
        std::string sheet;  // the sheet's path inside the group without extension, or "" for single files
        std::string name;   // the frame name, or the file's path inside the group
    };

    /// Reads every ".plist" under `<resources>/<group>` and its texture. False with `error` when a sheet or
    /// its texture cannot be read.
    bool load(const std::string& resources, const std::string& group, std::string& error);
    /// Every frame of every sheet, sheets and frames in name order.
    std::vector<Entry> frames() const;
    /// The untrimmed picture of a frame; empty when there is none of that name in that sheet.
    Image frame(const std::string& sheet, const std::string& name) const;
    /// The first sheet holding a frame of that name, or "".
    std::string sheetOf(const std::string& name) const;
    /// The frame lists, by sheet.
    const std::map<std::string, FrameList>& lists() const { return lists_; }

  private:
    std::map<std::string, FrameList> lists_;
    std::map<std::string, Image> textures_;
};

}  // namespace art
