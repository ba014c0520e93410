/*
 * Checks effects, music and volumes against a real AudioEngine. The fixture writes short tones
 * under the names TarvoSound asks for, resets the engine and then initializes TarvoSound. Effects
 * are followed on two levels: TarvoSound's own flag for an effect number, and the engine's stream
 * id, which changes with each new start. Music is identified by its track number, and volumes pass
 * through the game data's key-value store.
 */
#include "game/shell/TarvoSound.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "game/shell/GameLifetime.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

// A short mono Ogg Vorbis tone: the music channel picks its decoder by the file's extension, so the tracks
// must really be Ogg Vorbis.
void writeTone(const std::string& path, double seconds) {
    constexpr int kRate = 22050;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    // A failed assertion leaves this helper alone, not the test that called it. The arguments ask
    // for one channel at 22050 Hz with quality 0.1.
    ASSERT_EQ(vorbis_encode_init_vbr(&info, 1, kRate, 0.1f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    // Vorbis needs these three header packets ahead of the sound, in this order: identification,
    // comments, codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    auto writePage = [&out, &page] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    // Flushing forces the headers out on pages of their own, so the sound data starts on a new
    // page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    const int frames = static_cast<int>(seconds * kRate);
    // The <= gives one extra pass with count 0, which tells the encoder that the stream ends. For
    // 2 s there are 44100 frames: 43 passes of 1024, one of 68, then the empty one, where done
    // grows by 1 to leave the loop.
    for (int done = 0; done <= frames;) {
        const int count = std::min(1024, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                // The phase uses done + i, so the sine runs on without a jump between blocks.
                buffer[0][i] = 0.25f * std::sin(2.0f * float(M_PI) * 440.0f * float(done + i) / kRate);
            }
        }
        vorbis_analysis_wrote(&dsp, count);
        done += count > 0 ? count : 1;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate calls below hand the packets out.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                }
            }
        }
    }
    // Writes whatever is still waiting on a page that did not fill up.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    // The encoder state refers to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

class TarvoSoundTest : public DataTest {
  protected:
    // The tones must exist before sounds are played, and resources_ is ready once the base setup
    // has run. The engine is reset before initialize() so that TarvoSound starts on a new one.
    void SetUp() override {
        DataTest::SetUp();
        for (int id : {EFFECT_TAP, EFFECT_REEL_LOOP}) {
            writeTone(resources_ + TarvoSound::getEffectFile(id), 2.0);
        }
        for (int id : {MUSIC_FISH_SUMMER, MUSIC_FISH_AUTUMN}) {
            writeTone(resources_ + TarvoSound::getMusicFile(id), 2.0);
        }
        engine::AudioEngine::resetInstance();
        ASSERT_TRUE(engine::AudioEngine::getInstance().isAvailable()) << "run with SDL_AUDIODRIVER=dummy";
        TarvoSound::initialize();
    }
    void TearDown() override {
        GameLifetime::resetAll();
        DataTest::TearDown();
    }
    // Asks the engine about one stream, whereas is_effect_playing() takes an effect number.
    static bool streamPlays(unsigned id) { return engine::AudioEngine::getInstance().isEffectPlaying(id); }
};

TEST_F(TarvoSoundTest, LoopingEffectStartsOnceUntilStopped) {
    ASSERT_TRUE(TarvoSound::play_effect(EFFECT_REEL_LOOP, true));
    const unsigned first = TarvoSound::get_effect_stream(EFFECT_REEL_LOOP);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(streamPlays(first));
    // The loop is already running, so the call reports success but keeps the same stream. After
    // stop_effect() the next start gets a new one.
    EXPECT_TRUE(TarvoSound::play_effect(EFFECT_REEL_LOOP, true));
    EXPECT_EQ(TarvoSound::get_effect_stream(EFFECT_REEL_LOOP), first);

    TarvoSound::stop_effect(EFFECT_REEL_LOOP);
    EXPECT_FALSE(streamPlays(first));
    EXPECT_FALSE(TarvoSound::is_effect_playing(EFFECT_REEL_LOOP));
    ASSERT_TRUE(TarvoSound::play_effect(EFFECT_REEL_LOOP, true));
    const unsigned second = TarvoSound::get_effect_stream(EFFECT_REEL_LOOP);
    EXPECT_NE(second, first);
    EXPECT_TRUE(streamPlays(second));
}

