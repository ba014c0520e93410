/*
 * Runs a mono send through two circular delay lines, feeding filtered output back in. The lines,
 * position and filter state persist between process calls, so consecutive blocks continue the same
 * echo.
 */
#include "tools/sound/Echo.h"

#include <algorithm>
#include <cmath>

namespace soundsynth {

Echo::Echo(const EchoSettings& settings, int rate) : settings_(settings) {
    // At least one sample, since process takes the position modulo this length.
    size_t length = std::max<size_t>(1, static_cast<size_t>(settings.time * rate));
    lines_[0].assign(length, 0.0f);
    lines_[1].assign(length, 0.0f);
}

void Echo::process(const std::vector<float>& in, std::vector<float>& left, std::vector<float>& right) {
    float fb = static_cast<float>(settings_.feedback);
    // Scaling to 0.85 keeps the filter taking in new signal even at damp 1.
    float damp = static_cast<float>(settings_.damp * 0.85);
    size_t length = lines_[0].size();
    for (size_t n = 0; n < in.size(); ++n) {
        // Read before the slot is overwritten below.
        float a = lines_[0][pos_];
        float b = lines_[1][pos_];
        lowpass_[0] = a * (1.0f - damp) + lowpass_[0] * damp;
        lowpass_[1] = b * (1.0f - damp) + lowpass_[1] * damp;
        if (settings_.pingPong) {
            // The send enters on the left; each repeat crosses to the other side.
            lines_[0][pos_] = in[n] + lowpass_[1] * fb;
            lines_[1][pos_] = lowpass_[0] * fb;
        } else {
            lines_[0][pos_] = in[n] + lowpass_[0] * fb;
            lines_[1][pos_] = in[n] + lowpass_[1] * fb;
        }
        pos_ = (pos_ + 1) % length;
        left[n] += a;
        right[n] += b;
    }
}

double Echo::tailSeconds() const {
    double fb = std::max(settings_.feedback, 0.01);
    // The first repeat is unattenuated; with feedback 0.1 three more reach a thousandth, so the
    // tail is four times the delay.
    return settings_.time * (1.0 + std::log(1000.0) / -std::log(fb));
}

}  // namespace soundsynth
