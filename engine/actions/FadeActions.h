#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Changes the target's opacity to a value (0..255), rounding on the way and ending exactly on it.
class FadeTo : public ActionInterval {
  public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    RefPtr<Action> clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t start_ = 255, end_ = 255;
};

/// Fades the target to fully opaque from its current opacity.
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override { return create(duration_); }
    /// A FadeOut of the same duration.
    RefPtr<Action> reverse() const override;
};

/// Fades the target to fully transparent from its current opacity.
class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override { return create(duration_); }
    /// A FadeIn of the same duration.
    RefPtr<Action> reverse() const override;
};

}  // namespace engine
