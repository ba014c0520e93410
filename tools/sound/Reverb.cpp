/*
 * Builds a stereo reverb from a mono send. The constructor turns the settings into gains and sizes
 * the delay lines, and process() runs every sample through the pre-delay, the combs in parallel
 * and then the all-passes in series, adding the result to what the outputs already hold. Buffers
 * and positions carry over between calls, so one object should serve one continuous signal.
 */
#include "tools/sound/Reverb.h"

#include <cmath>

namespace soundsynth {

namespace {

// Mutually prime delay lengths (samples at 44.1 kHz) so the echoes never line up into a buzz.
const int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllpassTuning[] = {556, 441, 341, 225};
const int kStereoSpread = 23;

}  // namespace

Reverb::Reverb(const ReverbSettings& settings, int rate) : settings_(settings), rate_(rate) {
    // A room of 0.5 gives 0.84. The gain has to stay below 1 or the combs would never die away.
    feedback_ = static_cast<float>(0.7 + 0.28 * settings.room);
    damp_ = static_cast<float>(0.4 * settings.damp);
    double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int t : kCombTuning) {
            Comb c;
            // Scaling keeps the echo times the same at other rates: at 22050 Hz the 1116-sample
            // line becomes 558.
            c.buffer.assign(static_cast<size_t>((t + side * kStereoSpread) * scale), 0.0f);
            combs_[side].push_back(std::move(c));
        }
        for (int t : kAllpassTuning) {
            Allpass a;
            a.buffer.assign(static_cast<size_t>((t + side * kStereoSpread) * scale), 0.0f);
            allpasses_[side].push_back(std::move(a));
        }
    }
    // The extra slot keeps the modulo in process() from dividing by zero when there is no
    // pre-delay.
    predelay_.assign(static_cast<size_t>(settings.predelay * rate) + 1, 0.0f);
}

void Reverb::process(const std::vector<float>& in, std::vector<float>& left, std::vector<float>& right) {
    const float inputGain = 0.015f;
    // Width 1 keeps the sides apart (1 and 0); width 0 gives both outputs the same half-and-half
    // mix.
    float wet1 = static_cast<float>(0.5 * (1.0 + settings_.width));
    float wet2 = static_cast<float>(0.5 * (1.0 - settings_.width));
    for (size_t n = 0; n < in.size(); ++n) {
        float x = predelay_[predelayPos_];
        predelay_[predelayPos_] = in[n] * inputGain;
        predelayPos_ = (predelayPos_ + 1) % predelay_.size();
        float out[2] = {0.0f, 0.0f};
        for (int side = 0; side < 2; ++side) {
            for (Comb& c : combs_[side]) {
                float y = c.buffer[c.pos];
                // A one-pole low-pass inside the loop, so high notes fade faster with each trip.
                c.store = y * (1.0f - damp_) + c.store * damp_;
                c.buffer[c.pos] = x + c.store * feedback_;
                c.pos = (c.pos + 1) % c.buffer.size();
                out[side] += y;
            }
            for (Allpass& a : allpasses_[side]) {
                float b = a.buffer[a.pos];
                a.buffer[a.pos] = out[side] + b * 0.5f;
                a.pos = (a.pos + 1) % a.buffer.size();
                out[side] = b - out[side];
            }
        }
        left[n] += out[0] * wet1 + out[1] * wet2;
        right[n] += out[1] * wet1 + out[0] * wet2;
    }
}

double Reverb::tailSeconds() const {
    // Each pass round the longest comb loses (1 - feedback); -60 dB after ln(1000)/ln(1/fb) passes.
    double passes = std::log(1000.0) / -std::log(static_cast<double>(feedback_) * (1.0 - damp_ * 0.5));
    return settings_.predelay + passes * kCombTuning[7] / 44100.0;
}

}  // namespace soundsynth
