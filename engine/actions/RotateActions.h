#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns the target to an angle in degrees (clockwise), the short way round (at most 180°). The final
/// rotation is exactly the given angle.
class RotateTo : public ActionInterval {
  public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RefPtr<Action> clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0.f, start_ = 0.f, delta_ = 0.f;
};

/// Turns the target by an angle in degrees (clockwise for positive), ending at start + angle.
class RotateBy : public ActionInterval {
  public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    RefPtr<Action> reverse() const override { return create(duration_, -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_ = 0.f, start_ = 0.f;
};

}  // namespace engine
