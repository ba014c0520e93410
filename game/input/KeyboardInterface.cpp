/*
 * Connects one engine keyboard listener to two replaceable handlers. The constructor wires the
 * listener to this object, attaching registers it with a node's dispatcher, and the destructor
 * detaches it and cuts the wiring.
 */
#include "game/input/KeyboardInterface.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Returns null for an unregistered listener or when no Director exists, so callers, the destructor
// included, simply skip detaching.
engine::EventDispatcher* dispatcherOf(engine::EventListener* listener) {
    if (listener == nullptr || !listener->isRegistered()) {
        return nullptr;
    }
    engine::Director* director = engine::Director::peekInstance();
    return director != nullptr ? &director->getEventDispatcher() : nullptr;
}

}  // namespace

KeyboardInterface::KeyboardInterface() : listener_(engine::EventListenerKeyboard::create()) {
    // Looks up the stored handler on each key, so handlers can be set or replaced after attaching.
    // Capturing this ties the listener to the adapter's address.
    listener_->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (pressed_) {
            pressed_(code, event);
        }
    };
    listener_->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (released_) {
            released_(code, event);
        }
    };
}

KeyboardInterface::~KeyboardInterface() {
    if (engine::EventDispatcher* dispatcher = dispatcherOf(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
    // The dispatcher may still hold the listener until it compacts; it must not call into this adapter.
    listener_->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    listener_->onKeyReleased = nullptr;
    listener_->setEnabled(false);
}

void KeyboardInterface::setKeyPressed(KeyHandler handler) {
    pressed_ = std::move(handler);
}
void KeyboardInterface::setKeyReleased(KeyHandler handler) {
    released_ = std::move(handler);
}

void KeyboardInterface::addKeyboardToEventDispatcher(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    // One listener serves one node at a time, so an earlier registration goes first.
    if (engine::EventDispatcher* dispatcher = dispatcherOf(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
    // Overrides an earlier setKeyboardListenerEnabled(false).
    listener_->setEnabled(true);
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, node);
}

// The node is ignored: the listener is detached from whichever node it was attached to.
void KeyboardInterface::removeKeyboardFromEventDispatcher(engine::Node* /*node*/) {
    if (engine::EventDispatcher* dispatcher = dispatcherOf(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
}

// Changes only the listener's flag; its registration and the handlers stay.
void KeyboardInterface::setKeyboardListenerEnabled(bool enabled) {
    listener_->setEnabled(enabled);
}

bool KeyboardInterface::isKeyboardListenerEnabled() const {
    return listener_->isEnabled();
}