TEST_F(TarvoSoundTest, OneShotEffectsStartEveryTimeAndKeepTheirFlag) {
    ASSERT_TRUE(TarvoSound::play_effect(EFFECT_TAP, false));
    const unsigned first = TarvoSound::get_effect_stream(EFFECT_TAP);
    // Without looping, the effect starts again although its flag is set, which gives a new stream
    // id.
    ASSERT_TRUE(TarvoSound::play_effect(EFFECT_TAP, false));
    EXPECT_NE(TarvoSound::get_effect_stream(EFFECT_TAP), first);
    EXPECT_TRUE(TarvoSound::is_effect_playing(EFFECT_TAP));
    // A looping start of an effect whose flag a one-shot left set does not start it again.
    const unsigned last = TarvoSound::get_effect_stream(EFFECT_TAP);
    EXPECT_TRUE(TarvoSound::play_effect(EFFECT_TAP, true));
    EXPECT_EQ(TarvoSound::get_effect_stream(EFFECT_TAP), last);

    TarvoSound::stop_all_effects();
    EXPECT_FALSE(TarvoSound::is_effect_playing(EFFECT_TAP));
    EXPECT_FALSE(streamPlays(last));
    // EFFECT_COUNT is one past the last effect number and is refused.
    EXPECT_FALSE(TarvoSound::play_effect(static_cast<EffectFileId>(EFFECT_COUNT), false));
}

TEST_F(TarvoSoundTest, TracksRestartOnlyWhenTheNumberChanges) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    TarvoSound::play_music(MUSIC_FISH_SUMMER, true);
    EXPECT_EQ(TarvoSound::get_current_music(), 0);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying()) << ::testing::PrintToString(logs_);

    // A paused track stays paused when the same number is asked for again ...
    TarvoSound::pause_music();
    TarvoSound::play_music(MUSIC_FISH_SUMMER, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // ... but track 4 is another track, though the same file: it starts the file again.
    TarvoSound::play_music(MUSIC_FISH_SUMMER_2, true);
    EXPECT_EQ(TarvoSound::get_current_music(), 4);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    TarvoSound::play_music(MUSIC_FISH_SUMMER_3, false);
    EXPECT_EQ(TarvoSound::get_current_music(), 7);

    // Stopping sets the number to -1, so asking for track 7 again counts as a change and starts
    // it. After a pause the number would still match.
    TarvoSound::stop_music();
    EXPECT_EQ(TarvoSound::get_current_music(), -1);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    TarvoSound::play_music(MUSIC_FISH_SUMMER_3, false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(TarvoSoundTest, VolumesLiveInTheKeyValueStoreAsPercent) {
    startFresh();
    TarvoSound::load_volumes();
    EXPECT_FLOAT_EQ(TarvoSound::get_volume_music(), 0.5f);
    EXPECT_FLOAT_EQ(TarvoSound::get_volume_sound(), 0.5f);

    struct Case {
        float music;
        int musicPercent;
        float sound;
        int soundPercent;
    };
    // The percent is cut, not rounded: 0.667 gives 66 and 0.999 gives 99. 0.57f is stored slightly
    // below 0.57, yet its float product with 100 rounds to 57; in double precision it would stay
    // below 57 and be cut to 56. The same goes for 0.29f.
    const Case cases[] = {{0.333f, 33, 0.667f, 66},
                          {0.57f, 57, 0.29f, 29},
                          {0.999f, 99, 0.001f, 0},
                          {1.0f, 100, 0.0f, 0},
                          {0.0f, 0, 1.0f, 100}};
    for (const Case& c : cases) {
        TarvoSound::set_volume_music(c.music);
        TarvoSound::set_volume_sound(c.sound, 7);
        TarvoSound::save_volumes();
        EXPECT_EQ(data_->getIntForKey("keyMusic"), c.musicPercent) << c.music;
        EXPECT_EQ(data_->getIntForKey("keySound"), c.soundPercent) << c.sound;
    }
    // The value is put straight into the store, so the 0.8 below can't be left over from a setter.
    data_->setIntForKey("keyMusic", 80);
    TarvoSound::load_volumes();
    EXPECT_FLOAT_EQ(TarvoSound::get_volume_music(), 0.8f);
}

}  // namespace
