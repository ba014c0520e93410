#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "game/input/DPadControlElement.h"

namespace engine {
class MenuItem;
}  // namespace engine

/// Makes a control a screen has already built reachable by keys and a gamepad without changing how it is
/// built: an invisible child of the control that registers it under a screen and tag and leaves the
/// registry with it. A press through the registry (Enter on the focus, or trigger) activates a button as
/// a touch would, disabled buttons excepted. Main thread only.
class DPadControlNode : public engine::Node, public DPadControlElement {
  public:
    /// Registers `button` as (screen, tag) with the indicator kind `indicator`; the element is the button's
    /// child (borrowed; it goes with the button). Null for a null button.
    static DPadControlNode* attach(engine::MenuItem* button, const std::string& screen,
                                   const std::string& tag, const std::string& indicator);
    /// Registers `visual` (a picture the screen handles touches on itself) with the action `callback`.
    static DPadControlNode* attach(engine::Node* visual, const std::string& screen, const std::string& tag,
                                   const std::string& indicator, DPadControlElement::Callback callback);

  protected:
    DPadControlNode() = default;
    friend struct engine::Creator;
};
