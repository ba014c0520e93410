#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Waits for a duration and changes nothing (the pause inside a sequence).
class DelayTime : public ActionInterval {
  public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override { return create(duration_); }
    RefPtr<Action> reverse() const override { return create(duration_); }
    void update(float t) override {}
};

}  // namespace engine
