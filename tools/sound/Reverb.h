#pragma once

#include <vector>

#include "tools/sound/Recipe.h"

namespace soundsynth {

// A stereo room: eight damped feedback combs into four all-passes per side, the right side tuned a
// little apart from the left for width.
class Reverb {
  public:
    // A room for this sample rate.
    Reverb(const ReverbSettings& settings, int rate);

    // Adds the room's answer to the mono send `in` into `left` and `right` (all the same length).
    void process(const std::vector<float>& in, std::vector<float>& left, std::vector<float>& right);
    // Seconds until the tail has fallen by 60 dB.
    double tailSeconds() const;

  private:
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t pos = 0;
    };

    ReverbSettings settings_;
    int rate_;
    float feedback_;
    float damp_;
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    std::vector<float> predelay_;
    size_t predelayPos_ = 0;
};

}  // namespace soundsynth
