#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves the target in a straight line to a position (in its parent's space), ending exactly there.
class MoveTo : public ActionInterval {
  public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    RefPtr<Action> clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 start_, end_;
};

/// Moves the target by an offset. Moves of the same node made meanwhile by other actions or by the game
/// add up with it; left alone it ends exactly at start + offset.
class MoveBy : public ActionInterval {
  public:
    static RefPtr<MoveBy> create(float duration, Vec2 offset);
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    RefPtr<Action> reverse() const override { return create(duration_, -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 delta_, start_, previous_;
};

}  // namespace engine
