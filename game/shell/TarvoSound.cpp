/*
 * Plays music and effects by number through the engine's audio player, with its state in
 * file-level variables shared by the static methods. Numbers are range-checked and turned into
 * file paths. gEffects and gCurrentMusic record what was asked for here, not what the player is
 * still sounding. Calls to the player go through audio(), which notes that the engine was used, so
 * destroy can leave an unused one alone. Volumes are fractions at the player and whole percent in
 * DataModel.
 */
#include "game/shell/TarvoSound.h"

#include <array>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "game/data/DataModel.h"

namespace {

// Indexed by MusicFileId, so the order must follow the enum. A list that is too short still
// compiles and leaves null pointers at its end.
constexpr const char* kMusicFiles[MUSIC_COUNT] = {
    "sound/main/ogg/fish_summer.ogg", "sound/main/ogg/fish_autumn.ogg", "sound/main/ogg/fish_spring.ogg",
    "sound/main/ogg/fish_winter.ogg", "sound/main/ogg/fish_summer.ogg", "sound/main/ogg/fish_spring.ogg",
    "sound/main/ogg/fish_autumn.ogg", "sound/main/ogg/fish_summer.ogg", "sound/main/ogg/fish_autumn.ogg",
    "sound/main/mp3/fish_summer.ogg", "sound/main/mp3/fish_spring.ogg", "sound/main/mp3/fish_autumn.ogg",
    "sound/main/mp3/fish_winter.ogg", "sound/main/mp3/fish_spring.ogg", "sound/main/ogg/angling.ogg",
    "sound/main/ogg/catch.ogg",       "sound/main/ogg/lost.ogg",
};

// Indexed by EffectFileId in enum order; play_effect reads the first character of the entry, so
// none may be null.
constexpr const char* kEffectFiles[EFFECT_COUNT] = {
    "sound/sfx/ogg/coin.ogg",
    "sound/sfx/ogg/coin_collect.ogg",
    "sound/sfx/ogg/tap.ogg",
    "sound/sfx/ogg/bell.ogg",
    "sound/sfx/ogg/achievment.ogg",
    "sound/fishing/ogg/fish_splash_01.ogg",
    "sound/fishing/ogg/fish_splash_02.ogg",
    "sound/fishing/ogg/fish_splash_03.ogg",
    "sound/fishing/ogg/fishing_reel_loop.ogg",
    "sound/fishing/ogg/fishing_reel_loop_v2.ogg",
    "sound/fishing/ogg/fishing_reel_loop_v3.ogg",
    "sound/fishing/ogg/fishing_reel_loop_v4.ogg",
    "sound/fishing/ogg/fishing_reel_loop_v5.ogg",
    "sound/fishing/ogg/whoosh_fishing_rod.ogg",
    "sound/fishing/ogg/whoosh_fishing_rod_v2.ogg",
    "sound/fishing/ogg/whoosh_fishing_rod_v3.ogg",
    "sound/ambience/ogg/birds_1.ogg",
    "sound/ambience/ogg/birds_2.ogg",
    "sound/ambience/ogg/birds_loop.ogg",
    "sound/ambience/ogg/duck_1.ogg",
    "sound/ambience/ogg/frogs_1.ogg",
    "sound/ambience/ogg/frogs_2.ogg",
    "sound/ambience/ogg/frogs_3.ogg",
    "sound/ambience/ogg/grasshopper_1.ogg",
    "sound/ambience/ogg/grasshopper_2.ogg",
    "sound/ambience/ogg/insect_1.ogg",
    "sound/ambience/ogg/insect_2.ogg",
    "sound/ambience/ogg/insect_3.ogg",
    "sound/ambience/ogg/insect_4.ogg",
    "sound/ambience/ogg/river_loop.ogg",
    "sound/ambience/ogg/seagul_1.ogg",
    "sound/ambience/ogg/seagul_2.ogg",
    "sound/ambience/ogg/water_1.ogg",
    "sound/ambience/ogg/water_2.ogg",
    "sound/ambience/ogg/water_3.ogg",
    "sound/ambience/ogg/water_4.ogg",
};

// The flag is set by a start and cleared by a stop; an effect that runs out by itself leaves it
// set.
struct EffectState {
    bool playing = false;
    unsigned streamId = 0;
};

std::array<EffectState, EFFECT_COUNT> gEffects;
// Set by play_music and put back to -1 by stop_music, initialize and destroy. Pausing, or a track
// reaching its end, does not change it.
int gCurrentMusic = -1;
std::unique_ptr<TarvoSound> gInstance;
bool gAudioUsed = false;

bool validEffect(int id) {
    return id >= 0 && id < EFFECT_COUNT;
}

// Reading a volume counts as use too, so isStarted can be true before anything has played.
engine::AudioEngine& audio() {
    gAudioUsed = true;
    return engine::AudioEngine::getInstance();
}

// Whole percent of a volume; the small margin keeps float error from turning 0.57 into 56.
int toPercent(float volume) {
    return static_cast<int>(volume * 100.0f + 1e-4f);
}

}  // namespace

