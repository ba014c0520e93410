#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/gfx/SpriteFrame.h"

namespace engine {

/// A frame animation: sheet frames shown one after another, each for `delayPerUnit` seconds, `loops` times.
class Animation : public Ref {
  public:
    /// An animation of `frames` (null entries are dropped). Null when no frame is left.
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                    float delayPerUnit, unsigned loops = 1);
    /// An animation of cached sheet frames by name; names missing from the cache are logged and skipped.
    static RefPtr<Animation> createWithSpriteFrameNames(const std::vector<std::string>& names,
                                                        float delayPerUnit, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    /// Seconds one loop lasts.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }
    /// When true the sprite shows its frame from before the animation once the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

  protected:
    Animation() = default;
    friend struct Creator;
    bool init(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit, unsigned loops);

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
