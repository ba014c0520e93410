#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// An action that lasts a duration. Subclasses implement update(t), 0 <= t <= 1 (eased values may go
/// outside); frame animations and custom tweens derive from it. The action ends on the frame its elapsed
/// time reaches the duration, with update(1) exactly; a zero duration ends on its first step.
class ActionInterval : public Action {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    /// Adds `dt` to the elapsed time and shows the action there.
    void step(float dt) override;
    /// Seconds since the start (accumulated frame time).
    double getElapsed() const { return elapsed_; }

  protected:
    ActionInterval() = default;
    /// Sets the duration (negative counts as 0).
    bool initWithDuration(float duration);

    double elapsed_ = 0.0;
    bool stepped_ = false;
};

}  // namespace engine
