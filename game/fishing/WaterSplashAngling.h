#pragma once

#include "game/fishing/Vector.h"

/// The splashes of a fighting fish (the splash layer implements it).
class WaterSplashAngling {
  public:
    virtual ~WaterSplashAngling() = default;
    /// One splash at the screen point `point` (pixels, as BobberAngling::getLineAttachmentPoint2 gives)
    /// of relative size `size` (about 0.2 far away to 1.5 and more close by for a big fish).
    virtual void splash(const _vector2& point, float size) = 0;
};
