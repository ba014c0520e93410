#pragma once

#include <vector>

namespace soundsynth {

// A value that changes over a note's life: breakpoints (time in seconds, value), held flat before the
// first and after the last. Frequencies and cut-offs glide in octaves, levels in straight lines.
class Curve {
  public:
    // A curve that is `value` at every time.
    explicit Curve(double value = 0.0);
    // A curve through the breakpoints (t0, v0, t1, v1, ...), times ascending; `logarithmic` glides by
    // ratios (every value must then be above zero).
    Curve(std::vector<double> timeValuePairs, bool logarithmic);

    // The value at `time` seconds after the note starts.
    double at(double time) const;
    // The time of the last breakpoint (0 for a constant).
    double endTime() const;
    // True when the curve never changes.
    bool isConstant() const { return times_.size() <= 1; }

  private:
    std::vector<double> times_;
    std::vector<double> values_;
    bool logarithmic_ = false;
};

}  // namespace soundsynth
