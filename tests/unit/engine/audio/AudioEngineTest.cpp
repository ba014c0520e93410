// The audio player against SDL2_mixer's real mixer: the disk driver writes what was mixed to a file (raw
// 16-bit stereo at 44.1 kHz, in real time), the dummy driver plays without a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace fs = std::filesystem;
using engine::AudioEngine;

namespace {

// The rate of both the tone files written here and the raw captures, so one constant turns frame
// counts into seconds: 8820 frames are 0.2 s.
constexpr int kRate = 44100;

// Low byte first, as WAV files need, whatever the byte order of the machine: 0x1234 goes out as 34
// 12.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

// A mono 16-bit sine wave file.
void writeSineWav(const fs::path& path, double hz, double seconds, double amplitude) {
    // The fraction of a frame is cut off. 0.2 s gives 8820 frames, which take 17640 bytes in the
    // data chunk.
    const auto frames = std::uint32_t(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts all that follows this field: 4 bytes of "WAVE", 24 of the format chunk,
    // 8 of the data header, then the samples. For 8820 frames it is 17676.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk holds 16 bytes: format 1 (plain PCM), one channel, the rate, bytes per
    // second, bytes per frame and bits per sample.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The amplitude is a fraction of full scale, so 0.5 peaks near 16384. At 441 Hz one period
        // is exactly 100 frames.
        const double s = amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / kRate);
        // The cast to unsigned keeps the two's complement bits, which is how negative samples are
        // stored.
        put16(out, std::uint16_t(std::int16_t(std::lround(s))));
    }
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// What was heard on one side. Length and frequency are measured between the first and the last
// non-zero sample, so the silence around a sound does not count.
struct Channel {
    int peak = 0;
    std::size_t first = 0, last = 0;  // frames of the first and the last sample that is not silence
    int upCrossings = 0;

    // A side that stayed silent has both frames at 0 and gives 0 s, which also keeps hz() from
    // dividing by zero.
    double seconds() const { return last > first ? double(last - first) / kRate : 0.0; }
    // The 0.2 s tone at 441 Hz has 88 upward crossings, which reads as about 440 Hz: close, but
    // limited by counting whole crossings.
    double hz() const { return seconds() > 0 ? upCrossings / seconds() : 0.0; }
};

struct Capture {
    Channel left, right;
};

// The mixer writes exact zeros while nothing plays, so any other sample belongs to a sound.
Capture analyse(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture c;
    Channel* sides[2] = {&c.left, &c.right};
    int previous[2] = {0, 0};
    // A stereo frame is four bytes, left sample then right, low byte first. The bound skips an
    // incomplete frame at the end.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const std::size_t frame = i / 4;
        for (int side = 0; side < 2; ++side) {
            // Plain char may be signed: without this cast a low byte of 0xff would become -1 and
            // overwrite the high byte when the two are joined.
            const auto lo = std::uint8_t(bytes[i + 2 * side]);
            const auto hi = std::uint8_t(bytes[i + 2 * side + 1]);
            // Going through 16 bits restores the sign: bytes 00 c0 give 0xc000, which is -16384.
            const int v = std::int16_t(std::uint16_t(lo | (hi << 8)));
            Channel& ch = *sides[side];
            ch.peak = std::max(ch.peak, std::abs(v));
            if (v != 0) {
                if (ch.first == 0) {
                    ch.first = frame;
                }
                ch.last = frame;
            }
            // The sample before must be below zero, so the step from silence into the tone is not
            // counted as a crossing.
            if (previous[side] < 0 && v >= 0) {
                ++ch.upCrossings;
            }
            previous[side] = v;
        }
    }
    return c;
}

// Gives every test two freshly written tones in a folder of its own, and drops the player
// afterwards so that no streams or volumes carry over to the next test.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("brookvane-audio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run with the same process id may have left files behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        tone_ = (dir_ / "tone.wav").string();
        writeSineWav(tone_, 441.0, 0.2, 0.5);
        shortTone_ = (dir_ / "short.wav").string();
        writeSineWav(shortTone_, 441.0, 0.05, 0.5);
    }
    void TearDown() override {
        // The player goes before the folder, since it may still have a capture file open there.
        AudioEngine::resetInstance();
        ::unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir_);
    }

    // Opens the player on the given driver, writing to `raw` with the disk driver.
    AudioEngine& open(const char* driver, const fs::path& raw = {}) {
        // SDL reads these variables when audio is opened, so the old player must be gone and the
        // environment set before the new one is asked for.
        AudioEngine::resetInstance();
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        if (!raw.empty()) {
            ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        }
        return AudioEngine::getInstance();
    }

    fs::path dir_;
    std::string tone_, shortTone_;
};

