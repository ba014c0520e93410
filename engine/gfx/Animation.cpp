/*
 * Builds frame lists from raw pointers or from cached names, leaving out entries that are null or
 * not found, and passes them to init for the final checks. An animation that passes init has at
 * least one frame and one loop, which Animate::update relies on when it computes an index.
 */
#include "engine/gfx/Animation.h"

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrameCache.h"

namespace engine {

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                    float delayPerUnit, unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> kept;
    for (SpriteFrame* frame : frames) {
        if (frame) {
            kept.emplace_back(frame);
        }
    }
    return createWithInit<Animation>(std::move(kept), delayPerUnit, loops);
}

RefPtr<Animation> Animation::createWithSpriteFrameNames(const std::vector<std::string>& names,
                                                        float delayPerUnit, unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const std::string& name : names) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames.emplace_back(frame);
        } else {
            log("Animation: no sheet frame '%s'", name.c_str());
        }
    }
    return createWithInit<Animation>(std::move(frames), delayPerUnit, loops);
}

bool Animation::init(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit, unsigned loops) {
    if (frames.empty()) {
        return false;
    }
    frames_ = std::move(frames);
    // A negative delay becomes 0, so the duration cannot be negative.
    delayPerUnit_ = delayPerUnit < 0.f ? 0.f : delayPerUnit;
    // Zero loops counts as one; otherwise the total duration in Animate::init would be 0.
    loops_ = loops == 0 ? 1 : loops;
    return true;
}

}  // namespace engine
