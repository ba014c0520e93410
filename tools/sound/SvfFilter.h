#pragma once

namespace soundsynth {

// A state-variable filter (trapezoidal, 12 dB an octave) that stays smooth while its cut-off moves,
// so sweeps of whooshes and splashes do not zip.
class SvfFilter {
  public:
    enum class Mode { Lowpass, Highpass, Bandpass };

    // Sets the response; call as often as the cut-off changes. The band-pass peaks at unity gain.
    void setup(Mode mode, double cutoffHz, double q, double rate);
    // Filters one sample.
    double process(double x) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode_) {
            case Mode::Lowpass:
                return v2;
            case Mode::Highpass:
                return x - k_ * v1 - v2;
            case Mode::Bandpass:
                break;
        }
        return k_ * v1;
    }
    // Forgets the signal so far.
    void reset() { ic1_ = ic2_ = 0.0; }

  private:
    Mode mode_ = Mode::Lowpass;
    double k_ = 1.414, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace soundsynth
