#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

/// A control that keys and a gamepad can reach: it names its screen, its tag and the kind of focus
/// indicator it shows, holds the action a press runs, and the node that shows it. It registers itself with
/// DPadControlManager once it has a screen and a tag and unregisters in its destructor. The visual node is
/// borrowed: it must outlive the element or be replaced first (the game's controls are their own visual
/// node). Main thread only.
class DPadControlElement {
  public:
    /// Receives the pressed object (null when the press came from the registry).
    using Callback = std::function<void(engine::Ref* sender)>;

    /// An element with no names and no node; not registered.
    DPadControlElement() = default;
    /// An element named at once; registered when `screen` and `tag` are both non-empty.
    DPadControlElement(std::string screen, std::string tag, std::string indicatorType, Callback callback,
                       engine::Node* visual);
    virtual ~DPadControlElement();
    DPadControlElement(const DPadControlElement&) = delete;
    DPadControlElement& operator=(const DPadControlElement&) = delete;

    /// Stores the action a press runs.
    virtual void setCallback(Callback callback);
    /// Names the element, takes the visual node's scale as its rest scale and registers the element (only
    /// when `screen` and `tag` are both non-empty; a registered element under other names moves).
    void setParams(const std::string& screen, const std::string& tag, const std::string& indicatorType);
    /// Shows the element with `node` (borrowed): the old node's actions stop and the new node's scale
    /// becomes the rest scale.
    void setVisualElement(engine::Node* node);
    engine::Node* getVisualElement() const { return visual_; }

    /// Runs the callback when there is one.
    void call();
    bool hasCallback() const { return hasCallback_; }

    /// Stops the visual node's actions and runs `action` on it.
    void setActionVE(engine::RefPtr<engine::Action> action);
    /// Runs `action` on the visual node, alongside what runs.
    void runActionVE(engine::RefPtr<engine::Action> action);
    /// The visual node's scale when it was attached.
    float getStopParameters() const { return restScale_; }

    /// Shows the focus indicator of the element's kind (see DPadControlManager for the kinds).
    virtual void makeSelected();
    /// Takes the focus indicator away again.
    virtual void makeNotSelected();

    const std::string& getScreen() const { return screen_; }
    const std::string& getTag() const { return tag_; }
    const std::string& getIndicatorType() const { return indicatorType_; }

  protected:
    /// For controls that are their own visual node and know their scale only after construction.
    void setRestScale(float scale) { restScale_ = scale; }

  private:
    engine::Node* visual_ = nullptr;
    float restScale_ = 1.0f;
    Callback callback_;
    bool hasCallback_ = false;
    bool registered_ = false;
    bool destroying_ = false;
    std::string screen_;
    std::string tag_;
    std::string indicatorType_;
};