TEST_F(AudioEngineTest, PlayedEffectsReachTheOutputWithTheirVolumePanAndPitch) {
    // The tone itself peaks at 0.5, so volume 0.5 and gain 0.5 leave 0.5 * 0.5 * 0.5 = 0.125. A
    // full pan silences one side and leaves the other at 0.5, not louder. Pitch 2 doubles 441 Hz
    // to 882 and halves 0.2 s to 0.1.
    struct Case {
        const char* name;
        float effectsVolume, gain, pan, pitch;
        double leftPeak, rightPeak;  // of full scale
        double hz;
        double seconds;
    };
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, 0.0f, 1.0f, 0.5, 0.5, 441.0, 0.2},
        {"volume and gain multiply", 0.5f, 0.5f, 0.0f, 1.0f, 0.125, 0.125, 441.0, 0.2},
        {"panned left", 1.0f, 1.0f, -1.0f, 1.0f, 0.5, 0.0, 441.0, 0.2},
        {"panned right", 1.0f, 1.0f, 1.0f, 1.0f, 0.0, 0.5, 441.0, 0.2},
        {"an octave up plays twice as fast", 1.0f, 1.0f, 0.0f, 2.0f, 0.5, 0.5, 882.0, 0.1},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file, so one capture never holds the sound of another.
        const fs::path raw = dir_ / ("out" + std::to_string(index++) + ".raw");
        AudioEngine& audio = open("disk", raw);
        ASSERT_TRUE(audio.isAvailable()) << SDL_GetError();
        audio.setEffectsVolume(c.effectsVolume);
        ASSERT_NE(audio.playEffect(tone_, false, c.pitch, c.pan, c.gain), 0u);
        // The disk driver runs in real time: 400 ms is twice the longest tone, which leaves room
        // for a late start.
        sleepMs(400);
        // Closes the player before the capture is read, so the file is no longer being written.
        AudioEngine::resetInstance();

        const Capture got = analyse(raw);
        EXPECT_NEAR(got.left.peak / 32767.0, c.leftPeak, 0.02);
        EXPECT_NEAR(got.right.peak / 32767.0, c.rightPeak, 0.02);
        // A side that should be silent has no length or frequency to measure, so the panned right
        // case is measured on the right.
        const Channel& heard = c.leftPeak > 0 ? got.left : got.right;
        EXPECT_NEAR(heard.seconds(), c.seconds, 0.01);
        // One crossing more or less shifts the result by 5 Hz over 0.2 s and by 10 Hz over 0.1 s.
        // The 3 percent allow 13 and 26 Hz.
        EXPECT_NEAR(heard.hz(), c.hz, c.hz * 0.03);
    }
}

TEST_F(AudioEngineTest, MusicReachesTheOutputAtItsVolume) {
    const fs::path raw = dir_ / "music.raw";
    AudioEngine& audio = open("disk", raw);
    ASSERT_TRUE(audio.isAvailable());
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic(tone_, false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    sleepMs(400);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a track played once ends";
    AudioEngine::resetInstance();
    const Capture got = analyse(raw);
    // The tone's own 0.5 times the music volume of 0.5.
    EXPECT_NEAR(got.left.peak / 32767.0, 0.25, 0.02);
    EXPECT_NEAR(got.left.seconds(), 0.2, 0.01);
}

// All streams loop, so none can end by itself and a stream found silent was stopped by a call.
TEST_F(AudioEngineTest, StreamIdsAreDistinctAndStopOnlyTheirOwnStream) {
    AudioEngine& audio = open("dummy");
    ASSERT_TRUE(audio.isAvailable());
    const unsigned a = audio.playEffect(tone_, true);
    const unsigned b = audio.playEffect(tone_, true);
    const unsigned c = audio.playEffect(shortTone_, true);
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    audio.stopEffect(b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_TRUE(audio.isEffectPlaying(c));

    // A new stream may take b's mixer channel; b's old id must not reach it.
    const unsigned d = audio.playEffect(tone_, true);
    audio.stopEffect(b);
    EXPECT_TRUE(audio.isEffectPlaying(d));
    // The id of a stopped stream is not handed out again, which is what makes the stale stop above
    // harmless.
    EXPECT_NE(d, b);

    audio.stopAllEffects();
    for (unsigned id : {a, c, d}) {
        EXPECT_FALSE(audio.isEffectPlaying(id));
    }
}

TEST_F(AudioEngineTest, LoopingEffectsKeepPlayingAndOneShotsEnd) {
    AudioEngine& audio = open("dummy");
    ASSERT_TRUE(audio.isAvailable());
    const unsigned looping = audio.playEffect(shortTone_, true);
    const unsigned once = audio.playEffect(shortTone_, false);
    ASSERT_TRUE(audio.isEffectPlaying(once));
    // Six times the length of the short tone: the one-shot is long over and the loop has started
    // again several times.
    sleepMs(300);
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    EXPECT_FALSE(audio.isEffectPlaying(once));
}

TEST_F(AudioEngineTest, PausedEffectsHoldTheirPlaceUntilResumed) {
    AudioEngine& audio = open("dummy");
    const unsigned a = audio.playEffect(shortTone_, false);
    const unsigned b = audio.playEffect(shortTone_, false);
    audio.pauseAllEffects();
    // Four times the tone's length. Both would have ended by now if the pause let them run on. A
    // paused effect still counts as playing.
    sleepMs(200);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.resumeEffect(a);
    sleepMs(250);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b)) << "b was not resumed";

    audio.resumeAllEffects();
    sleepMs(250);
    EXPECT_FALSE(audio.isEffectPlaying(b));
}

