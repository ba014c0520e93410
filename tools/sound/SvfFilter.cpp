/*
 * Derives the filter's coefficients from cut-off and Q, leaving its running state alone so the
 * cut-off can move mid-signal.
 */
#include "tools/sound/SvfFilter.h"

#include <algorithm>
#include <cmath>

namespace soundsynth {

void SvfFilter::setup(Mode mode, double cutoffHz, double q, double rate) {
    mode_ = mode;
    // Near half the sample rate the tangent below would blow up.
    double fc = std::clamp(cutoffHz, 10.0, 0.47 * rate);
    double g = std::tan(M_PI * fc / rate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace soundsynth
