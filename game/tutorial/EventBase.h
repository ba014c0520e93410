#pragma once

class EventBase;

/// What a tutorial event tells the lesson that waits for it.
class BaseEventListener {
  public:
    virtual ~BaseEventListener() = default;
    /// The event happened (the hole or continue was pressed, or the awaited moment came).
    virtual void onTriggered(EventBase* event) = 0;
    /// The player asked to skip (the skip button or Back).
    virtual void escape() = 0;
};

/// A moment a lesson step waits for. The listener is borrowed and must outlive the event or be replaced.
class EventBase {
  public:
    virtual ~EventBase() = default;
    virtual void setListener(BaseEventListener* listener) { listener_ = listener; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    BaseEventListener* getListener() const { return listener_; }

  protected:
    BaseEventListener* listener_ = nullptr;
    bool enabled_ = true;
};
