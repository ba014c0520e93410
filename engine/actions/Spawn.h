#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs actions together from the same moment; its duration is the longest one's. Each part ends on its
/// own time and sits on its end value from then on.
class Spawn : public ActionInterval {
  public:
    /// Null when the list is empty or holds a null or never-ending action.
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    template <class... Ts>
    static RefPtr<Spawn> create(const RefPtr<Ts>&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...});
    }

    RefPtr<Action> clone() const override;
    /// Every part reversed; null when one of them has no reverse.
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double seconds) override;

  private:
    bool init(std::vector<RefPtr<Action>> actions);

    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
