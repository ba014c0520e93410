#pragma once

#include <functional>
#include <set>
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
    /// Pictures packed into the texture as usual but left out of the frame list, because another sheet the
    /// game loads with this one's screens holds them (copied from this one): the texture, and so every
    /// other picture of a lossy sheet, stays exactly as it was.
    void setUnlisted(std::set<std::string> names) { unlisted_ = std::move(names); }
    /// A build folder where every sheet's complete frame list (unlisted pictures included) is written as
    /// "<folder>/<GROUP>/<sheet>.plist" and where copied pictures are looked up; without it the game's
    /// own frame lists are used.
    void setLayoutFolder(std::string folder) { layoutFolder_ = std::move(folder); }
    /// Builds all groups under `root`. Pictures with `copyFrom` are read from the sheets already built
    /// under `root`. Returns false with messages on stderr when a picture fails to render or to be copied,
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
    std::set<std::string> unlisted_;
    std::string layoutFolder_;
};

}  // namespace art
