/*
 * Turns one note into a pair of left and right sample buffers with its reverb and echo send
 * levels. render() gets the length from samplesNeeded(), then renderMono() has source() write the
 * raw tone and shape() filter and fade it in place; a note with spread goes through this twice
 * with different seeds. A period above zero marks a bed in a loop: time and noise positions wrap
 * there and modulation rates are snapped to whole cycles. All running state lives in locals and
 * randomness comes from the note's seed, which lets Synthesiser render notes on several threads
 * with repeatable results.
 */
#include "tools/sound/VoiceRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/Random.h"
#include "tools/sound/SvfFilter.h"

namespace soundsynth {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kLn1000 = 6.907755278982137;  // a time constant of t/6.9 falls by 60 dB in t
// Stands for "no end of its own"; samplesNeeded() later cuts such a note to its ring time or to
// kLongestNote.
constexpr double kForever = 1e9;
constexpr double kLongestNote = 60.0;

// Partials and Pluck die away by themselves, while the other kinds sound until the envelope stops
// them. The envelope's defaults and its ending both depend on this split.
bool isSustained(VoiceKind kind) {
    return kind != VoiceKind::Partials && kind != VoiceKind::Pluck;
}

// A curve read once per sample: constant curves cost nothing.
class CurveReader {
  public:
    CurveReader(const Params& p, const char* name, double fallback, bool logarithmic)
        : curve_(p.curve(name, fallback, logarithmic)),
          constant_(curve_.isConstant()),
          value_(curve_.at(0)) {}
    double at(double t) const { return constant_ ? value_ : curve_.at(t); }

  private:
    // Must stay declared before the other two members, because their initialisers read it.
    Curve curve_;
    bool constant_;
    double value_;
};

// Attack, hold, decay to the sustain level, release after the note's duration; or a drawn `amp` curve.
struct Envelope {
    // Missing parameters depend on the kind: an Osc note gets a 5 ms attack, an 80 ms release and
    // 0.3 s of duration, while a Pluck gets a 0.5 ms attack, no release and no set end.
    Envelope(const Params& p, VoiceKind kind) {
        sustained = isSustained(kind);
        hasCurve = p.has("amp");
        curve = p.curve("amp", 1.0, false);
        attack = std::max(0.0, p.number("attack", sustained ? 0.005 : 0.0005));
        hold = std::max(0.0, p.number("hold", 0.0));
        decay = std::max(0.0, p.number("decay", 0.0));
        sustain = std::clamp(p.number("sustain", 1.0), 0.0, 1.0);
        release = std::max(0.0, p.number("release", sustained ? 0.08 : 0.0));
        // A decay to practically nothing ends the note by itself, so the default 0.3 s duration
        // must not cut it short.
        bool selfEnding = decay > 0.0 && sustain <= 0.001;
        dur = p.number("dur", sustained && !selfEnding ? 0.3 : kForever);
        if (dur <= 0.0) {
            dur = kForever;
        }
    }
    // The level as if the note were never released. at() also calls this with the duration itself
    // to find the level a release starts from.
    double beforeRelease(double t) const {
        double level = 1.0;
        if (t < attack) {
            // A squared sine has no slope at either end, so the attack starts and lands without a
            // corner. An attack of zero never gets here, as t is not negative.
            double x = std::sin(0.5 * M_PI * t / attack);
            level = x * x;
        } else if (decay > 0.0 && t > attack + hold) {
            // After `decay` seconds the distance to the sustain level has shrunk to a thousandth:
            // with sustain 0.5 the level is then 0.5005.
            level = sustain + (1.0 - sustain) * std::exp(-kLn1000 * (t - attack - hold) / decay);
        }
        return level;
    }
    double at(double t) const {
        if (hasCurve) {
            return std::max(0.0, curve.at(t));
        }
        if (t <= dur) {
            return beforeRelease(t);
        }
        if (release <= 0.0) {
            // No release given: a sustained note stops 3 ms after its end without a click.
            return sustained ? beforeRelease(dur) * std::max(0.0, 1.0 - (t - dur) / 0.003) : beforeRelease(t);
        }
        // Starting from the level actually reached avoids a jump when a note ends during its
        // attack: with an attack of 0.1 s and a duration of 0.05 s the release begins at 0.5.
        return beforeRelease(dur) * std::exp(-kLn1000 * (t - dur) / release);
    }
    // When the envelope is over, in seconds from the note's start. It has to agree with at(),
    // since samplesNeeded() cuts the note here.
    double end() const {
        if (hasCurve) {
            return curve.endTime();
        }
        double e = dur >= kForever ? kForever : dur + (release > 0.0 ? release : (sustained ? 0.003 : 0.0));
        // Without a release, at() lets a struck or plucked note ring on past its duration, so the
        // duration must not end it here either.
        if (release <= 0.0 && !sustained) {
            e = kForever;
        }
        // A note that decays to nothing stops there even if its duration is longer: attack 0.01,
        // no hold and decay 0.2 end it at 0.21 s.
        if (decay > 0.0 && sustain <= 0.001) {
            e = std::min(e, attack + hold + decay);
        }
        return e;
    }

