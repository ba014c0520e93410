#pragma once

#include <string>

#include "engine/gfx/Sprite.h"
#include "game/input/DPadControlElement.h"

/// A picture that keys and a gamepad can reach (the tackle box, the options sliders' marks): a sprite that
/// is its own visual node; its action runs only through the registry or the screen's own touch handling.
class DPadControlSprite : public engine::Sprite, public DPadControlElement {
  public:
    /// The sheet frame `name`, else the file of that name (logged as not packed). Never null.
    static engine::RefPtr<DPadControlSprite> create(const std::string& name);
    /// Also the rest scale the indicator returns to.
    void setScale(float scale) override;
    using engine::Sprite::setScale;

  protected:
    DPadControlSprite() = default;
    friend struct engine::Creator;
};
