#pragma once

#include <limits>

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time (or at once). The action manager starts it on its target
/// (startWithTarget), steps it every frame with the frame's dt until isDone(), then stops it.
///
/// Timing is exact: an action of duration d reaches its end on the frame its accumulated time reaches d
/// (at least d - 1e-6·d, absorbing float error) and then sits exactly on its end value. Composites
/// (Sequence, Spawn, Repeat, RepeatForever) hand the time left over at the end of one part to the next.
/// An action runs on one target at a time; use clone() to run the same recipe on another node.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh, unstarted copy.
    virtual RefPtr<Action> clone() const = 0;
    /// The action played backwards, or null when it has none (e.g. the "to" actions).
    virtual RefPtr<Action> reverse() const { return nullptr; }

    /// Binds the action to `target` and records its starting values.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action; it does nothing more until started again.
    virtual void stop();
    /// True once the action has reached its end.
    virtual bool isDone() const = 0;
    /// Advances by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    /// Shows the action at `t`, 0 (start) to 1 (end); easings may pass values outside.
    virtual void update(float t) = 0;
    /// Shows the action `seconds` after its start (composites drive their parts with exact times).
    virtual void advanceTo(double seconds);

    /// Length in seconds (0 for instant actions, infinity for RepeatForever).
    float getDuration() const { return duration_; }
    /// The node being changed, or null when not running; borrowed.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    /// True when `elapsed` counts as having reached `time` (the 1e-6 relative tolerance).
    static bool reached(double elapsed, double time) { return elapsed >= time - 1e-6 * time; }

  protected:
    Action() = default;

    Node* target_ = nullptr;
    float duration_ = 0.f;

  private:
    int tag_ = INVALID_TAG;
};

/// Duration of actions that never end.
inline constexpr float DURATION_FOREVER = std::numeric_limits<float>::infinity();

}  // namespace engine
