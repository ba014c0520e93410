#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs actions one after the other; its duration is their sum. The time by which one part overshoots its
/// end goes into the next part, so a frame may finish several parts: instant parts (call-backs) whose time
/// has come run in order within that frame. If a part stops the sequence (say a call-back removes the
/// node), the rest does not run. Under an easing that swings back in time, finished parts stay finished.
class Sequence : public ActionInterval {
  public:
    /// Null when the list is empty or holds a null or never-ending action.
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    template <class... Ts>
    static RefPtr<Sequence> create(const RefPtr<Ts>&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...});
    }

    RefPtr<Action> clone() const override;
    /// The parts reversed in reverse order; null when one of them has no reverse.
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double seconds) override;

  private:
    bool init(std::vector<RefPtr<Action>> actions);

    std::vector<RefPtr<Action>> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
