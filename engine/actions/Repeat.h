#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action a number of times in a row (restarting it from the target's values each time); the
/// overshoot of one run goes into the next.
class Repeat : public ActionInterval {
  public:
    /// Null when `action` is null or never ends.
    static RefPtr<Repeat> create(RefPtr<Action> action, unsigned times);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double seconds) override;

  private:
    RefPtr<Action> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

/// Runs an interval action again and again until stopped. Each run starts exactly where the last one
/// ended in time (the overshoot is carried), so the rhythm does not drift over any number of frames. A
/// zero-length action runs once per frame.
class RepeatForever : public Action {
  public:
    /// Null when `action` is null.
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float t) override;
    /// The action being repeated; borrowed.
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
    double elapsed_ = 0.0;
    double cycleStart_ = 0.0;
};

}  // namespace engine
