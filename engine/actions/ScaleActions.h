#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Scales the target to the given x and y scales, ending exactly on them.
class ScaleTo : public ActionInterval {
  public:
    static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f;
};

/// Multiplies the target's scales by the given factors (start × factor at the end).
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    RefPtr<Action> clone() const override { return create(duration_, factorX_, factorY_); }
    /// Divides by the factors (a factor of 0 has no reverse).
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    float factorX_ = 1.f, factorY_ = 1.f;
};

}  // namespace engine
