#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

/// Steps every running action once per frame (the director runs it before the per-frame updates). Actions
/// are kept per target node, in the order they were started; an action started while the manager is
/// stepping starts moving on the next frame. A finished action is stopped and dropped in the frame it
/// finishes. Removing actions or nodes from inside an action's callback is safe.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (which it then moves). `paused` is the target's state when it has no
    /// actions yet (otherwise the target keeps its state).
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    /// Removes every action of every target.
    void removeAllActions();
    /// Removes the first action with `tag` on `target` (every one when `all`).
    void removeActionByTag(int tag, Node* target, bool all = false);
    /// The first action with `tag` on `target`, or null; borrowed.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Actions on every target.
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// Steps every action of every unpaused target by `dt` seconds.
    void update(float dt);

  private:
    struct Element;
    Element* find(const Node* target) const;
    void removeElement(Element* element);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    uint64_t frame_ = 0;
    bool locked_ = false;
    bool needsCompaction_ = false;
    bool compacting_ = false;
};

}  // namespace engine
