/*
 * Owns the running actions, grouped in one element per target node, and steps them once per
 * update. elements_ holds the groups in stepping order and byTarget_ finds a group by node.
 * Because a stepped action can call back into the manager, removal only empties slots and marks
 * groups while locked_ is set; compact later erases them. Work that may run callbacks therefore
 * takes actions out of the shared lists first and stops them afterwards.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

// One target's actions. The target pointer does not own the node. An empty slot is a removed
// action, and a removed element is already out of byTarget_ but stays in elements_ until compact.
struct ActionManager::Element {
    struct Slot {
        RefPtr<Action> action;
        uint64_t addedFrame = 0;
    };
    Node* target = nullptr;
    std::vector<Slot> slots;
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& element : elements_) {
        for (auto& slot : element->slots) {
            if (slot.action) {
                slot.action->stop();
            }
        }
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        element->paused = paused;
        byTarget_[target] = element;
    }
    // The action is listed before it starts, and this extra reference keeps it alive even if
    // starting it leads to its removal.
    RefPtr<Action> keep = action;
    // Stamped with the frame being stepped, an action added from a callback waits for the next frame.
    element->slots.push_back({std::move(action), frame_});
    keep->startWithTarget(target);
}

// The element leaves the index and gives up its slots before any stop() runs, so a nested call
// finds no trace of it, and an action added for the same node meanwhile gets a fresh element.
void ActionManager::removeElement(Element* element) {
    byTarget_.erase(element->target);
    element->removed = true;
    std::vector<Element::Slot> slots;
    slots.swap(element->slots);
    needsCompaction_ = true;
    for (auto& slot : slots) {
        if (slot.action) {
            slot.action->stop();
        }
    }
    if (locked_) {
        // Keep the vector's length so an update walking it by index stays in bounds.
        element->slots.resize(slots.size());
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        removeElement(element);
    }
    if (!locked_ && needsCompaction_) {
        compact();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& element : elements_) {
        // An action that has a target is looked for only under that target; one without is looked
        // for everywhere.
        if (element->removed || (action->getTarget() && element->target != action->getTarget())) {
            continue;
        }
        for (auto& slot : element->slots) {
            if (slot.action.get() == action) {
                RefPtr<Action> keep = std::move(slot.action);
                slot.action = nullptr;
                needsCompaction_ = true;
                keep->stop();
                if (!locked_) {
                    compact();
                }
                // Must leave at once, since compact may have erased entries from the vectors these
                // loops walk.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target, bool all) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    // Matches are collected first and stopped after the walk, so that a stop() which changes the
    // slots cannot disturb the loop.
    std::vector<RefPtr<Action>> stopped;
    for (auto& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            stopped.push_back(std::move(slot.action));
            slot.action = nullptr;
            needsCompaction_ = true;
            if (!all) {
                break;
            }
        }
    }
    for (auto& action : stopped) {
        action->stop();
    }
    if (!locked_ && needsCompaction_) {
        compact();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target)) {
        for (const auto& slot : element->slots) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                             [](const auto& s) { return s.action != nullptr; }));
}

// Goes through byTarget_, so elements that await compact are not counted.
size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, element] : byTarget_) {
        count += getNumberOfRunningActionsInTarget(target);
    }
    return count;
}

// Has no effect on a node without actions, and the state is lost when its last action goes; hence
// the `paused` argument of addAction.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // Counting up first separates old actions from new ones. An action added after frame 7 is
    // stamped 7 and steps in frame 8; one added by a callback during frame 8 is stamped 8 and
    // waits for frame 9.
    ++frame_;
    locked_ = true;
    // Targets added during the walk land beyond this count, and the lock keeps elements_ from
    // shrinking below it.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* element = elements_[i].get();
        if (element->removed || element->paused) {
            continue;
        }
        // A call-back may remove the node: it must live until its actions have been stepped.
        RefPtr<Node> keepTarget(element->target);
        // Size and slot are looked up afresh on each turn, because a callback may append an action
        // and reallocate the vector.
        for (size_t j = 0; j < element->slots.size(); ++j) {
            // This copy keeps the action alive if its own callback removes it.
            RefPtr<Action> action = element->slots[j].action;
            if (!action || element->slots[j].addedFrame == frame_) {
                continue;
            }
            action->step(dt);
            if (element->removed) {
                break;
            }
            // If the callback removed this action, its slot is empty by now and the action was
            // already stopped, so it must not be stopped twice.
            if (element->slots[j].action == action && action->isDone()) {
                element->slots[j].action = nullptr;
                needsCompaction_ = true;
                action->stop();
            }
            // A callback that pauses its own target also holds back the target's later actions in
            // this same frame.
            if (element->paused || element->removed) {
                break;
            }
        }
    }
    locked_ = false;
    if (needsCompaction_) {
        compact();
    }
}

void ActionManager::compact() {
    // Dropping an action may release the last reference to a node, whose destructor removes its actions:
    // such nested calls only mark more garbage, collected by the next round of this loop.
    if (compacting_) {
        needsCompaction_ = true;
        return;
    }
    compacting_ = true;
    while (needsCompaction_) {
        // Cleared before the work, so that a request made during this round sets it again and
        // causes another.
        needsCompaction_ = false;
        std::vector<std::unique_ptr<Element>> dead;
        for (auto& element : elements_) {
            auto& slots = element->slots;
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return !s.action; }),
                        slots.end());
            if (!element->removed && slots.empty()) {
                byTarget_.erase(element->target);
                element->removed = true;
            }
        }
        // The stable order matters: surviving targets keep being stepped in the order they were
        // added.
        auto live = std::stable_partition(elements_.begin(), elements_.end(),
                                          [](const auto& e) { return !e->removed; });
        std::move(live, elements_.end(), std::back_inserter(dead));
        elements_.erase(live, elements_.end());
        // Freed only after elements_ is whole again, so a nested call sees a consistent list.
        dead.clear();
    }
    compacting_ = false;
}

void ActionManager::removeAllActions() {
    // Elements must stay allocated while this walks them, even if nested removals want to free them.
    const bool wasLocked = locked_;
    locked_ = true;
    // Gathered up front because stopping an action may add elements and reallocate elements_.
    std::vector<Element*> all;
    for (auto& element : elements_) {
        if (!element->removed) {
            all.push_back(element.get());
        }
    }
    for (Element* element : all) {
        if (!element->removed) {
            removeElement(element);
        }
    }
    // Restored, not cleared: when called from a callback, the update in progress still needs the
    // lock and compacts at its end.
    locked_ = wasLocked;
    if (!locked_) {
        compact();
    }
}

}  // namespace engine
