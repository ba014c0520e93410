#pragma once

#include <vector>

#include "tools/sound/Recipe.h"

namespace soundsynth {

// A feedback delay whose repeats grow darker, straight or bouncing between left and right.
class Echo {
  public:
    // An echo for this sample rate.
    Echo(const EchoSettings& settings, int rate);

    // Adds the repeats of the mono send `in` into `left` and `right` (all the same length).
    void process(const std::vector<float>& in, std::vector<float>& left, std::vector<float>& right);
    // Seconds until the repeats have fallen by 60 dB.
    double tailSeconds() const;

  private:
    EchoSettings settings_;
    std::vector<float> lines_[2];
    size_t pos_ = 0;
    float lowpass_[2] = {0.0f, 0.0f};
};

}  // namespace soundsynth
