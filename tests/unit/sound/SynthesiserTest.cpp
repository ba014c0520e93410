#include "tools/sound/Synthesiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/unit/sound/OggDecoder.h"
#include "tools/sound/OggVorbisWriter.h"
#include "tools/sound/RecipeParser.h"

using soundsynth::RenderedSound;
using soundsynth::Synthesiser;

namespace {

soundsynth::Recipe parse(const std::string& text) {
    soundsynth::RecipeParser parser;
    auto recipe = parser.parse(text, "test.recipe");
    EXPECT_TRUE(recipe) << parser.error();
    return recipe.value_or(soundsynth::Recipe());
}

float peakOf(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) {
        p = std::max(p, std::abs(x));
    }
    return p;
}

double rmsOf(const std::vector<float>& s, size_t from, size_t to, int channels) {
    double sum = 0.0;
    for (size_t i = from * channels; i < to * channels; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>((to - from) * channels));
}

// A loop with a bell struck just before its end, a noise bed and a room: everything that could leave a
// seam if the end did not flow into the start.
const char* kLoopRecipe = R"(sound channels=2 rate=22050 length=1.5 seed=3
loop
level rms=-20 peak=-1.5
reverb room=0.7 damp=0.3
echo time=0.2 feedback=0.4
instrument bell partials ratios=1,2.76 ring=0.8 reverb=0.4 echo=0.3
instrument wash noise color=pink filter=bandpass cutoff=900 q=1 ampwobble=2,0.5 spread=1
note bell at=1.45 freq=880
note bell at=0.5 freq=660
bed wash gain=0.2
)";

}  // namespace

TEST(Synthesiser, SameRecipeGivesTheSameSamplesOnAnyNumberOfThreads) {
    soundsynth::Recipe recipe = parse(kLoopRecipe);
    RenderedSound one = Synthesiser(1).render(recipe);
    RenderedSound four = Synthesiser(4).render(recipe);
    ASSERT_FALSE(one.samples.empty());
    EXPECT_EQ(one.samples, four.samples);
}

TEST(Synthesiser, LoopEndFlowsIntoItsStart) {
    RenderedSound s = Synthesiser(2).render(parse(kLoopRecipe));
    ASSERT_EQ(s.frames(), static_cast<int64_t>(1.5 * 22050));
    const size_t n = static_cast<size_t>(s.frames());
    // The bell struck 50 ms before the end rings on at the start of the loop.
    EXPECT_GT(rmsOf(s.samples, 0, 2205, 2), 2.0 * rmsOf(s.samples, n - 2205, n - 1103, 2));
    // Across the seam the wave moves no more than it does from one sample to the next nearby, in level
    // and in slope.
    for (int c = 0; c < 2; ++c) {
        auto at = [&](long i) {
            return s.samples[static_cast<size_t>((i + static_cast<long>(n)) % static_cast<long>(n)) * 2 + c];
        };
        double largestStep = 0.0, largestBend = 0.0;
        for (long i = -220; i < 220; ++i) {
            if (i != -1 && i != 0 && i != -2) {
                largestStep = std::max(largestStep, static_cast<double>(std::abs(at(i + 1) - at(i))));
                largestBend =
                    std::max(largestBend, static_cast<double>(std::abs(at(i + 1) - 2 * at(i) + at(i - 1))));
            }
        }
        EXPECT_LE(std::abs(at(0) - at(-1)), largestStep * 1.2 + 1e-4);
        EXPECT_LE(std::abs(at(0) - 2 * at(-1) + at(-2)), largestBend * 1.2 + 1e-4);
        EXPECT_LE(std::abs(at(1) - 2 * at(0) + at(-1)), largestBend * 1.2 + 1e-4);
    }
}

TEST(Synthesiser, LevelsToTheTargetWithoutPassingTheCeiling) {
    struct Case {
        const char* recipe;
        double rms;
    };
    const Case cases[] = {
        // A steady tone: the RMS target is reached exactly.
        {"sound\nlevel rms=-20 peak=-1\ninstrument t osc wave=sine\nnote t at=0 dur=1 freq=440\n", -20.0},
        // Sharp clicks: the limiter may take up to 6 dB off the peaks; the level lands near the target.
        {"sound length=1\nloop\nlevel rms=-23 peak=-3\ninstrument c partials ring=0.02 strike=1\n"
         "repeat c every=0.05 from=0.01 to=1 freq=3000\n",
         -23.0},
    };
    for (const Case& c : cases) {
        RenderedSound s = Synthesiser(2).render(parse(c.recipe));
        EXPECT_NEAR(Synthesiser::gatedRmsDb(s.samples, s.channels, s.rate), c.rms, 1.0) << c.recipe;
        EXPECT_LE(20.0 * std::log10(peakOf(s.samples)), -0.99) << c.recipe;
    }
    // A lone click cannot reach a loud RMS within 6 dB of limiting: the ceiling wins and nothing clips.
    RenderedSound click = Synthesiser(1).render(parse(
        "sound\nlevel rms=-6 peak=-3\ninstrument c partials ring=0.01 strike=1\nnote c at=0 freq=3000\n"));
    EXPECT_TRUE(click.peakLimited);
    EXPECT_LE(20.0 * std::log10(peakOf(click.samples)), -2.99);
}

TEST(Synthesiser, OneShotEndsWhenItsTailHasDiedAway) {
    RenderedSound s = Synthesiser(1).render(
        parse("sound rate=44100\ninstrument d partials ring=0.2\nnote d at=0.1 freq=1000\n"));
    double seconds = static_cast<double>(s.frames()) / s.rate;
    EXPECT_GT(seconds, 0.25);
    EXPECT_LT(seconds, 0.35);
    EXPECT_EQ(s.samples.back(), 0.0f);  // faded, not cut
}

TEST(OggVorbisWriter, WritesAFileThatDecodesToTheSameSound) {
    RenderedSound s = Synthesiser(2).render(parse(kLoopRecipe));
    std::filesystem::path path = std::filesystem::temp_directory_path() / "brookvane_sound_roundtrip.ogg";
    soundsynth::OggVorbisWriter writer;
    ASSERT_TRUE(writer.write(path.string(), s, 0.4, {{"LOOPSTART", "0"}})) << writer.error();
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    std::string error;
    auto decoded = decodeOgg(path.string(), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->rate, 22050);
    ASSERT_EQ(static_cast<int64_t>(decoded->frames()), s.frames());
    double diff = 0.0, signal = 0.0;
    for (size_t i = 0; i < decoded->frames(); ++i) {
        for (int c = 0; c < 2; ++c) {
            double a = s.samples[i * 2 + static_cast<size_t>(c)];
            double b = decoded->channelSamples[static_cast<size_t>(c)][i];
            diff += (a - b) * (a - b);
            signal += a * a;
        }
    }
    EXPECT_LT(10.0 * std::log10(diff / signal), -15.0);  // lossy, but the same sound

    // Writing again gives the same bytes.
    std::filesystem::path again = std::filesystem::temp_directory_path() / "brookvane_sound_roundtrip2.ogg";
    ASSERT_TRUE(writer.write(again.string(), s, 0.4, {{"LOOPSTART", "0"}}));
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(path), bytes(again));
    std::filesystem::remove(path);
    std::filesystem::remove(again);

    EXPECT_FALSE(writer.write("/nonexistent-folder/x.ogg", s, 0.4, {}));
    EXPECT_NE(writer.error().find("/nonexistent-folder/x.ogg.part"), std::string::npos);
}
