#pragma once

#include "engine/ui/MenuItemSprite.h"
#include "game/input/DPadControlElement.h"

/// An image button that keys and a gamepad can reach: a menu item of two pictures that is its own visual
/// node. Name it with setParams(screen, tag, indicator) to register it. Main thread only.
class DPadControlMenuItem : public engine::MenuItemSprite, public DPadControlElement {
  public:
    /// A button of `normal` and `selected` (the normal one again when null); null without a normal picture.
    static engine::RefPtr<DPadControlMenuItem> create(engine::Node* normal, engine::Node* selected);
    /// The same with its action, so a button is one line.
    static engine::RefPtr<DPadControlMenuItem> create(engine::Node* normal, engine::Node* selected,
                                                      DPadControlElement::Callback callback);
    /// Sets the action of both a touch and a key press.
    void setCallback(DPadControlElement::Callback callback) override;
    /// The rest scale follows the scale the screen gives the button.
    void setScale(float scale) override;
    using engine::MenuItemSprite::setScale;

  protected:
    DPadControlMenuItem() = default;
    friend struct engine::Creator;
    using engine::MenuItemSprite::init;
};
