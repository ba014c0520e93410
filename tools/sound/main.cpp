// brookvane-soundsynth: renders one sound recipe (assets/sound/**/*.recipe) to an Ogg Vorbis file.
//   brookvane-soundsynth RECIPE OUTPUT.ogg [--threads N] [--wav OUTPUT.wav] [--depfile FILE] [--verbose]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tools/sound/OggVorbisWriter.h"
#include "tools/sound/RecipeParser.h"
#include "tools/sound/Synthesiser.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: brookvane-soundsynth RECIPE OUTPUT.ogg [--threads N] [--wav FILE] [--depfile FILE] "
                 "[--verbose]\n");
    // Exit status 2 marks a bad command line; failures after the arguments are read return 1.
    return 2;
}

// Writes 16-bit PCM. The lambdas copy integers in the machine's own byte order, so the RIFF header
// needs a little-endian machine.
bool writeWav(const std::string& path, const soundsynth::RenderedSound& s) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // `samples` counts values across all channels: 48000 stereo frames are 96000 values, so 192000
    // bytes.
    auto bytes = static_cast<uint32_t>(s.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(s.channels));
    u32(static_cast<uint32_t>(s.rate));
    u32(static_cast<uint32_t>(s.rate * s.channels * 2));
    u16(static_cast<uint16_t>(s.channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float x : s.samples) {
        // Clamping comes before the cast because converting an out-of-range float to int16_t is
        // undefined. Full scale maps to 32767 and -32767.
        float c = x > 1.0f ? 1.0f : x < -1.0f ? -1.0f : x;
        u16(static_cast<uint16_t>(static_cast<int16_t>(c * 32767.0f)));
    }
    return static_cast<bool>(out);
}

}  // namespace

// Parses the recipe, renders it once, then encodes until the decoded peak fits. The dependency
// file and WAV follow only after the Ogg file is accepted.
int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    std::string recipePath = argv[1], outPath = argv[2], wavPath, depPath;
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 here; 16
    // cores give 4.
    int threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    bool verbose = false;
    for (int i = 3; i < argc; ++i) {
        // An option that lacks its value fails the `i + 1 < argc` test and falls through to
        // usage().
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--wav") == 0 && i + 1 < argc) {
            wavPath = argv[++i];
        } else if (std::strcmp(argv[i], "--depfile") == 0 && i + 1 < argc) {
            depPath = argv[++i];
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            return usage();
        }
    }
    std::ifstream in(recipePath);
    if (!in) {
        std::fprintf(stderr, "brookvane-soundsynth: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    soundsynth::RecipeParser parser;
    // An unreadable include is reported to the parser as nullopt, while an empty file still yields
    // a string.
    parser.setIncludeLoader([](const std::string& path) -> std::optional<std::string> {
        std::ifstream file(path);
        if (!file) {
            return std::nullopt;
        }
        std::stringstream body;
        body << file.rdbuf();
        return body.str();
    });
    auto recipe = parser.parse(text.str(), recipePath);
    if (!recipe) {
        std::fprintf(stderr, "%s\n", parser.error().c_str());
        return 1;
    }
    soundsynth::Synthesiser synth(threads);
    soundsynth::RenderedSound sound = synth.render(*recipe);
    std::vector<std::pair<std::string, std::string>> tags = {{"ENCODER", "brookvane-soundsynth"}};
    // The loop covers the whole file, counted in frames rather than single channel values.
    if (recipe->loop) {
        tags.emplace_back("LOOPSTART", "0");
        tags.emplace_back("LOOPLENGTH", std::to_string(sound.frames()));
    }
    soundsynth::OggVorbisWriter writer;
    // Lossy coding can push a sharp transient past the ceiling; then the file is written again a
    // little quieter until what the game decodes stays below it.
    const float ceiling = static_cast<float>(std::pow(10.0, (recipe->peakDb + 0.5) / 20.0));
    // At most four writes: attempt 3 is accepted even if its peak is still too high. With peakDb
    // at -1 the ceiling is 10^(-0.5/20), about 0.944.
    for (int attempt = 0;; ++attempt) {
        if (!writer.write(outPath, sound, recipe->quality, tags)) {
            std::fprintf(stderr, "brookvane-soundsynth: %s\n", writer.error().c_str());
            return 1;
        }
        std::optional<float> peak = soundsynth::OggVorbisWriter::decodedPeak(outPath);
        if (!peak) {
            std::fprintf(stderr, "brookvane-soundsynth: %s does not decode\n", outPath.c_str());
            return 1;
        }
        if (*peak <= ceiling || attempt == 3) {
            // The report shows the decoded peak. The floor keeps log10 away from zero, so silence
            // reads -180 dB.
            sound.peakDb = 20.0 * std::log10(std::max(*peak, 1e-9f));
            break;
        }
        // The extra 2% leaves room for the next encoding to differ. A peak of 1.0 against 0.944
        // gives a gain of about 0.925. Samples change in place, so gains accumulate over attempts.
        float gain = 0.98f * ceiling / *peak;
        for (float& x : sound.samples) {
            x *= gain;
        }
        // Scaling every sample shifts the RMS level by the same decibels, about -0.68 for a gain
        // of 0.925.
        sound.rmsDb += 20.0 * std::log10(gain);
    }
    if (!depPath.empty()) {
        // The build reruns this sound when the recipe or any file it includes changes.
        std::ofstream dep(depPath);
        dep << outPath << ": " << recipePath;
        for (const std::string& file : parser.includedFiles()) {
            dep << " " << file;
        }
        dep << "\n";
        if (!dep) {
            std::fprintf(stderr, "brookvane-soundsynth: cannot write %s\n", depPath.c_str());
            return 1;
        }
    }
    // Runs after the encoding loop, so the WAV carries the same reductions as the final Ogg file.
    if (!wavPath.empty() && !writeWav(wavPath, sound)) {
        std::fprintf(stderr, "brookvane-soundsynth: cannot write %s\n", wavPath.c_str());
        return 1;
    }
    // Even without --verbose, a peak-limited sound is reported when it ends more than 3 dB under
    // target: for -18, a result of -21.5 prints and -20 does not.
    if (verbose || (sound.peakLimited && sound.rmsDb < recipe->rmsDb - 3.0)) {
        std::printf("%s: %.2f s, %d ch, rms %.1f dBFS (target %.1f), peak %.1f dBFS%s\n", recipePath.c_str(),
                    static_cast<double>(sound.frames()) / sound.rate, sound.channels, sound.rmsDb,
                    recipe->rmsDb, sound.peakDb, sound.peakLimited ? " (held back by the peak ceiling)" : "");
    }
    return 0;
}