    bool sustained;
    bool hasCurve;
    Curve curve;
    // Times are in seconds. The constructor leaves none of them negative, keeps sustain within 0
    // to 1 and makes dur positive, and the divisions above rely on it.
    double attack, hold, decay, sustain, release, dur;
};

// The correction that rounds off a waveform's jump over one sample on either side of the wrap,
// which reduces aliasing. At phase 0 a plain saw is -1 and this returns -1, so subtracting it
// gives 0, the middle of the jump. dt must stay below 0.5 or the two windows would overlap.
double polyBlep(double phase, double dt) {
    if (phase < dt) {
        double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// Smooth random movement in [-1, 1] that changes about `hz` times a second; with `knotsPerPeriod` > 0 it
// repeats after that many knots.
double wobble(uint64_t seed, double hz, double t, int64_t knotsPerPeriod) {
    // Random values sit at whole numbers of x, and the curve eases between neighbours with a half
    // cosine, so it is flat at each knot and has no corners.
    double x = t * hz;
    auto k = static_cast<int64_t>(std::floor(x));
    double f = x - static_cast<double>(k);
    int64_t k1 = k + 1;
    if (knotsPerPeriod > 0) {
        // The second modulo brings a negative remainder back into range. With 4 knots the last
        // stretch runs from knot 3 to knot 0, which is what joins the loop's end to its start.
        k = ((k % knotsPerPeriod) + knotsPerPeriod) % knotsPerPeriod;
        k1 = (k + 1) % knotsPerPeriod;
    }
    double v0 = Random::noiseAt(seed, static_cast<uint64_t>(k));
    double v1 = Random::noiseAt(seed, static_cast<uint64_t>(k1));
    return v0 + (v1 - v0) * (0.5 - 0.5 * std::cos(M_PI * f));
}

// A raised-cosine pulse train: each pulse fills `duty` of the cycle.
double pulseGate(double t, double hz, double duty) {
    // With hz 2 and duty 0.5, each half-second cycle opens for its first 0.25 s, peaks at 0.125 s
    // and is silent for the rest.
    double p = t * hz - std::floor(t * hz);
    if (duty <= 0.0 || p >= duty) {
        return 0.0;
    }
    return 0.5 - 0.5 * std::cos(kTwoPi * p / duty);
}

}  // namespace

VoiceRenderer::VoiceRenderer(int rate, int64_t loopSamples, double fileSeconds)
    : rate_(rate), loopSamples_(loopSamples), fileSeconds_(fileSeconds) {}

// Moves a rate to the nearest one that fits a whole number of cycles, at least one, into the loop:
// 0.3 Hz over 4 s is 1.2 cycles, so it becomes 1 cycle or 0.25 Hz. Without a loop, or for a rate
// that is not positive, the value passes through.
double VoiceRenderer::snapRate(double hz, int64_t period) const {
    if (period <= 0 || hz <= 0.0) {
        return hz;
    }
    double seconds = static_cast<double>(period) / rate_;
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// Synthesiser calls this to size the mix before anything is rendered, and render() calls it for
// the buffer, so both agree on where a note ends.
int64_t VoiceRenderer::samplesNeeded(const NoteEvent& note, VoiceKind kind) const {
    // A bed ignores its envelope's length and fills the whole loop, or the whole file when there
    // is no loop.
    if (note.bed) {
        return loopSamples_ > 0 ? loopSamples_ : static_cast<int64_t>(fileSeconds_ * rate_);
    }
    const Params& p = note.params;
    Envelope env(p, kind);
    double end = env.end();
    if (kind == VoiceKind::Partials) {
        std::vector<double> decays = p.list("decays", {1.0});
        double longest = *std::max_element(decays.begin(), decays.end());
        // The slowest partial decides: an attack of 0.0005 s, ring 2 and decays of 1 and 0.5 give
        // 2.0005 s, unless the envelope ends sooner.
        end = std::min(end, env.attack + p.number("ring", 1.0) * longest);
    } else if (kind == VoiceKind::Pluck) {
        end = std::min(end, p.number("ring", 2.0));
    }
    end = std::min(end, kLongestNote);
    // At least one sample, so later code never meets an empty note.
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(end * rate_)));
}

RenderedVoice VoiceRenderer::render(const NoteEvent& note, VoiceKind kind) const {
    RenderedVoice out;
    const Params& p = note.params;
    int64_t count = samplesNeeded(note, kind);
    // Zero switches off all the wrapping and snapping further down, which is right for ordinary
    // notes and for beds outside a loop.
    int64_t period = note.bed && loopSamples_ > 0 ? loopSamples_ : 0;
    std::vector<double> a = renderMono(note, kind, note.seed, count, period);
    double spread = std::clamp(p.number("spread", 0.0), 0.0, 1.0);
    std::vector<double> b;
    if (spread > 0.0) {
        // The second take differs just where the seed is used: noise, detune, unison phases, the
        // pluck's excitation, breath and the wobbles.
        b = renderMono(note, kind, Random::mix(note.seed + 1), count, period);
    }
    if (!note.bed) {
        // A note is cut where its tail is 60 dB down; a few milliseconds of fade make that cut silent.
        size_t fade = std::min(a.size(), static_cast<size_t>(0.005 * rate_));
        // Runs backwards from the end: i = 0 silences the last sample, and the gain climbs towards
        // 1 further in.
        for (size_t i = 0; i < fade; ++i) {
            double g = static_cast<double>(i) / static_cast<double>(fade);
            a[a.size() - 1 - i] *= g;
            if (!b.empty()) {
                b[b.size() - 1 - i] *= g;
            }
        }
    }
    double level = p.number("gain", 1.0) * p.number("vel", 1.0);
    double pan = std::clamp(p.number("pan", 0.0), -1.0, 1.0);
    // Equal-power panning: the squares of the two gains add up to level squared, so loudness holds
    // as a note moves. The centre gives about 0.707 to each side, and -1 puts everything on the
    // left.
    double gl = std::cos((pan + 1.0) * M_PI / 4.0) * level;
    double gr = std::sin((pan + 1.0) * M_PI / 4.0) * level;
    // Rounded the same way as in Synthesiser::render(), which reserves room for the note from this
    // position.
    out.start = note.bed ? 0 : static_cast<int64_t>(std::llround(note.start * rate_));
    out.left.resize(static_cast<size_t>(count));
    out.right.resize(static_cast<size_t>(count));
    for (size_t n = 0; n < a.size(); ++n) {
        double l = a[n], r = a[n];
        if (spread > 0.0) {
            // Two takes of the same note, one leaning to each side, widen beds and washes.
            l = a[n] * (1.0 - 0.5 * spread) + b[n] * 0.5 * spread;
            r = b[n] * (1.0 - 0.5 * spread) + a[n] * 0.5 * spread;
        }
        out.left[n] = static_cast<float>(l * gl);
        out.right[n] = static_cast<float>(r * gr);
    }
    out.reverbSend = static_cast<float>(std::max(0.0, p.number("reverb", 0.0)));
    out.echoSend = static_cast<float>(std::max(0.0, p.number("echo", 0.0)));
    return out;
}

std::vector<double> VoiceRenderer::renderMono(const NoteEvent& note, VoiceKind kind, uint64_t seed,
                                              int64_t count, int64_t period) const {
    // A bed is rendered twice round its loop and the second pass kept, so every filter has settled into
    // the state it has when the loop comes round again.
    std::vector<double> out(static_cast<size_t>(period > 0 ? 2 * period : count), 0.0);
    // source() must come first, since shape() reworks its samples in place.
    source(note, kind, seed, period, out);
    shape(note, kind, seed, period, out);
    if (period > 0) {
        out.erase(out.begin(), out.begin() + period);
    }
    return out;
}

void VoiceRenderer::source(const NoteEvent& note, VoiceKind kind, uint64_t seed, int64_t period,
                           std::vector<double>& out) const {
    const Params& p = note.params;
    const double rate = rate_;
    // Snapping makes a bed's pitch complete whole cycles per loop: 440.3 Hz over 2 s becomes 881
    // cycles, or 440.5 Hz.
    const double freq = snapRate(p.number("freq", 440.0), period);
    const double vel = std::clamp(p.number("vel", 1.0), 0.0, 2.0);
    CurveReader sweep(p, "sweep", 1.0, true);
    std::vector<double> vib = p.list("vibrato", {});
    double vibRate = vib.size() > 0 ? snapRate(vib[0], period) : 0.0;
    double vibCents = vib.size() > 1 ? vib[1] : 0.0;
    double vibDelay = vib.size() > 2 ? vib[2] : 0.0;
    // Wraps in a looping bed, so the second pass sees the same times, and so the same sweep and
    // vibrato, as the first.
    auto timeAt = [&](size_t n) {
        return static_cast<double>(period > 0 ? static_cast<int64_t>(n) % period : static_cast<int64_t>(n)) /
               rate;
    };
    auto pitchAt = [&](double t) {
        double f = freq * sweep.at(t);
        if (vibCents != 0.0 && t > vibDelay) {
            // Vibrato is given as rate, depth in cents and delay, and fades in over 0.25 s. With a
            // depth of 20 and a delay of 0.3 s, the depth at 0.425 s is 10 cents.
            double depth = vibCents * std::min(1.0, (t - vibDelay) / 0.25);
            f *= std::exp2(depth * std::sin(kTwoPi * vibRate * t) / 1200.0);
        }
        return f;
    };
    Random rng(seed);
    switch (kind) {
        case VoiceKind::Partials: {
            std::vector<double> ratios = p.list("ratios", {1.0});
            std::vector<double> amps = p.list("amps", {});
            std::vector<double> decays = p.list("decays", {});
            double ring = std::max(0.001, p.number("ring", 1.0));
            double detune = p.number("detune", 0.0);
            struct Partial {
                double ratio, amp, fall, level, phase;
            };
            std::vector<Partial> parts;
            for (size_t k = 0; k < ratios.size(); ++k) {
                // Partials without a listed level get 1, 1/2, 1/3 and so on by position.
                double amp = k < amps.size() ? amps[k] : 1.0 / static_cast<double>(k + 1);
                // Higher partials die sooner unless the recipe says otherwise, as in struck metal and wood.
                double d = k < decays.size() ? decays[k] : 1.0 / std::sqrt(std::max(ratios[k], 0.01));
                double cents = detune > 0.0 ? rng.range(-detune, detune) : 0.0;
                // Chosen so that the partial is 60 dB down after ring * d seconds. The per-sample
                // factor built from it replaces an exponential for every sample.
                double tau = ring * d / kLn1000;
                parts.push_back(
                    {ratios[k] * std::exp2(cents / 1200.0), amp, std::exp(-1.0 / (tau * rate)), 1.0, 0.0});
            }
            double strike = p.number("strike", 0.0);
            SvfFilter strikeFilter;
            strikeFilter.setup(SvfFilter::Mode::Lowpass, p.number("strikelp", 6000.0), 0.7, rate);
            double strikeFall = std::exp(-1.0 / (0.003 * rate));
            double strikeLevel = strike;
            for (size_t n = 0; n < out.size(); ++n) {
                double f = pitchAt(timeAt(n));
                double y = 0.0;
                for (Partial& part : parts) {
                    double fk = f * part.ratio;
                    // A partial too close to half the sample rate is muted to avoid aliasing, but
                    // its phase and level keep moving, so it comes back in the right place if a
                    // sweep lowers the pitch.
                    if (fk < 0.45 * rate) {
                        y += part.amp * part.level * std::sin(part.phase);
                    }
                    part.phase += kTwoPi * fk / rate;
                    if (part.phase > kTwoPi) {
                        part.phase -= kTwoPi;
                    }
                    part.level *= part.fall;
                }
                // The strike is a burst of filtered noise with a 3 ms time constant. From a strike
                // of 1 it drops below this limit after about 35 ms, and the rest of the note skips
                // the work.
                if (strikeLevel > 1e-5) {
                    y += strikeLevel * strikeFilter.process(Random::noiseAt(seed, n));
                    strikeLevel *= strikeFall;
                }
                out[n] = y;
            }
            break;
        }
        case VoiceKind::Osc: {
            std::string wave = p.word("wave", "saw");
            // Keeps a pulse from narrowing to nothing, which would leave a constant level instead
            // of a tone.
            double width = std::clamp(p.number("width", 0.5), 0.02, 0.98);
            std::vector<double> unison = p.list("unison", {1.0, 0.0});
            int voices = std::clamp(static_cast<int>(unison[0]), 1, 9);
            double spreadCents = unison.size() > 1 ? unison[1] : 0.0;
            std::vector<double> phases(static_cast<size_t>(voices)), ratios(static_cast<size_t>(voices));
            for (int v = 0; v < voices; ++v) {
                // Several voices start at random phases so that they do not all peak together at
                // the onset; a single voice starts at 0.
                phases[static_cast<size_t>(v)] = voices > 1 ? rng.uniform() : 0.0;
                // Spreads the voices evenly from minus to plus the given cents: three voices at 10
                // cents sit at -10, 0 and 10. A lone voice has to skip this, or it would divide by
                // zero.
                double c = voices > 1 ? spreadCents * (2.0 * v / (voices - 1) - 1.0) : 0.0;
                ratios[static_cast<size_t>(v)] = std::exp2(c / 1200.0);
            }
            // Voices with unrelated phases add in power, so dividing by the root keeps loudness
            // about level: four voices are scaled by 0.5.
            double norm = 1.0 / std::sqrt(static_cast<double>(voices));
            for (size_t n = 0; n < out.size(); ++n) {
                double f = pitchAt(timeAt(n));
                double y = 0.0;
                for (int v = 0; v < voices; ++v) {
                    double& ph = phases[static_cast<size_t>(v)];
                    // The cap keeps the two windows of polyBlep() from overlapping at very high
                    // pitches.
                    double dt = std::min(0.49, f * ratios[static_cast<size_t>(v)] / rate);
                    if (wave == "sine") {
                        y += std::sin(kTwoPi * ph);
                    } else if (wave == "triangle") {
                        y += 4.0 * std::abs(ph - 0.5) - 1.0;
                    } else if (wave == "saw") {
                        y += 2.0 * ph - 1.0 - polyBlep(ph, dt);
                    } else {
                        double w = wave == "square" ? 0.5 : width;
                        // The phase counted from the falling edge: with w = 0.25 it is 0 when ph
                        // reaches 0.25. The falling jump needs the opposite correction to the
                        // rising one, hence the minus sign below.
                        double second = ph + 1.0 - w;
                        second -= std::floor(second);
                        y += (ph < w ? 1.0 : -1.0) + polyBlep(ph, dt) - polyBlep(second, dt);
                    }
                    ph += dt;
                    ph -= std::floor(ph);
                }
                out[n] = y * norm;
            }
            break;
        }
        case VoiceKind::Fm: {
            double ratio = p.number("ratio", 1.0);
            // An index with more than one value is read as a curve over time and then overrides
            // indexdecay and indexsustain.
            bool indexCurve = p.has("index") && p.list("index").size() > 1;
            CurveReader indexAt(p, "index", 1.0, false);
            double index = p.number("index", 1.0);
            double indexDecay = p.number("indexdecay", 0.0);
            double indexSustain = p.number("indexsustain", 0.0);
            double feedback = p.number("feedback", 0.0);
            // Softer notes are darker, as with a real instrument.
            double velScale = 0.6 + 0.4 * std::min(vel, 1.0);
            double pc = 0.0, pm = 0.0, prev = 0.0;
            for (size_t n = 0; n < out.size(); ++n) {
                double t = timeAt(n);
                double f = pitchAt(t);
                double i =
                    indexCurve ? indexAt.at(t)
                    : indexDecay > 0.0
                        ? index * (indexSustain + (1.0 - indexSustain) * std::exp(-kLn1000 * t / indexDecay))
                        : index;
                // Feedback bends the modulator by its own previous output, which adds overtones to
                // it.
                double mod = std::sin(kTwoPi * pm + feedback * prev);
                prev = mod;
                // The scaled index is the largest phase swing in radians; at 0 the carrier is a
                // plain sine.
                out[n] = std::sin(kTwoPi * pc + i * velScale * mod);
                pc += f / rate;
                pm += f * ratio / rate;
                // Wrapping keeps the phases small, so a long note does not lose precision.
                pc -= std::floor(pc);
                pm -= std::floor(pm);
            }
            break;
        }
        case VoiceKind::Noise: {
            std::string color = p.word("color", "white");
            double b0 = 0, b1 = 0, b2 = 0, brown = 0;
            for (size_t n = 0; n < out.size(); ++n) {
                // The noise repeats exactly at the loop length, so the bed's end leads into its
                // own beginning.
                uint64_t index = period > 0 ? n % static_cast<size_t>(period) : n;
                double w = Random::noiseAt(seed, index);
                if (color == "pink") {
                    // Three low-passes with different corners plus some white noise approximate
                    // pink noise's fall of 3 dB an octave. The factors are per sample, so the
                    // corners shift with the sample rate.
                    b0 = 0.99765 * b0 + w * 0.0990460;
                    b1 = 0.96300 * b1 + w * 0.2965164;
                    b2 = 0.57000 * b2 + w * 1.0526913;
                    out[n] = (b0 + b1 + b2 + w * 0.1848) * 0.3;
                } else if (color == "brown") {
                    // A running sum that leaks: without the factor just below 1 the level would
                    // wander off without limit.
                    brown = 0.996 * brown + w * 0.06;
                    out[n] = brown * 1.5;
                } else {
                    out[n] = w;
                }
            }
            break;
        }
        case VoiceKind::Pluck: {
            double ring = std::max(0.05, p.number("ring", 2.0));
            double bright = std::clamp(p.number("bright", 0.5), 0.0, 1.0);
            double pick = std::clamp(p.number("pick", 0.2), 0.0, 0.5);
            // One cycle in samples. The pitch is fixed here from freq alone, so sweep and vibrato
            // have no effect on a pluck.
            double period0 = rate / std::max(freq, 20.0);
            // The share of the previous sample in the loop's averaging filter: 0.08 at full
            // brightness, 0.5 at none. That filter also delays low frequencies by about s samples,
            // which the line length has to allow for.
            double s = 0.5 - 0.42 * bright;
            // Line, averaging filter and all-pass must together delay by exactly one cycle or the
            // note is out of tune. For 440 Hz at 44.1 kHz and bright 0.5, the cycle is 100.23
            // samples and s is 0.29, so d is 99 and the all-pass supplies the remaining 0.94.
            // Taking off 0.1 first keeps that remainder away from zero.
            auto d = static_cast<size_t>(std::max(2.0, std::floor(period0 - s - 0.1)));
            double frac = period0 - s - static_cast<double>(d);
            double c = (1.0 - frac) / (1.0 + frac);
            // The loss per trip that adds up to 60 dB over `ring` seconds: 100 Hz with ring 2
            // makes 200 trips at about 0.966 each.
            double g = std::pow(10.0, -3.0 / (std::max(freq, 20.0) * ring));
            std::vector<double> line(d);
            // Smooths the starting noise; brighter and harder plucks let more highs through. With
            // bright 0.5 and vel 1 the corner lies at 17 times the pitch.
            double k = 1.0 - std::exp(-kTwoPi * freq * (2.0 + 30.0 * bright * (0.5 + 0.5 * vel)) / rate);
            double lp = 0.0, mean = 0.0, peak = 1e-9;
            for (size_t i = 0; i < d; ++i) {
                lp += k * (rng.range(-1.0, 1.0) - lp);
                line[i] = lp;
                mean += lp;
            }
            // A constant offset would pass the averaging filter untouched and circulate for as
            // long as the note rings, so it is taken out first.
            mean /= static_cast<double>(d);
            std::vector<double> shaped(d);
            auto pickAt = static_cast<size_t>(pick * static_cast<double>(d));
            for (size_t i = 0; i < d; ++i) {
                // Plucking away from the bridge cancels the harmonics with a node at the finger.
                shaped[i] = (line[i] - mean) - (pickAt > 0 && i >= pickAt ? line[i - pickAt] - mean : 0.0);
                peak = std::max(peak, std::abs(shaped[i]));
            }
            // Gives each pluck the same starting peak whatever its brightness or pick position.
            // The tiny initial peak keeps this from dividing by zero.
            for (double& v : shaped) {
                v /= peak;
            }
            size_t pos = 0;
            double prev = 0.0, apX = 0.0, apY = 0.0;
            for (size_t n = 0; n < out.size(); ++n) {
                double y0 = shaped[pos];
                // One trip round the string: average with the previous sample, apply the loss,
                // then delay by a fraction in the all-pass before writing back. Highs lose more on
                // each trip, so the tone mellows as it rings.
                double loss = ((1.0 - s) * y0 + s * prev) * g;
                prev = y0;
                double ap = c * loss + apX - c * apY;
                apX = loss;
                apY = ap;
                shaped[pos] = ap;
                pos = (pos + 1) % d;
                out[n] = y0;
            }
            break;
        }
        case VoiceKind::Flute: {
            std::vector<double> harmonics = p.list("harmonics", {1.0, 0.3, 0.12, 0.05});
            double breath = p.number("breath", 0.08);
            SvfFilter breathFilter;
            // Centres the breath an octave above the note. It is set once, so it stays put while a
            // sweep moves the tone.
            breathFilter.setup(SvfFilter::Mode::Bandpass, freq * 2.0, 1.2, rate);
            std::vector<double> phases(harmonics.size(), 0.0);
            double shine = 0.7 + 0.3 * std::min(vel, 1.0);
            for (size_t n = 0; n < out.size(); ++n) {
                double t = timeAt(n);
                double f = pitchAt(t);
                double y = 0.0;
                for (size_t h = 0; h < harmonics.size(); ++h) {
                    double fh = f * static_cast<double>(h + 1);
                    if (fh < 0.45 * rate) {
                        // Softer notes weaken the overtones but not the fundamental: vel 0.5
                        // scales them by 0.85.
                        y += harmonics[h] * (h == 0 ? 1.0 : shine) * std::sin(phases[h]);
                    }
                    phases[h] += kTwoPi * fh / rate;
                    if (phases[h] > kTwoPi) {
                        phases[h] -= kTwoPi;
                    }
                }
                // The chiff: a puff of air before the tone settles.
                double puff = period > 0 ? 1.0 : 1.0 + 3.0 * std::exp(-t / 0.03);
                uint64_t index = period > 0 ? n % static_cast<size_t>(period) : n;
                // The changed seed gives the breath a noise stream of its own. The puff starts at
                // four times the steady level, but a looping bed stays at one, or the onset would
                // be heard on each turn.
                y += breath * puff * breathFilter.process(Random::noiseAt(seed ^ 0x5A5Au, index)) * 3.0;
                out[n] = y;
            }
            break;
        }
    }
}

// Works in a fixed order: formants, moving filter, fixed filters, drive, then the gains. Swapping
// stages changes the sound, because drive is not linear.
void VoiceRenderer::shape(const NoteEvent& note, VoiceKind kind, uint64_t seed, int64_t period,
                          std::vector<double>& out) const {
    const Params& p = note.params;
    const double rate = rate_;
    const double loopSeconds = static_cast<double>(period) / rate;
    auto timeAt = [&](size_t n) {
        return static_cast<double>(period > 0 ? static_cast<int64_t>(n) % period : static_cast<int64_t>(n)) /
               rate;
    };
    // How many wobble knots fit the loop, or 0 for no wrapping. The rates passed in are already
    // snapped, so rounding just clears floating-point error.
    auto knots = [&](double hz) {
        return period > 0 ? std::max<int64_t>(1, std::llround(hz * loopSeconds)) : 0;
    };

    std::vector<double> formants = p.list("formants", {});
    if (!formants.empty()) {
        std::vector<double> amps = p.list("formantamps", {});
        double q = p.number("formantq", 6.0);
        // The band-passes run side by side on the same input and their sum replaces it, so little
        // is left of what lies far from the formants.
        std::vector<SvfFilter> bank(formants.size());
        for (size_t i = 0; i < bank.size(); ++i) {
            bank[i].setup(SvfFilter::Mode::Bandpass, formants[i], q, rate);
        }
        for (double& x : out) {
            double y = 0.0;
            for (size_t i = 0; i < bank.size(); ++i) {
                y += (i < amps.size() ? amps[i] : 1.0) * bank[i].process(x);
            }
            x = y;
        }
    }

    std::string filter = p.word("filter", "none");
    if (filter != "none") {
        SvfFilter f;
        auto mode = filter == "lowpass"    ? SvfFilter::Mode::Lowpass
                    : filter == "highpass" ? SvfFilter::Mode::Highpass
                                           : SvfFilter::Mode::Bandpass;
        CurveReader cutoff(p, "cutoff", 1000.0, true);
        double q = p.number("q", 0.707);
        std::vector<double> cw = p.list("cutwobble", {});
        double cwRate = cw.size() > 0 ? snapRate(cw[0], period) : 0.0;
        double cwDepth = cw.size() > 1 ? cw[1] : 0.0;
        int64_t cwKnots = knots(cwRate);
        for (size_t n = 0; n < out.size(); ++n) {
            // Recomputing the coefficients costs a tangent, so it is done every 16 samples, about
            // 0.36 ms at 44.1 kHz. Sample 0 is included, which sets the filter up before its first
            // use.
            if (n % 16 == 0) {
                double t = timeAt(n);
                double fc = cutoff.at(t);
                if (cwDepth != 0.0) {
                    // The depth is in octaves: 1 lets the cut-off move between half and double its
                    // curve.
                    fc *= std::exp2(cwDepth * wobble(seed ^ 0xC0FFEEu, cwRate, t, cwKnots));
                }
                f.setup(mode, fc, q, rate);
            }
            out[n] = f.process(out[n]);
        }
    }

    double lp = p.number("lp", 0.0), hp = p.number("hp", 0.0);
    if (lp > 0.0 || hp > 0.0) {
        SvfFilter low, high;
        low.setup(SvfFilter::Mode::Lowpass, lp, 0.707, rate);
        high.setup(SvfFilter::Mode::Highpass, hp, 0.707, rate);
        for (double& x : out) {
            if (lp > 0.0) {
                x = low.process(x);
            }
            if (hp > 0.0) {
                x = high.process(x);
            }
        }
    }

    double drive = p.number("drive", 0.0);
    if (drive > 0.0) {
        // Keeps an input of 1 at 1 while lifting quieter parts: with drive 2, an input of 0.5
        // comes out at about 0.79.
        double norm = 1.0 / std::tanh(drive);
        for (double& x : out) {
            x = std::tanh(drive * x) * norm;
        }
    }

    // Applied after the drive, so a fading note gets quieter without its distortion changing.
    Envelope env(p, kind);
    std::vector<double> am = p.list("am", {});
    double amRate = am.size() > 0 ? snapRate(am[0], period) : 0.0;
    double amDepth = am.size() > 1 ? std::clamp(am[1], 0.0, 1.0) : 0.0;
    // Rate and duty of the pulses, then rate and duty of a slower gate over them: 10, 0.5, 1, 0.3
    // gives a group of three pulses at the start of each second.
    std::vector<double> gate = p.list("gate", {});
    double gateRate = gate.size() > 0 ? snapRate(gate[0], period) : 0.0;
    double gateDuty = gate.size() > 1 ? gate[1] : 0.5;
    double phraseRate = gate.size() > 2 ? snapRate(gate[2], period) : 0.0;
    double phraseDuty = gate.size() > 3 ? gate[3] : 0.5;
    std::vector<double> aw = p.list("ampwobble", {});
    double awRate = aw.size() > 0 ? snapRate(aw[0], period) : 0.0;
    double awDepth = aw.size() > 1 ? aw[1] : 0.0;
    int64_t awKnots = knots(awRate);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeAt(n);
        // A bed that loops has no start or end, so it has no envelope either.
        double g = period > 0 ? (env.hasCurve ? env.at(t) : 1.0) : env.at(t);
        if (amDepth > 0.0) {
            // Starts at full level and dips to 1 - amDepth halfway through each cycle.
            g *= 1.0 - amDepth * (0.5 - 0.5 * std::cos(kTwoPi * amRate * t));
        }
        if (gateRate > 0.0) {
            g *= pulseGate(t, gateRate, gateDuty);
            if (phraseRate > 0.0) {
                g *= pulseGate(t, phraseRate, phraseDuty);
            }
        }
        if (awDepth != 0.0) {
            // The floor at zero keeps a depth above 1 from turning the signal upside down.
            g *= std::max(0.0, 1.0 + awDepth * wobble(seed ^ 0xA11CEu, awRate, t, awKnots));
        }
        out[n] *= g;
    }
}

}  // namespace soundsynth
