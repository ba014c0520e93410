/*
 * Delivers touches, key presses, accelerometer samples and named events to registered listeners in
 * priority order. Each kind goes through orderedListeners, which builds a sorted snapshot from
 * listeners_ and the current draw order, and canReceive checks every entry again right before its
 * handler runs. Touches add a step: dispatchTouch keeps one Touch per finger id, and a listener
 * that accepts the began phase claims that touch and gets its later phases. Handlers may add,
 * remove or dispatch while a dispatch runs, so removal then just empties a slot, and compact
 * closes the gaps once dispatching_ is back to zero.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventAcceleration.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {

// Numbers the nodes that have listeners in drawing order (children below 0, the node, the other children).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next,
                       const std::function<bool(const Node*)>& hasListeners) {
    // The split relies on the children being sorted by local z-order. If a node and its children
    // at -1 and 0 all have listeners, the child at -1 gets number 0, the node 1 and the child at 0
    // number 2. As next is shared by reference, numbering goes on across subtrees and scenes, and
    // nodes without listeners use up no number.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i].get(), order, next, hasListeners);
    }
    if (hasListeners(node)) {
        order[node] = next++;
    }
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i].get(), order, next, hasListeners);
    }
}

void removeClaim(const Touch* touch, std::vector<RefPtr<Touch>>& claimed) {
    claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                 [&](const RefPtr<Touch>& t) { return t.get() == touch; }),
                  claimed.end());
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Callers fill in the node, priority and paused state first. The rising sequence number settles
// ties in the sort, which std::sort alone would leave in no particular order, so equal listeners
// run in order of registration.
void EventDispatcher::addListener(RefPtr<EventListener> listener) {
    listener->registered_ = true;
    listener->sequence_ = ++sequence_;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: the listener is registered already");
        return;
    }
    // The node is kept as a plain pointer that adds no reference, so the listener has to be
    // removed before the node is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added to a paused node starts paused, since a pause call made earlier could not
    // have reached it.
    listener->paused_ = node->isPaused();
    ++node->sceneGraphListeners_;
    addListener(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int fixedPriority) {
    if (!listener) {
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: the listener is registered already");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    addListener(std::move(listener));
}

// The result is borrowed: the dispatcher's list holds the reference, so the pointer is good until
// the listener is removed. Fixed priority 1 makes it run after the scene-graph listeners.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> handler) {
    RefPtr<EventListenerCustom> listener = EventListenerCustom::create(eventName, std::move(handler));
    EventListenerCustom* raw = listener.get();
    addEventListenerWithFixedPriority(std::move(listener), 1);
    return raw;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) {
        return;
    }
    for (RefPtr<EventListener>& slot : listeners_) {
        if (slot.get() != listener) {
            continue;
        }
        RefPtr<EventListener> keep = std::move(slot);
        slot = nullptr;
        needsCompaction_ = true;
        keep->registered_ = false;
        if (keep->node_) {
            --keep->node_->sceneGraphListeners_;
            keep->node_ = nullptr;
        }
        // Claims go too; otherwise a listener registered again while the finger is still down
        // would go on receiving a touch it accepted in its earlier registration.
        if (keep->type_ == EventListener::Type::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(keep.get())->claimed_.clear();
        }
        break;
    }
    if (dispatching_ == 0) {
        compact();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    // Matches are collected first because removeEventListener may compact listeners_, which would
    // invalidate an iterator walking it. The copies also hold references, so no entry dies before
    // its turn.
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener && listener->node_ == node) {
            matching.push_back(listener);
        }
    }
    for (const RefPtr<EventListener>& listener : matching) {
        removeEventListener(listener.get());
    }
    if (recursive) {
        for (const RefPtr<Node>& child : node->getChildren()) {
            removeEventListenersForTarget(child.get(), true);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener && listener->type_ == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener.get())->getEventName() == eventName) {
            matching.push_back(listener);
        }
    }
    for (const RefPtr<EventListener>& listener : matching) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener && listener->type_ == type) {
            matching.push_back(listener);
        }
    }
    for (const RefPtr<EventListener>& listener : matching) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener) {
            all.push_back(listener);
        }
    }
    for (const RefPtr<EventListener>& listener : all) {
        removeEventListener(listener.get());
    }
}

// Sets a flag that canReceive reads and leaves claims alone: a touch listener paused in
// mid-gesture misses the moves, and hears of that touch again if it is resumed before the finger
// lifts.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener && listener->node_ == node) {
            listener->paused_ = true;
        }
    }
    if (recursive && node) {
        for (const RefPtr<Node>& child : node->getChildren()) {
            pauseEventListenersForTarget(child.get(), true);
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener && listener->node_ == node) {
            listener->paused_ = false;
        }
    }
    if (recursive && node) {
        for (const RefPtr<Node>& child : node->getChildren()) {
            resumeEventListenersForTarget(child.get(), true);
        }
    }
}

size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l != nullptr; }));
}

// Asked again before each handler, since an earlier handler for the same event may have removed,
// disabled or paused this listener or taken its node out of the running scene.
bool EventDispatcher::canReceive(const EventListener& listener) const {
    return listener.registered_ && listener.enabled_ && !listener.paused_ &&
           (!listener.node_ || listener.node_->isRunning());
}

// Filters by type and name, numbers the nodes, drops those not drawn and sorts the rest. The order
// is worked out afresh for each event, so a changed z-order or a moved node counts from the next
// one with no cache to invalidate. A name may be passed only with the Custom type, because the
// filter casts to EventListenerCustom unchecked.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type,
                                                                     const std::string* name) {
    std::vector<RefPtr<EventListener>> result;
    bool anyNode = false;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (!listener || listener->type_ != type) {
            continue;
        }
        if (name && static_cast<EventListenerCustom*>(listener.get())->getEventName() != *name) {
            continue;
        }
        anyNode = anyNode || listener->node_ != nullptr;
        result.push_back(listener);
    }
    std::unordered_map<const Node*, size_t> drawOrder;
    if (anyNode) {
        size_t next = 0;
        auto hasListeners = [](const Node* node) { return node->sceneGraphListeners_ > 0; };
        if (Director* director = Director::peekInstance()) {
            if (Scene* running = director->getRunningScene()) {
                // In a transition the numbers run on from the outgoing scene to the incoming one
                // and then to the transition's own tree. A node reached twice keeps its later
                // number.
                if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
                    for (Scene* scene : {transition->getOutScene(), transition->getInScene()}) {
                        if (scene) {
                            numberInDrawOrder(scene, drawOrder, next, hasListeners);
                        }
                    }
                }
                numberInDrawOrder(running, drawOrder, next, hasListeners);
            }
        }
        // Listeners of nodes outside the drawn tree get nothing.
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [&](const RefPtr<EventListener>& l) {
                                        return l->node_ && drawOrder.find(l->node_) == drawOrder.end();
                                    }),
                     result.end());
    }
    // Group 0 holds negative fixed priorities, 1 the scene graph, 2 fixed priorities from zero up.
    // Listeners at fixed -5, on a node and at fixed 1 are thus called in that order.
    auto group = [](const EventListener& l) { return l.node_ ? 1 : (l.fixedPriority_ < 0 ? 0 : 2); };
    std::sort(result.begin(), result.end(),
              [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                  int ga = group(*a), gb = group(*b);
                  if (ga != gb) {
                      return ga < gb;
                  }
                  if (ga == 1) {
                      // Both lookups find an entry, as nodes without a number were erased above.
                      // The larger number goes first, so what is drawn on top gets the event
                      // before what it covers.
                      size_t oa = drawOrder[a->node_], ob = drawOrder[b->node_];
                      if (oa != ob) {
                          return oa > ob;
                      }
                  } else if (a->fixedPriority_ != b->fixedPriority_) {
                      return a->fixedPriority_ < b->fixedPriority_;
                  }
                  return a->sequence_ < b->sequence_;
              });
    return result;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int id, Vec2 location) {
    RefPtr<Touch> touch;
    auto it = touches_.find(id);
    if (code == EventTouch::EventCode::BEGAN) {
        if (it != touches_.end()) {
            // The platform never ended the earlier touch of this finger: end it for its listeners first.
            dispatchTouch(EventTouch::EventCode::CANCELLED, id, it->second->getLocation());
        }
        touch = RefPtr<Touch>(new Touch(id, location));
        touches_[id] = touch;
    } else {
        // A phase for an unknown finger is ignored, such as an ended that arrives after
        // cancelAllTouches has forgotten the touch.
        if (it == touches_.end()) {
            return;
        }
        touch = it->second;
        touch->moveTo(location);
    }
    const bool last = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // The touch is tracked even while input is off or blocked. One that began then has no claims,
    // so its moves reach no listener after input comes back.
    if (enabled_ && !inputBlocked_) {
        EventTouch event(code, {touch.get()});
        dispatchTouchEvent(event);
    }
    // dispatchTouchEvent drops the claims only of listeners it gets to. One that was paused, sat
    // behind a swallowing listener or was shut out by blocked input still holds its claim, and
    // this pass removes it.
    if (last) {
        touches_.erase(id);
        for (const RefPtr<EventListener>& listener : listeners_) {
            if (listener && listener->type_ == EventListener::Type::TouchOneByOne) {
                auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
                removeClaim(touch.get(), touchListener.claimed_);
            }
        }
    }
}

void EventDispatcher::cancelAllTouches() {
    // dispatchTouch erases from touches_, so ids and positions are copied before the first cancel.
    std::vector<std::pair<int, Vec2>> down;
    for (const auto& [id, touch] : touches_) {
        down.emplace_back(id, touch->getLocation());
    }
    for (const auto& [id, location] : down) {
        dispatchTouch(EventTouch::EventCode::CANCELLED, id, location);
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    ++dispatching_;
    std::vector<RefPtr<EventListener>> listeners =
        orderedListeners(EventListener::Type::TouchOneByOne, nullptr);
    const EventTouch::EventCode code = event.getEventCode();
    for (Touch* touch : event.getTouches()) {
        RefPtr<Touch> keepTouch(touch);
        for (const RefPtr<EventListener>& entry : listeners) {
            auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
            if (!canReceive(listener)) {
                continue;
            }
            event.currentTarget_ = listener.node_;
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                if (!listener.onTouchBegan) {
                    continue;
                }
                claimed = listener.onTouchBegan(touch, &event);
                // The handler may have removed its own listener, and a claim added now would
                // outlast the clearing done on removal.
                if (claimed && listener.registered_) {
                    listener.claimed_.push_back(keepTouch);
                }
            } else {
                if (!listener.hasClaimed(touch)) {
                    continue;
                }
                claimed = true;
                const bool last = code != EventTouch::EventCode::MOVED;
                // The claim goes before the handler runs, so a cancelAllTouches called from inside
                // it does not reach this listener again for the same touch.
                if (last) {
                    removeClaim(touch, listener.claimed_);
                }
                const auto& handler = code == EventTouch::EventCode::MOVED   ? listener.onTouchMoved
                                      : code == EventTouch::EventCode::ENDED ? listener.onTouchEnded
                                                                             : listener.onTouchCancelled;
                if (handler) {
                    handler(touch, &event);
                }
            }
            // Stopping the event works with or without a claim, while swallowing needs one. With
            // swallowing off, several listeners can claim and follow the same finger.
            if (event.isStopped() || (claimed && listener.swallowTouches_)) {
                break;
            }
        }
    }
    event.currentTarget_ = nullptr;
    --dispatching_;
    if (dispatching_ == 0 && needsCompaction_) {
        compact();
    }
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    EventAcceleration event(acceleration);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_) {
        return;
    }
    // Blocked input holds back touches, keys and sensor samples but lets custom events through,
    // whereas a cleared enabled_ has already stopped everything above.
    if (event->getType() != Event::Type::Custom && inputBlocked_) {
        return;
    }
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(static_cast<EventTouch&>(*event));
        return;
    }
    ++dispatching_;
    // The list is fixed before the first handler runs: a listener added by a handler waits for the
    // next event, and one removed stays alive here and is skipped by canReceive.
    std::vector<RefPtr<EventListener>> listeners;
    switch (event->getType()) {
        case Event::Type::Keyboard:
            listeners = orderedListeners(EventListener::Type::Keyboard, nullptr);
            break;
        case Event::Type::Acceleration:
            listeners = orderedListeners(EventListener::Type::Acceleration, nullptr);
            break;
        case Event::Type::Custom:
            listeners = orderedListeners(EventListener::Type::Custom,
                                         &static_cast<EventCustom*>(event)->getEventName());
            break;
        case Event::Type::Touch:
            break;
    }
    for (const RefPtr<EventListener>& listener : listeners) {
        if (!canReceive(*listener)) {
            continue;
        }
        event->currentTarget_ = listener->node_;
        switch (event->getType()) {
            case Event::Type::Keyboard: {
                auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
                auto* key = static_cast<EventKeyboard*>(event);
                const auto& handler = key->isPressed() ? keyboard.onKeyPressed : keyboard.onKeyReleased;
                if (handler) {
                    handler(key->getKeyCode(), event);
                }
                break;
            }
            case Event::Type::Acceleration: {
                auto& sensor = static_cast<EventListenerAcceleration&>(*listener);
                // Each listener gets its own copy through a non-const pointer, so what one changes
                // in the sample is not seen by the next.
                Acceleration sample = static_cast<EventAcceleration*>(event)->getAcceleration();
                if (sensor.onAccelerationEvent) {
                    sensor.onAccelerationEvent(&sample, event);
                }
                break;
            }
            case Event::Type::Custom: {
                auto& custom = static_cast<EventListenerCustom&>(*listener);
                if (custom.onCustomEvent) {
                    custom.onCustomEvent(static_cast<EventCustom*>(event));
                }
                break;
            }
            case Event::Type::Touch:
                break;
        }
        if (event->isStopped()) {
            break;
        }
    }
    event->currentTarget_ = nullptr;
    --dispatching_;
    if (dispatching_ == 0 && needsCompaction_) {
        compact();
    }
}

// Shifts the remaining listeners down in their old order; callers wait until dispatching_ is zero.
void EventDispatcher::compact() {
    needsCompaction_ = false;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

}  // namespace engine
