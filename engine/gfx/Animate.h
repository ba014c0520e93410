#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/gfx/Animation.h"

namespace engine {

/// Plays an Animation on a Sprite: frame k of n shows from k/n of each loop on, and the last frame stays at
/// the end (or the original frame comes back when the animation asks for it). Targets that are not sprites
/// are left alone.
class Animate : public ActionInterval {
  public:
    /// Null without an animation.
    static RefPtr<Animate> create(Animation* animation);
    RefPtr<Action> clone() const override;
    /// The same frames in the opposite order.
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    /// The animation played; borrowed.
    Animation* getAnimation() const { return animation_.get(); }
    /// Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

  protected:
    Animate() = default;
    friend struct Creator;
    bool init(Animation* animation);

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int currentFrame_ = -1;
};

}  // namespace engine
