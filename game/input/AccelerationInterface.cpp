/*
 * Owns at most one accelerometer listener and moves it in and out of the engine's event
 * dispatcher. A listener has to be created before it can be attached to a node, and removal drops
 * it, so attaching again needs a new one.
 */
#include "game/input/AccelerationInterface.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Peeks at the director instead of asking for one, since an adapter may be destroyed after the
// director has gone.
void detach(engine::EventListener* listener) {
    if (listener == nullptr || !listener->isRegistered()) {
        return;
    }
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getEventDispatcher().removeEventListener(listener);
    }
}

}  // namespace

AccelerationInterface::~AccelerationInterface() {
    if (listener_) {
        detach(listener_.get());
        listener_->setEnabled(false);
    }
}

void AccelerationInterface::createAccelerationListener(AccelerationHandler handler) {
    if (listener_) {
        detach(listener_.get());
    }
    listener_ = engine::EventListenerAcceleration::create(std::move(handler));
}

void AccelerationInterface::addAccelerationToEventDispatcher(engine::Node* node) {
    if (!listener_ || node == nullptr) {
        return;
    }
    // Leaves the earlier node first, so attaching twice moves the listener instead of registering
    // it a second time.
    detach(listener_.get());
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, node);
}

void AccelerationInterface::removeAccelerationFromEventDispatcher(engine::Node* /*node*/) {
    if (!listener_) {
        return;
    }
    detach(listener_.get());
    listener_->setEnabled(false);
    listener_ = nullptr;
}

void AccelerationInterface::setAccelerationListenerEnabled(bool enabled) {
    if (listener_) {
        listener_->setEnabled(enabled);
    }
}

bool AccelerationInterface::isAccelerationListenerEnabled() const {
    return listener_ && listener_->isEnabled();
}
