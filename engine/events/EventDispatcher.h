#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventCustom;
class EventListenerCustom;
class Node;
struct Acceleration;

/// Hands touches, keys, accelerometer samples and named events to listeners in priority order:
///   1. fixed-priority listeners with a priority below 0, lowest first;
///   2. scene-graph listeners, the node drawn on top first (the reverse of the drawing order of the running
///      scene; listeners of the same node in the order they were added);
///   3. fixed-priority listeners with a priority of 0 or more, lowest first.
/// Equal fixed priorities go in the order they were added. A listener gets nothing while it is disabled,
/// while its node is paused or not running, or while the dispatcher is disabled or blocked.
/// Adding and removing listeners (or nodes) from inside a handler is safe: a listener added during a
/// dispatch receives the next event; a removed one receives nothing more. Main-thread only.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` bound to `node` (which must outlive the registration; a node's destructor
    /// removes its listeners). A listener registered already is refused with a logged message.
    void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    /// Registers `listener` with a fixed priority (see the order above).
    void addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int fixedPriority);
    /// Registers a named-event listener with fixed priority 1; returns it (borrowed; held by the
    /// dispatcher until removed).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> handler);

    void removeEventListener(EventListener* listener);
    /// Removes the listeners bound to `node` (and to its subtree when `recursive`).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    /// Pausing stops delivery to the node's listeners until resumed (nodes do it on exit and enter).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    /// The whole dispatcher on or off (on by default); the game switches it.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Input (touch, key, accelerometer) blocked while a scene transition plays, independently of
    /// setEnabled. Named events still go through.
    void setInputBlocked(bool blocked) { inputBlocked_ = blocked; }
    bool isInputBlocked() const { return inputBlocked_; }

    /// A touch phase of finger `id` at `location` (scene points). Touches that began while delivery was
    /// off, or that no listener claimed, are simply followed to their end.
    void dispatchTouch(EventTouch::EventCode code, int id, Vec2 location);
    /// Cancels every touch that is down (e.g. when the window loses focus).
    void cancelAllTouches();
    void dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed);
    void dispatchAcceleration(const Acceleration& acceleration);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    /// Dispatches an event built by the caller (keyboard, acceleration, custom, or touch with touches).
    void dispatchEvent(Event* event);

    /// Registered listeners (for diagnostics and tests).
    size_t getListenerCount() const;

  private:
    void addListener(RefPtr<EventListener> listener);
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type, const std::string* name);
    bool canReceive(const EventListener& listener) const;
    void dispatchTouchEvent(EventTouch& event);
    void compact();

    std::vector<RefPtr<EventListener>> listeners_;
    std::unordered_map<int, RefPtr<Touch>> touches_;
    uint64_t sequence_ = 0;
    int dispatching_ = 0;
    bool needsCompaction_ = false;
    bool enabled_ = true;
    bool inputBlocked_ = false;
};

}  // namespace engine
