// Checks the built sound tree the game loads: every effect and music file it names is there, decodes,
// is not silent, does not clip, sits at the loudness of its group, and every file the game loops flows
// from its end into its start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>

#include "tests/unit/sound/OggDecoder.h"

namespace {

// One table of paths drives a plain test that pins the table's layout and two parameterised
// suites, one over every row and one over the rows marked as looping. Each case decodes its own
// file, so cases share no samples. The first suite reduces a file to its peak, its length and one
// loudness figure, then compares that figure with a band picked by the group's numeric value, so
// these enumerators must stay in the order of the bands. The second treats each channel as a ring
// and compares the seam with the wave around it.
enum class Group { Interface, Fishing, Ambience, Music };

struct SoundFile {
    // Relative to the resources folder and starting with "sound/", a prefix testName cuts off by
    // length without checking it.
    const char* path;
    Group group;
    bool loops;  // the game plays it looping
};

// The effect files by effect number, then the music files (tracks 0-13 share the season pieces).
const SoundFile kSounds[] = {
    {"sound/sfx/ogg/coin.ogg", Group::Interface, false},
    {"sound/sfx/ogg/coin_collect.ogg", Group::Interface, false},
    {"sound/sfx/ogg/tap.ogg", Group::Interface, false},
    {"sound/sfx/ogg/bell.ogg", Group::Interface, false},
    {"sound/sfx/ogg/achievment.ogg", Group::Interface, false},
    {"sound/fishing/ogg/fish_splash_01.ogg", Group::Fishing, false},
    {"sound/fishing/ogg/fish_splash_02.ogg", Group::Fishing, false},
    {"sound/fishing/ogg/fish_splash_03.ogg", Group::Fishing, false},
    {"sound/fishing/ogg/fishing_reel_loop.ogg", Group::Fishing, true},
    {"sound/fishing/ogg/fishing_reel_loop_v2.ogg", Group::Fishing, true},
    {"sound/fishing/ogg/fishing_reel_loop_v3.ogg", Group::Fishing, true},
    {"sound/fishing/ogg/fishing_reel_loop_v4.ogg", Group::Fishing, true},
    {"sound/fishing/ogg/fishing_reel_loop_v5.ogg", Group::Fishing, true},
    {"sound/fishing/ogg/whoosh_fishing_rod.ogg", Group::Fishing, false},
    {"sound/fishing/ogg/whoosh_fishing_rod_v2.ogg", Group::Fishing, false},
    {"sound/fishing/ogg/whoosh_fishing_rod_v3.ogg", Group::Fishing, false},
    {"sound/ambience/ogg/birds_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/birds_2.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/birds_loop.ogg", Group::Ambience, true},
    {"sound/ambience/ogg/duck_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/frogs_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/frogs_2.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/frogs_3.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/grasshopper_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/grasshopper_2.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/insect_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/insect_2.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/insect_3.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/insect_4.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/river_loop.ogg", Group::Ambience, true},
    {"sound/ambience/ogg/seagul_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/seagul_2.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/water_1.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/water_2.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/water_3.ogg", Group::Ambience, false},
    {"sound/ambience/ogg/water_4.ogg", Group::Ambience, false},
    {"sound/main/ogg/fish_summer.ogg", Group::Music, true},
    {"sound/main/ogg/fish_autumn.ogg", Group::Music, true},
    {"sound/main/ogg/fish_spring.ogg", Group::Music, true},
    {"sound/main/ogg/fish_winter.ogg", Group::Music, true},
    {"sound/main/mp3/fish_summer.ogg", Group::Music, true},
    {"sound/main/mp3/fish_spring.ogg", Group::Music, true},
    {"sound/main/mp3/fish_autumn.ogg", Group::Music, true},
    {"sound/main/mp3/fish_winter.ogg", Group::Music, true},
    {"sound/main/ogg/angling.ogg", Group::Music, true},
    {"sound/main/ogg/catch.ogg", Group::Music, false},
    {"sound/main/ogg/lost.ogg", Group::Music, false},
};
// Splits the table: rows 0 to 35 are effects, the rest music. A new effect row has to raise this
// number too.
constexpr size_t kEffectCount = 36;

// Gated loudness: the mean power of the 50 ms blocks within 30 dB of the loudest, in dBFS.
double gatedRmsDb(const DecodedSound& s) {
    // 2205 frames at 44100 Hz, 1102 at 22050 Hz. The rate must be at least 20, or the block is 0
    // and the loop below never advances.
    size_t block = static_cast<size_t>(s.rate / 20);
    std::vector<double> powers;
    for (size_t i = 0; i < s.frames(); i += block) {
        size_t end = std::min(s.frames(), i + block);
        double sum = 0.0;
        for (const auto& ch : s.channelSamples) {
            for (size_t k = i; k < end; ++k) {
                sum += static_cast<double>(ch[k]) * ch[k];
            }
        }
        // Divides by the samples really summed, so a short last block is not read as quieter than
        // it is.
        powers.push_back(sum / static_cast<double>((end - i) * s.channelSamples.size()));
    }
    // Needs at least one frame; an empty sound has no block to take the maximum of.
    double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    int count = 0;
    for (double p : powers) {
        // A power ratio of 1e-3 is 30 dB. Blocks of 0.01, 0.01 and 0.000001 drop the third and
        // give -20 dBFS; counting the pause would give about -21.8.
        if (p >= loudest * 1e-3) {
            sum += p;
            ++count;
        }
    }
    // Full silence would take the logarithm of 0, so it gets a fixed figure far below every limit.
    return loudest > 0.0 ? 10.0 * std::log10(sum / count) : -200.0;
}

std::string resourcePath(const char* path) {
    return std::string(BROOKVANE_RESOURCES_DIR) + "/" + path;
}

std::vector<SoundFile> loopingSounds() {
    std::vector<SoundFile> loops;
    for (const SoundFile& f : kSounds) {
        if (f.loops) {
            loops.push_back(f);
        }
    }
    return loops;
}

// Keeps the folder in the name because main/ogg and main/mp3 hold files of the same name and test
// names must be unique: "sound/main/mp3/fish_summer.ogg" becomes "main_mp3_fish_summer_ogg".
std::string testName(const ::testing::TestParamInfo<SoundFile>& info) {
    std::string name = std::string(info.param.path).substr(std::string("sound/").size());
    for (char& c : name) {
        // The cast matters: std::isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

class SoundAssets : public ::testing::TestWithParam<SoundFile> {};
class LoopingSounds : public ::testing::TestWithParam<SoundFile> {};

// Test output names the file, not the bytes of the table row.
void PrintTo(const SoundFile& f, std::ostream* os) {
    *os << f.path;
}

}  // namespace

TEST(SoundAssetList, CoversEveryEffectAndMusicFileTheGameNames) {
    // 36 effects by number and the distinct files of the 17 music tracks.
    std::set<std::string> music;
    for (size_t i = kEffectCount; i < std::size(kSounds); ++i) {
        music.insert(kSounds[i].path);
    }
    // The set drops repeats, so the sizes match only when no music path is listed twice.
    EXPECT_EQ(music.size(), std::size(kSounds) - kEffectCount);
    EXPECT_EQ(music.size(), 11u);
    // Pins two positions, so a row inserted, removed or moved among the effects shows up even if
    // the total still fits.
    EXPECT_EQ(std::string(kSounds[8].path), "sound/fishing/ogg/fishing_reel_loop.ogg");
    EXPECT_EQ(std::string(kSounds[35].path), "sound/ambience/ogg/water_4.ogg");
}

TEST_P(SoundAssets, DecodesIsAudibleAndDoesNotClip) {
    const SoundFile& f = GetParam();
    std::string path = resourcePath(f.path);
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing (build the 'resources' target)";
    std::string error;
    auto sound = decodeOgg(path, error);
    // Stops the case here, since everything below reads the decoded sound.
    ASSERT_TRUE(sound) << path << ": " << error;
    EXPECT_TRUE(sound->channels == 1 || sound->channels == 2) << path;
    EXPECT_TRUE(sound->rate == 44100 || sound->rate == 22050) << path;
    double seconds = static_cast<double>(sound->frames()) / sound->rate;
    EXPECT_GT(seconds, 0.03) << path;
    float peak = 0.0f;
    for (const auto& ch : sound->channelSamples) {
        for (float x : ch) {
            peak = std::max(peak, std::abs(x));
        }
    }
    EXPECT_LT(peak, 0.98f) << path << " clips";
    double rms = gatedRmsDb(*sound);
    // Looser than every band below; a file this quiet fails both checks, and this one says why.
    EXPECT_GT(rms, -40.0) << path << " is nearly silent";

    // Each group is levelled to one loudness so no sound jumps out of the mix or gets lost in it.
    struct Band {
        double lo, hi;
    };
    // In the order of Group. A file at -24 dBFS passes as Fishing but is too quiet for Interface.
    const Band bands[] = {{-22.0, -15.0}, {-26.0, -17.0}, {-29.0, -19.0}, {-23.0, -16.0}};
    const Band& band = bands[static_cast<int>(f.group)];
    EXPECT_GE(rms, band.lo) << path;
    EXPECT_LE(rms, band.hi) << path;

    // One-shot pieces such as catch.ogg are exempt from these length limits.
    if (f.group == Group::Music && f.loops) {
        EXPECT_GE(seconds, 25.0) << path;
        EXPECT_LE(seconds, 120.0) << path;
    }
}

TEST_P(LoopingSounds, LoopWithoutAClickAtTheSeam) {
    const SoundFile& f = GetParam();
    std::string error;
    auto sound = decodeOgg(resourcePath(f.path), error);
    ASSERT_TRUE(sound) << f.path << ": " << error;
    // Signed, because the indices below go negative to reach back across the seam.
    const long n = static_cast<long>(sound->frames());
    const long window = sound->rate / 200;  // 5 ms either side of the seam
    // Keeps the stretches before and after the seam from overlapping, and rules out n = 0 before
    // the modulo below.
    ASSERT_GT(n, 4 * window);
    for (const auto& ch : sound->channelSamples) {
        // Wraps any index onto the loop. The remainder of a negative number is negative in C++,
        // hence the added n: with n = 1000, at(-1) reads sample 999 and at(1000) reads sample 0.
        auto at = [&](long i) { return static_cast<double>(ch[static_cast<size_t>((i % n + n) % n)]); };
        // The largest step and bend of the wave in the last and first 5 ms, away from the seam itself.
        double step = 0.0, bend = 0.0;
        for (long i = -window; i < window; ++i) {
            // Leaves out the differences that cross the seam, plus one on either side, so a click
            // cannot raise the limit it is measured against.
            if (i < -2 || i > 1) {
                step = std::max(step, std::abs(at(i + 1) - at(i)));
                bend = std::max(bend, std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
            }
        }
        double seamStep = std::abs(at(0) - at(-1));
        // Takes both bends that span the seam. Samples 0.1, 0.2 | 0.1, 0.0 step by 0.1 throughout,
        // so the step check passes, but the bend at the seam is 0.2 against 0 elsewhere.
        double seamBend =
            std::max(std::abs(at(0) - 2 * at(-1) + at(-2)), std::abs(at(1) - 2 * at(0) + at(-1)));
        // The fixed 0.002 leaves room where the surroundings are almost flat. With a nearby step
        // of 0.01 the limit is 0.017.
        EXPECT_LE(seamStep, 1.5 * step + 0.002) << f.path << ": the last and first samples jump";
        EXPECT_LE(seamBend, 1.5 * bend + 0.002) << f.path << ": the wave kinks at the seam";
        // Nor does the level drop away or burst in at the seam.
        double before = 0.0, after = 0.0;
        // Sums energy outwards from the seam, backwards from the last sample and forwards from the
        // first.
        for (long i = 0; i < window; ++i) {
            before += at(-1 - i) * at(-1 - i);
            after += at(i) * at(i);
        }
        // The small terms keep silence defined: two silent sides give 0 dB, while silence on one
        // side only gives a huge ratio. The 12 dB limit is about 16 times the energy, or 4 times
        // the amplitude.
        double ratioDb = 10.0 * std::log10((after + 1e-12) / (before + 1e-12));
        EXPECT_LT(std::abs(ratioDb), 12.0)
            << f.path << ": the level changes by " << ratioDb << " dB at the seam";
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundAssets, ::testing::ValuesIn(kSounds), testName);
// These files also run in the suite above, which checks their level and length.
INSTANTIATE_TEST_SUITE_P(LoopedByTheGame, LoopingSounds, ::testing::ValuesIn(loopingSounds()), testName);
