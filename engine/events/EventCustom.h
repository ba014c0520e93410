#pragma once

#include <string>

#include "engine/events/Event.h"

namespace engine {

/// A named event the game sends to itself, with optional borrowed data valid during the dispatch.
class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

  private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
