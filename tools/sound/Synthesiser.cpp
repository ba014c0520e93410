#include "tools/sound/Synthesiser.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <thread>

#include "tools/sound/Echo.h"
#include "tools/sound/Reverb.h"
#include "tools/sound/SvfFilter.h"
#include "tools/sound/VoiceRenderer.h"

namespace soundsynth {

namespace {

struct Bus {
    std::vector<float> left, right, reverbSend, echoSend;
    explicit Bus(size_t n) : left(n, 0.0f), right(n, 0.0f), reverbSend(n, 0.0f), echoSend(n, 0.0f) {}
};

// Runs a time-invariant effect over a loop as if it had been playing for ever: the input goes round
// the circle `passes` times and the last turn is kept.
template <typename Effect>
void processCircular(Effect& effect, const std::vector<float>& in, std::vector<float>& left,
                     std::vector<float>& right, int passes) {
    size_t n = in.size();
    std::vector<float> longIn(n * static_cast<size_t>(passes));
    for (int k = 0; k < passes; ++k) {
        std::copy(in.begin(), in.end(),
                  longIn.begin() + static_cast<std::ptrdiff_t>(n * static_cast<size_t>(k)));
    }
    std::vector<float> l(longIn.size(), 0.0f), r(longIn.size(), 0.0f);
    effect.process(longIn, l, r);
    size_t last = n * static_cast<size_t>(passes - 1);
    for (size_t i = 0; i < n; ++i) {
        left[i] += l[last + i];
        right[i] += r[last + i];
    }
}

void masterFilter(std::vector<float>& channel, SvfFilter::Mode mode, double hz, int rate, bool circular) {
    SvfFilter f;
    f.setup(mode, hz, 0.707, rate);
    if (circular) {
        // One silent-to-steady turn first so the loop's start sees the filter as the end left it.
        for (float x : channel) {
            f.process(x);
        }
    }
    for (float& x : channel) {
        x = static_cast<float>(f.process(x));
    }
}

// Holds every sample under `ceiling` by turning the level down smoothly just before each peak (5 ms
// ahead) and back up over about 60 ms. On a loop the gain wraps round like everything else.
void limitPeaks(std::vector<float>& samples, int channels, int rate, float ceiling, bool circular) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) {
        return;
    }
    const size_t ahead = std::max<size_t>(1, static_cast<size_t>(0.005 * rate));
    const size_t copies = circular ? 3 : 1;
    const size_t n = frames * copies;
    auto frameAt = [&](size_t i) { return circular ? i % frames : i; };
    std::vector<float> target(n);
    for (size_t i = 0; i < n; ++i) {
        float p = 0.0f;
        size_t f = frameAt(i);
        for (int c = 0; c < channels; ++c) {
            p = std::max(p, std::abs(samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]));
        }
        target[i] = p > ceiling ? ceiling / p : 1.0f;
    }
    // Least gain needed anywhere in the next `ahead` frames, then averaged over the last `ahead` frames:
    // the average reaches the needed gain exactly when the peak arrives, with no step on the way.
    std::vector<float> least(n);
    std::deque<size_t> window;  // indices whose targets rise from front to back: the front is the least
    for (size_t i = n; i-- > 0;) {
        while (!window.empty() && target[window.back()] >= target[i]) {
            window.pop_back();
        }
        window.push_back(i);
        while (window.front() > i + ahead) {
            window.pop_front();
        }
        least[i] = target[window.front()];
    }
    const float recover = 1.0f - std::exp(-1.0f / (0.06f * static_cast<float>(rate)));
    std::vector<float> gain(n);
    double sum = 0.0;
    float g = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        sum += least[i];
        if (i >= ahead) {
            sum -= least[i - ahead];
        }
        auto avg = static_cast<float>(sum / static_cast<double>(std::min(i + 1, ahead)));
        g = std::min(avg, g + (1.0f - g) * recover);
        gain[i] = std::min(g, target[i]);
    }
    size_t from = circular ? frames : 0;
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= gain[from + f];
        }
    }
}

}  // namespace

