/*
 * Holds the one named moment a lesson can wait for at a time: setWaitingTag() arms it, and a
 * matching trigger() disarms it and tells the listener.
 */
#include "game/tutorial/EventManual.h"

#include <memory>

namespace {

std::unique_ptr<EventManual>& instance() {
    static std::unique_ptr<EventManual> event;
    return event;
}

}  // namespace

EventManual* EventManual::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<EventManual>();
        instance()->setEnabled(false);
    }
    return instance().get();
}

void EventManual::destroyInstance() {
    instance().reset();
}

void EventManual::setWaitingTag(const std::string& tag) {
    tag_ = tag;
    setEnabled(true);
}

void EventManual::trigger(const std::string& tag) {
    EventManual* event = getInstance();
    if (tag != event->tag_ || !event->isEnabled() || event->listener_ == nullptr) {
        return;
    }
    // Disabled before the call, so a listener that sets the next tag inside onTriggered keeps it
    // armed. A repeated report of the same tag is ignored until then.
    event->setEnabled(false);
    event->listener_->onTriggered(event);
}

bool EventManual::isWaiting(const std::string& tag) {
    const EventManual* event = getInstance();
    return event->isEnabled() && tag == event->tag_;
}