TarvoSound* TarvoSound::getInstance() {
    if (!gInstance) {
        gInstance.reset(new TarvoSound());
    }
    return gInstance.get();
}

void TarvoSound::initialize() {
    gEffects = {};
    gCurrentMusic = -1;
}

const char* TarvoSound::getMusicFile(int id) {
    return id >= 0 && id < MUSIC_COUNT ? kMusicFiles[id] : "";
}

const char* TarvoSound::getEffectFile(int id) {
    return validEffect(id) ? kEffectFiles[id] : "";
}

bool TarvoSound::play_effect(EffectFileId id, bool loop) {
    if (!validEffect(id)) {
        return false;
    }
    EffectState& effect = gEffects[static_cast<size_t>(id)];
    // Only looping requests are held back; a one-shot starts again each time and its new stream
    // replaces the stored one. After a one-shot, stop_effect has to clear the flag before the same
    // number can start as a loop.
    if (loop && effect.playing) {
        return true;
    }
    const char* file = getEffectFile(id);
    if (*file == 0) {
        return false;
    }
    effect.streamId = audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    effect.playing = true;
    return true;
}

void TarvoSound::stop_effect(EffectFileId id) {
    if (!validEffect(id)) {
        return;
    }
    EffectState& effect = gEffects[static_cast<size_t>(id)];
    if (effect.playing) {
        audio().stopEffect(effect.streamId);
    }
    effect = {};
}

void TarvoSound::stop_all_effects() {
    audio().stopAllEffects();
    gEffects = {};
}

bool TarvoSound::is_effect_playing(EffectFileId id) {
    return validEffect(id) && gEffects[static_cast<size_t>(id)].playing;
}

unsigned TarvoSound::get_effect_stream(EffectFileId id) {
    return validEffect(id) ? gEffects[static_cast<size_t>(id)].streamId : 0;
}

void TarvoSound::play_music(MusicFileId id, bool loop) {
    // Compares numbers, not files: tracks 0, 4 and 7 share one file, yet going from 0 to 4
    // restarts it. Asking for the current track while it is paused changes nothing; resume_music
    // continues it.
    if (id == gCurrentMusic || id < 0 || id >= MUSIC_COUNT) {
        return;
    }
    audio().stopBackgroundMusic(false);
    audio().playBackgroundMusic(getMusicFile(id), loop);
    gCurrentMusic = id;
}

void TarvoSound::stop_music() {
    audio().stopBackgroundMusic(false);
    gCurrentMusic = -1;
}

int TarvoSound::get_current_music() {
    return gCurrentMusic;
}

void TarvoSound::pause_music() {
    audio().pauseBackgroundMusic();
}

void TarvoSound::resume_music() {
    audio().resumeBackgroundMusic();
}

void TarvoSound::pause_all_effects() {
    audio().pauseAllEffects();
}

void TarvoSound::resume_all_effects() {
    audio().resumeAllEffects();
}

void TarvoSound::set_volume_music(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

void TarvoSound::set_volume_sound(float volume, int) {
    audio().setEffectsVolume(volume);
}

float TarvoSound::get_volume_music() {
    return audio().getBackgroundMusicVolume();
}

float TarvoSound::get_volume_sound() {
    return audio().getEffectsVolume();
}

// A stored 70 becomes 0.7. The key-value store must be readable, which is why the splash screen
// delays this call until the game data is open.
void TarvoSound::load_volumes() {
    DataModel* data = DataModel::getDataModel();
    set_volume_music(static_cast<float>(data->getIntForKey(kMusicVolumeKey)) / 100.0f);
    set_volume_sound(static_cast<float>(data->getIntForKey(kSoundVolumeKey)) / 100.0f);
}

// Takes the volumes from the player, not from a copy kept here. Fractions of a percent are cut
// off: 0.579 is stored as 57.
void TarvoSound::save_volumes() {
    DataModel* data = DataModel::getDataModel();
    data->setIntForKey(kMusicVolumeKey, toPercent(get_volume_music()));
    data->setIntForKey(kSoundVolumeKey, toPercent(get_volume_sound()));
}

bool TarvoSound::isStarted() {
    return gAudioUsed;
}

void TarvoSound::destroy() {
    // A sound manager that never played opens no audio device on its way out.
    if (gAudioUsed) {
        stop_all_effects();
        audio().stopBackgroundMusic(true);
    }
    // The state is cleared after the stops, because each audio() call above sets gAudioUsed to
    // true again.
    gEffects = {};
    gCurrentMusic = -1;
    gAudioUsed = false;
    gInstance.reset();
}
