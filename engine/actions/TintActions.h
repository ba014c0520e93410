#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

/// Changes the target's colour to a value, channel by channel, ending exactly on it.
class TintTo : public ActionInterval {
  public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    RefPtr<Action> clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B start_, end_;
};

/// Adds signed amounts to the target's colour channels (the end is clamped to 0..255).
class TintBy : public ActionInterval {
  public:
    static RefPtr<TintBy> create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    RefPtr<Action> clone() const override { return create(duration_, deltaR_, deltaG_, deltaB_); }
    RefPtr<Action> reverse() const override {
        return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                      static_cast<int16_t>(-deltaB_));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    Color3B start_, end_;
};

}  // namespace engine