TEST_F(AudioEngineTest, MusicPausesResumesStopsAndReplaysKeptData) {
    AudioEngine& audio = open("dummy");
    audio.playBackgroundMusic(tone_, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music does not count as playing, unlike a paused effect.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    sleepMs(300);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a looping track outlasts its length";

    // The flag says whether the decoded track is released: false keeps it for the replay below,
    // true drops it.
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The track was kept: it replays even though the file is gone.
    fs::remove(tone_);
    audio.playBackgroundMusic(tone_, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic(tone_, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "released data is read again from the missing file";
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesPlayNothing) {
    const std::string broken = (dir_ / "broken.ogg").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player reads it.
    std::ofstream(broken) << "this is not a sound";
    AudioEngine& audio = open("dummy");
    ASSERT_TRUE(audio.isAvailable());
    // One file that does not exist and one that exists but cannot be decoded must fail in the same
    // way: id 0, no preload, no music.
    for (const std::string& path : {(dir_ / "missing.ogg").string(), broken}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(audio.playEffect(path, true), 0u);
        EXPECT_FALSE(audio.preloadEffect(path));
        audio.playBackgroundMusic(path, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    EXPECT_TRUE(audio.preloadEffect(tone_));
    const unsigned id = audio.playEffect(tone_, true);
    EXPECT_NE(id, 0u) << "a bad file does not break the player";
    audio.unloadEffect(tone_);
    EXPECT_FALSE(audio.isEffectPlaying(id)) << "unloading stops the effect's streams";
}

TEST_F(AudioEngineTest, PathsGoThroughTheResolver) {
    AudioEngine& audio = open("dummy");
    std::vector<std::string> asked;
    // Only one name is known here, and the empty path stands for not found. Every lookup is noted,
    // so the list shows which calls reached the resolver.
    audio.setPathResolver([&](const std::string& name) {
        asked.push_back(name);
        return name == "sound/sfx/ogg/tap.ogg" ? tone_ : std::string();
    });
    EXPECT_NE(audio.playEffect("sound/sfx/ogg/tap.ogg"), 0u);
    EXPECT_EQ(audio.playEffect("sound/sfx/ogg/none.ogg"), 0u);
    EXPECT_NE(audio.playEffect("sound/sfx/ogg/tap.ogg", false, 1.5f), 0u);
    EXPECT_EQ(audio.playEffect("x"), 0u);
    EXPECT_EQ(asked, (std::vector<std::string>{"sound/sfx/ogg/tap.ogg", "sound/sfx/ogg/none.ogg", "x"}))
        << "a decoded effect is not looked up again, not even for a pitched copy";
}

TEST_F(AudioEngineTest, VolumesAreClampedAndKept) {
    AudioEngine& audio = open("dummy");
    audio.setEffectsVolume(1.7f);
    audio.setBackgroundMusicVolume(-0.2f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    audio.setEffectsVolume(0.33f);
    audio.setBackgroundMusicVolume(0.5f);
    // The exact value must come back. A volume read back from SDL2_mixer's 128 steps would be 42 /
    // 128, about 0.328, and fail here.
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.33f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceEverythingIsSilent) {
    // SDL has no driver of this name, so opening the audio fails.
    AudioEngine& audio = open("bogus");
    EXPECT_FALSE(audio.isAvailable());
    EXPECT_EQ(audio.playEffect(tone_, true), 0u);
    EXPECT_FALSE(audio.preloadEffect(tone_));
    audio.playBackgroundMusic(tone_, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // These calls have no result to check. The test passes when they return without a device, even
    // for an id that was never given out.
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopEffect(1);
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic(true);
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f) << "volumes are kept for when the settings are saved";

    // The next open with a working driver plays again.
    EXPECT_TRUE(open("dummy").isAvailable());
}

}  // namespace