Synthesiser::Synthesiser(int threads) : threads_(std::max(1, threads)) {}

RenderedSound Synthesiser::render(const Recipe& recipe) const {
    const int rate = recipe.rate;
    const bool loop = recipe.loop;
    const int64_t loopSamples = loop ? static_cast<int64_t>(std::llround(recipe.length * rate)) : 0;
    VoiceRenderer voices(rate, loopSamples, recipe.length);

    std::vector<VoiceKind> kinds;
    for (const NoteEvent& e : recipe.events) {
        kinds.push_back(recipe.instruments[static_cast<size_t>(e.instrument)].kind);
    }

    double effectTail = 0.0;
    if (recipe.reverb.enabled) {
        effectTail = std::max(effectTail, Reverb(recipe.reverb, rate).tailSeconds());
    }
    if (recipe.echo.enabled) {
        effectTail = std::max(effectTail, Echo(recipe.echo, rate).tailSeconds());
    }

    int64_t total;
    if (loop) {
        total = loopSamples;
    } else {
        int64_t lastEnd = 0;
        for (size_t i = 0; i < recipe.events.size(); ++i) {
            const NoteEvent& e = recipe.events[i];
            int64_t start = e.bed ? 0 : std::llround(e.start * rate);
            lastEnd = std::max(lastEnd, start + voices.samplesNeeded(e, kinds[i]));
        }
        total = lastEnd + static_cast<int64_t>(effectTail * rate);
        if (recipe.length > 0.0) {
            total = std::min(total, static_cast<int64_t>(std::llround(recipe.length * rate)));
        }
    }
    Bus bus(static_cast<size_t>(total));

    // Notes are rendered a batch at a time on all threads, then added in recipe order, so the sum (and
    // therefore the file) does not depend on which thread finished first.
    const size_t batch = static_cast<size_t>(threads_) * 16;
    for (size_t first = 0; first < recipe.events.size(); first += batch) {
        size_t last = std::min(recipe.events.size(), first + batch);
        std::vector<RenderedVoice> rendered(last - first);
        std::atomic<size_t> next{first};
        auto work = [&] {
            for (size_t i = next++; i < last; i = next++) {
                rendered[i - first] = voices.render(recipe.events[i], kinds[i]);
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads_ && static_cast<size_t>(t) < last - first; ++t) {
            pool.emplace_back(work);
        }
        work();
        for (std::thread& t : pool) {
            t.join();
        }
        for (const RenderedVoice& v : rendered) {
            for (size_t n = 0; n < v.left.size(); ++n) {
                int64_t at = v.start + static_cast<int64_t>(n);
                if (loop) {
                    at %= total;
                } else if (at >= total) {
                    break;
                }
                auto i = static_cast<size_t>(at);
                bus.left[i] += v.left[n];
                bus.right[i] += v.right[n];
                float mono = 0.5f * (v.left[n] + v.right[n]);
                bus.reverbSend[i] += mono * v.reverbSend;
                bus.echoSend[i] += mono * v.echoSend;
            }
        }
    }

    int passes = loop ? 1 + static_cast<int>(std::ceil(effectTail / std::max(recipe.length, 1e-3))) : 1;
    if (recipe.echo.enabled) {
        Echo echo(recipe.echo, rate);
        if (loop) {
            processCircular(echo, bus.echoSend, bus.left, bus.right, passes);
        } else {
            echo.process(bus.echoSend, bus.left, bus.right);
        }
    }
    if (recipe.reverb.enabled) {
        Reverb reverb(recipe.reverb, rate);
        if (loop) {
            processCircular(reverb, bus.reverbSend, bus.left, bus.right, passes);
        } else {
            reverb.process(bus.reverbSend, bus.left, bus.right);
        }
    }
    for (std::vector<float>* ch : {&bus.left, &bus.right}) {
        if (recipe.highpass > 0.0) {
            masterFilter(*ch, SvfFilter::Mode::Highpass, recipe.highpass, rate, loop);
        }
        if (recipe.lowpass > 0.0) {
            masterFilter(*ch, SvfFilter::Mode::Lowpass, recipe.lowpass, rate, loop);
        }
    }

    RenderedSound out;
    out.rate = rate;
    out.channels = recipe.channels;
    size_t frames = bus.left.size();
    if (!loop) {
        // Drop the inaudible end of the last tail, then close with a short fade so nothing is cut off.
        float peak = 1e-12f;
        for (size_t i = 0; i < frames; ++i) {
            peak = std::max({peak, std::abs(bus.left[i]), std::abs(bus.right[i])});
        }
        float floor = peak * 1e-4f;
        size_t end = frames;
        while (end > 1 && std::abs(bus.left[end - 1]) < floor && std::abs(bus.right[end - 1]) < floor) {
            --end;
        }
        frames = std::min(frames, end + static_cast<size_t>(0.01 * rate));
        size_t fade = std::min(frames, static_cast<size_t>(0.008 * rate));
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            bus.left[frames - 1 - i] *= g;
            bus.right[frames - 1 - i] *= g;
        }
    }
    out.samples.resize(frames * static_cast<size_t>(recipe.channels));
    for (size_t i = 0; i < frames; ++i) {
        if (recipe.channels == 1) {
            out.samples[i] = 0.5f * (bus.left[i] + bus.right[i]);
        } else {
            out.samples[2 * i] = bus.left[i];
            out.samples[2 * i + 1] = bus.right[i];
        }
    }

    // Level to the RMS target; where that pushes peaks over the ceiling the limiter takes them down
    // (by at most limitDb), which lowers the RMS a little, so level and limit again until it settles.
    const auto ceiling = static_cast<float>(std::pow(10.0, recipe.peakDb / 20.0));
    for (int round = 0; round < 4; ++round) {
        double rms = gatedRmsDb(out.samples, out.channels, rate);
        float peak = 1e-12f;
        for (float s : out.samples) {
            peak = std::max(peak, std::abs(s));
        }
        double gainDb = recipe.rmsDb - rms;
        double over = 20.0 * std::log10(peak) + gainDb - recipe.peakDb;
        // Later rounds only make up what the limiter took; the total reduction stays within limitDb.
        double allowed = round == 0 ? recipe.limitDb : 0.5;
        if (over > allowed) {
            gainDb -= over - allowed;
            out.peakLimited = true;
        }
        if (round > 0 && std::abs(gainDb) < 0.05) {
            break;
        }
        auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        for (float& s : out.samples) {
            s *= gain;
        }
        if (over > 0.0) {
            limitPeaks(out.samples, out.channels, rate, ceiling, loop);
        }
    }
    out.rmsDb = gatedRmsDb(out.samples, out.channels, rate);
    float after = 1e-12f;
    for (float s : out.samples) {
        after = std::max(after, std::abs(s));
    }
    out.peakDb = 20.0 * std::log10(after);
    return out;
}

double Synthesiser::gatedRmsDb(const std::vector<float>& samples, int channels, int rate) {
    size_t block = static_cast<size_t>(std::max(1, rate / 20)) * static_cast<size_t>(channels);
    std::vector<double> powers;
    for (size_t i = 0; i < samples.size(); i += block) {
        size_t end = std::min(samples.size(), i + block);
        double sum = 0.0;
        for (size_t k = i; k < end; ++k) {
            sum += static_cast<double>(samples[k]) * samples[k];
        }
        powers.push_back(sum / static_cast<double>(end - i));
    }
    double loudest = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
    if (loudest <= 1e-20) {
        return -200.0;
    }
    double sum = 0.0;
    int count = 0;
    for (double p : powers) {
        if (p >= loudest * 1e-3) {
            sum += p;
            ++count;
        }
    }
    return 10.0 * std::log10(sum / count);
}

}  // namespace soundsynth
