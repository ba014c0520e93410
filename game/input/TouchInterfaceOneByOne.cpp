/*
 * Forwards the events of one touch listener to four replaceable handlers and moves that listener
 * on and off the event dispatcher. The listener's callbacks capture the adapter and look up the
 * stored handlers on each event, so replacing a handler needs no new listener. Attaching always
 * leaves the listener disabled, so a separate enabling call must follow it. The destructor
 * detaches the listener and then replaces the callbacks.
 */
#include "game/input/TouchInterfaceOneByOne.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Null means there is nothing to detach: the listener is not registered, or there is no Director
// to ask. Callers then skip the removal.
engine::EventDispatcher* dispatcherOf(engine::EventListener* listener) {
    if (listener == nullptr || !listener->isRegistered()) {
        return nullptr;
    }
    engine::Director* director = engine::Director::peekInstance();
    return director != nullptr ? &director->getEventDispatcher() : nullptr;
}

}  // namespace

TouchInterfaceOneByOne::TouchInterfaceOneByOne() : listener_(engine::EventListenerTouchOneByOne::create()) {
    listener_->setSwallowTouches(true);
    listener_->setEnabled(false);
    // The listener calls through the stored handlers, so they can be set before or after attaching.
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        // Calling an empty std::function would throw, so a missing handler answers false and the
        // touch stays unclaimed.
        return began_ ? began_(touch, event) : false;
    };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        if (moved_) {
            moved_(touch, event);
        }
    };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        if (ended_) {
            ended_(touch, event);
        }
    };
    listener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        if (cancelled_) {
            cancelled_(touch, event);
        }
    };
}

TouchInterfaceOneByOne::~TouchInterfaceOneByOne() {
    if (engine::EventDispatcher* dispatcher = dispatcherOf(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
    // The dispatcher may still hold the listener until it compacts; it must not call into this adapter.
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
    listener_->onTouchMoved = nullptr;
    listener_->onTouchEnded = nullptr;
    listener_->onTouchCancelled = nullptr;
    listener_->setEnabled(false);
}

void TouchInterfaceOneByOne::setTouchBegan(TouchBegan handler) {
    began_ = std::move(handler);
}
void TouchInterfaceOneByOne::setTouchMoved(TouchHandler handler) {
    moved_ = std::move(handler);
}
void TouchInterfaceOneByOne::setTouchEnded(TouchHandler handler) {
    ended_ = std::move(handler);
}
void TouchInterfaceOneByOne::setTouchCancelled(TouchHandler handler) {
    cancelled_ = std::move(handler);
}

void TouchInterfaceOneByOne::addTouchToEventDispatcher(engine::Node* node) {
    // A null node returns before the detach below, so an existing attachment stays as it was.
    if (node == nullptr) {
        return;
    }
    if (engine::EventDispatcher* dispatcher = dispatcherOf(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
    // An adapter that was enabled on its former node also starts disabled on the new one.
    listener_->setEnabled(false);
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, node);
}

// The node argument plays no part, and the enabled flag keeps its value.
void TouchInterfaceOneByOne::removeTouchFromEventDispatcher(engine::Node* /*node*/) {
    if (engine::EventDispatcher* dispatcher = dispatcherOf(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
}

void TouchInterfaceOneByOne::setTouchListenerEnabled(bool enabled) {
    listener_->setEnabled(enabled);
}

bool TouchInterfaceOneByOne::isTouchListenerEnabled() const {
    return listener_->isEnabled();
}
