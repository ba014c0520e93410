#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// A button inside a Menu. Its touch area is its content box (set a larger content size for a larger
/// area). The menu selects it while a finger is on it and activates it when the finger lifts on it;
/// activation calls the callback with the item as the sender. A disabled item ignores touches and shows
/// its disabled look.
class MenuItem : public Node {
  public:
    /// Receives the item that was activated; borrowed for the call.
    using Callback = std::function<void(Ref* sender)>;

    /// An invisible item of zero size with `callback`.
    static RefPtr<MenuItem> create(Callback callback = {});
    virtual bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    /// Enabled items take touches; a change updates the look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Called when a finger comes onto / leaves the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    /// Runs the callback (when enabled).
    virtual void activate();
    /// The touch area in the parent's space.
    Rect rect() const;

  protected:
    MenuItem() = default;
    friend struct Creator;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
