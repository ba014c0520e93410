#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

/// An action that happens at once: on its first step (or when a sequence reaches it).
class ActionInstant : public Action {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

  protected:
    ActionInstant() = default;

  private:
    bool done_ = false;
};

/// Calls a function. The function runs on the main thread inside the frame's action step; it may remove
/// nodes (even the target) and start or stop actions.
class CallFunc : public ActionInstant {
  public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return clone(); }
    void update(float t) override;

  private:
    std::function<void()> function_;
};

/// Calls a function with the target node.
class CallFuncN : public ActionInstant {
  public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> function);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return clone(); }
    void update(float t) override;

  private:
    std::function<void(Node*)> function_;
};

/// Makes the target visible.
class Show : public ActionInstant {
  public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override;
    void update(float t) override;
};

/// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override;
    void update(float t) override;
};

/// Puts the target at a position.
class Place : public ActionInstant {
  public:
    static RefPtr<Place> create(Vec2 position);
    RefPtr<Action> clone() const override { return create(position_); }
    void update(float t) override;

  private:
    Vec2 position_;
};

/// Removes the target from its parent (with clean-up by default, which also stops its actions).
class RemoveSelf : public ActionInstant {
  public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    RefPtr<Action> clone() const override { return create(cleanup_); }
    void update(float t) override;

  private:
    bool cleanup_ = true;
};

}  // namespace engine
