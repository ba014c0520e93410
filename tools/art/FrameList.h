#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

/// One picture of a sprite sheet, in the texture-packer conventions the engine reads: `x, y, w, h` is the
/// trimmed picture inside the texture; `sourceW, sourceH` its untrimmed size; `colourX, colourY` where the
/// trimmed part sits inside the untrimmed picture (from its top-left corner); `offsetX, offsetY` the
/// trimmed part's centre minus the untrimmed centre, y pointing up.
struct Frame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    int offsetX = 0, offsetY = 0;
    int colourX = 0, colourY = 0;
    int sourceW = 0, sourceH = 0;
    bool rotated = false;
};

/// The frame list of one sprite sheet (".plist", XML property list, format 2) and its texture's name and
/// size.
class FrameList {
  public:
    std::string textureFileName;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<Frame> frames;

    /// The XML text of the list, frames in name order so the output is the same on every run.
    std::string toPlist() const;
    /// Parses a frame list in format 2 or 3 (also format 0/1 keys x, y, width, height, offsetX, offsetY,
    /// originalWidth, originalHeight). Returns false and fills `error` when the text is not a frame list.
    static bool parse(const std::string& text, FrameList& out, std::string& error);
    /// Reads and parses a ".plist" file.
    static bool load(const std::string& path, FrameList& out, std::string& error);
    /// The frame of that name, or null; valid while the list is unchanged.
    const Frame* find(const std::string& name) const;
};

}  // namespace art
