#pragma once

namespace engine {

class Node;

/// Something that happened (a touch, a key, a sensor sample, a named game event), handed to listeners in
/// priority order. A handler may stop it from reaching the listeners after it. Valid only during the
/// dispatch.
class Event {
  public:
    enum class Type { Touch, Keyboard, Acceleration, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    /// No listener after the current one receives the event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called (null for fixed-priority listeners); borrowed.
    Node* getCurrentTarget() const { return currentTarget_; }

  private:
    friend class EventDispatcher;
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
