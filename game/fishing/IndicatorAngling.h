#pragma once

/// What the fight shows on the reel controls' gauges (the reel controls implement it).
class IndicatorAngling {
  public:
    virtual ~IndicatorAngling() = default;
    /// The tension needle: 2 * (tension - 0.5), so -1 is a slack line, 1 a line at full tension and more
    /// is past it.
    virtual void setTensionIndicator(float value) = 0;
    /// The distance marker: how far the float still is from the landing distance, 1 (far) down to 0.
    virtual void setDistanceIndicator(float value) = 0;
};
