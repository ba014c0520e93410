#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/FrameSource.h"
#include "tools/art/Image.h"

namespace art {

/// Renders the pictures of one sprite sheet in every resolution group, packs them and writes
/// "<root>/<GROUP>/<sheet>.plist" and "<root>/<GROUP>/<sheet>.webp".
class SheetBuilder {
  public:
    /// `sheet` is the path without extension inside a group folder, e.g. "fish/fish_list".
    SheetBuilder(std::string sheet, std::vector<FrameSource> frames);

    /// WebP quality: 100 (default) lossless, below 100 lossy with a lossless alpha plane.
    void setQuality(int quality) { quality_ = quality; }
    /// Builds all groups under `root`. Returns false with messages on stderr when a picture fails to render,
    /// two pictures share a name or a texture would exceed 4096 x 4096.
    bool build(const std::string& root) const;

    /// Runs `task(i)` for i in [0, count) on all cores; returns when all are done.
    static void forEach(size_t count, const std::function<void(size_t)>& task);
    /// Writes `text` to `path` through a temporary file, creating folders; false when it fails.
    static bool writeFile(const std::string& path, const std::string& text);
    /// Writes `text` only when the file's content differs, so that rules depending on it do not rerun.
    static bool writeIfChanged(const std::string& path, const std::string& text);

    /// The largest texture side any phone the game supports can load.
    static constexpr int kMaxTextureSide = 4096;

  private:
    std::string sheet_;
    std::vector<FrameSource> frames_;
    int quality_ = 100;
};

}  // namespace art
