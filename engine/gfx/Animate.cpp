/*
 * Turns an interval's 0..1 progress into a frame index and hands the sprite a new frame only when
 * that index changes. init multiplies one loop's length by the loop count, so a single run of the
 * interval spans all loops. startWithTarget resets the index and keeps the sprite's present frame,
 * which stop puts back if the animation asks for it.
 */
#include "engine/gfx/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(Animation* animation) {
    return createWithInit<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        return false;
    }
    animation_ = RefPtr<Animation>(animation);
    return initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

RefPtr<Action> Animate::clone() const {
    return create(animation_.get());
}

RefPtr<Action> Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    RefPtr<Animation> reversed =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    // The restore flag is not an argument of the factory, so it has to be carried over separately.
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed.get());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
    Sprite* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? RefPtr<SpriteFrame>(sprite->getSpriteFrame()) : nullptr;
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame() && originalFrame_) {
        if (Sprite* sprite = dynamic_cast<Sprite*>(target_)) {
            sprite->setSpriteFrame(originalFrame_.get());
        }
    }
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    Sprite* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) {
        return;
    }
    const auto& frames = animation_->getFrames();
    int count = int(frames.size());
    float loops = float(animation_->getLoops());
    float position = std::clamp(t, 0.f, 1.f) * loops;
    // Within the current loop; the very end shows the last frame rather than wrapping to the first.
    float within = position >= loops ? 1.f : position - std::floor(position);
    // With 4 frames and 2 loops, t = 0.375 gives position 0.75 and index 3. The 1e-4 stops a
    // product that rounds to just below a whole number from showing the previous frame; the min
    // keeps within = 1 on the last one.
    int index = std::min(count - 1, int(within * float(count) + 1e-4f));
    if (index != currentFrame_) {
        currentFrame_ = index;
        sprite->setSpriteFrame(frames[size_t(index)].get());
    }
}

}  // namespace engine
