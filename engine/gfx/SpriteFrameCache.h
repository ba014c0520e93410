#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/gfx/SpriteFrame.h"

namespace engine {

/// Sheet frames by name, read from ".plist" frame lists in the common texture-packer XML format (formats
/// 0 to 3: frame or textureRect, offset, rotated, sourceSize, aliases). A later sheet's frame of the same
/// name replaces the earlier one. Main thread only.
class SpriteFrameCache {
  public:
    /// The process-wide cache, created on first use.
    static SpriteFrameCache* getInstance();
    /// Drops every frame; for tests and shutdown.
    static void destroyInstance();

    /// Loads the frames of `plist` with the texture its metadata names (looked up beside the plist; a plist
    /// without one uses its own name with ".png"). False (logged) when the list or its texture cannot be
    /// read. Loading a list already loaded does nothing and returns true.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Loads the frames of `plist` with the texture file `textureFile`.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// Loads the frames of `plist` on `texture`.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Loads frames from an already read document; `name` is the key removeSpriteFramesFromFile takes.
    bool addSpriteFramesWithData(const std::string& xml, const std::string& name, Texture2D* texture);
    /// True when `plist` has been loaded and not removed.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// Adds one frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame called `name`, or null; borrowed (valid while cached or held by a sprite).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Removes the frames that `plist` added (frames a later list replaced stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    /// Removes every frame.
    void removeSpriteFrames();
    /// Number of frames cached.
    size_t getSpriteFrameCount() const { return frames_.size(); }

  private:
    bool parseFrames(const std::string& xml, const std::string& name, Texture2D* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Per loaded list: the names it added, to remove them again.
    std::unordered_map<std::string, std::vector<std::string>> framesByFile_;
};

}  // namespace engine
