/*
 * Evaluates a breakpoint curve by linear interpolation; a logarithmic one stores logarithms and
 * converts back on reading.
 */
#include "tools/sound/Curve.h"

#include <cmath>

namespace soundsynth {

Curve::Curve(double value) : times_{0.0}, values_{value} {}

Curve::Curve(std::vector<double> timeValuePairs, bool logarithmic) : logarithmic_(logarithmic) {
    // A trailing time without a value is dropped.
    for (size_t i = 0; i + 1 < timeValuePairs.size(); i += 2) {
        times_.push_back(timeValuePairs[i]);
        values_.push_back(logarithmic ? std::log(timeValuePairs[i + 1]) : timeValuePairs[i + 1]);
    }
    // at() and endTime() need at least one breakpoint.
    if (times_.empty()) {
        times_.push_back(0.0);
        values_.push_back(logarithmic ? 0.0 : 0.0);
    }
}

double Curve::at(double time) const {
    double v;
    if (time <= times_.front()) {
        v = values_.front();
    } else if (time >= times_.back()) {
        v = values_.back();
    } else {
        size_t i = 1;
        // Ends in range because time lies before the last breakpoint.
        while (times_[i] < time) {
            ++i;
        }
        double span = times_[i] - times_[i - 1];
        double f = span > 0.0 ? (time - times_[i - 1]) / span : 1.0;
        v = values_[i - 1] + f * (values_[i] - values_[i - 1]);
    }
    // Halfway from 100 to 400 a logarithmic curve gives 200, not 250.
    return logarithmic_ ? std::exp(v) : v;
}

double Curve::endTime() const {
    return times_.back();
}

}  // namespace soundsynth
