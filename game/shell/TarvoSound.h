#pragma once

/// Music tracks by number. Several numbers share a file but count as different tracks.
enum MusicFileId {
    MUSIC_FISH_SUMMER = 0,
    MUSIC_FISH_AUTUMN = 1,
    MUSIC_FISH_SPRING = 2,
    MUSIC_FISH_WINTER = 3,
    MUSIC_FISH_SUMMER_2 = 4,
    MUSIC_FISH_SPRING_2 = 5,
    MUSIC_FISH_AUTUMN_2 = 6,
    MUSIC_FISH_SUMMER_3 = 7,
    MUSIC_FISH_AUTUMN_3 = 8,
    MUSIC_ALT_SUMMER = 9,
    MUSIC_ALT_SPRING = 10,
    MUSIC_ALT_AUTUMN = 11,
    MUSIC_ALT_WINTER = 12,
    MUSIC_ALT_SPRING_2 = 13,
    MUSIC_ANGLING = 14,
    MUSIC_CATCH = 15,
    MUSIC_LOST = 16,
    MUSIC_COUNT = 17,
};

/// Sound effects by number.
enum EffectFileId {
    EFFECT_COIN = 0,
    EFFECT_COIN_COLLECT = 1,
    EFFECT_TAP = 2,
    EFFECT_BELL = 3,
    EFFECT_ACHIEVEMENT = 4,
    EFFECT_FISH_SPLASH_01 = 5,
    EFFECT_FISH_SPLASH_02 = 6,
    EFFECT_FISH_SPLASH_03 = 7,
    EFFECT_REEL_LOOP = 8,
    EFFECT_REEL_LOOP_V2 = 9,
    EFFECT_REEL_LOOP_V3 = 10,
    EFFECT_REEL_LOOP_V4 = 11,
    EFFECT_REEL_LOOP_V5 = 12,
    EFFECT_WHOOSH_ROD = 13,
    EFFECT_WHOOSH_ROD_V2 = 14,
    EFFECT_WHOOSH_ROD_V3 = 15,
    EFFECT_BIRDS_1 = 16,
    EFFECT_BIRDS_2 = 17,
    EFFECT_BIRDS_LOOP = 18,
    EFFECT_DUCK_1 = 19,
    EFFECT_FROGS_1 = 20,
    EFFECT_FROGS_2 = 21,
    EFFECT_FROGS_3 = 22,
    EFFECT_GRASSHOPPER_1 = 23,
    EFFECT_GRASSHOPPER_2 = 24,
    EFFECT_INSECT_1 = 25,
    EFFECT_INSECT_2 = 26,
    EFFECT_INSECT_3 = 27,
    EFFECT_INSECT_4 = 28,
    EFFECT_RIVER_LOOP = 29,
    EFFECT_SEAGULL_1 = 30,
    EFFECT_SEAGULL_2 = 31,
    EFFECT_WATER_1 = 32,
    EFFECT_WATER_2 = 33,
    EFFECT_WATER_3 = 34,
    EFFECT_WATER_4 = 35,
    EFFECT_COUNT = 36,
};

/// The game's music and effects by number over the engine's audio player. Remembers which effects play so
/// a looping one is never started twice, and keeps the two volumes in the progress database's key-value
/// store ("keyMusic", "keySound", in percent). All static; main thread only.
class TarvoSound {
  public:
    /// Key-value keys of the stored volumes.
    static constexpr const char* kMusicVolumeKey = "keyMusic";
    static constexpr const char* kSoundVolumeKey = "keySound";

    /// The one instance, created on first use (it holds no state of its own).
    static TarvoSound* getInstance();
    /// Clears every effect's playing flag and forgets the current track; called at launch.
    static void initialize();

    /// Starts effect `id`; true when it was started, or when `loop` is set and it already plays (it is not
    /// started twice). The playing flag stays set, for one-shot effects too, until stop_effect.
    static bool play_effect(EffectFileId id, bool loop);
    /// Stops the effect's stream if its flag is set; clears the flag.
    static void stop_effect(EffectFileId id);
    static void stop_all_effects();
    /// True while the effect's flag is set.
    static bool is_effect_playing(EffectFileId id);
    /// The audio player's stream of the effect's last start; 0 when its flag is clear.
    static unsigned get_effect_stream(EffectFileId id);

    /// Plays track `id` unless it is the current track already (then nothing changes).
    static void play_music(MusicFileId id, bool loop);
    /// Stops the music (the decoded track is kept) and forgets the current track.
    static void stop_music();
    /// The current track number; -1 when no music plays.
    static int get_current_music();
    static void pause_music();
    static void resume_music();
    static void pause_all_effects();
    static void resume_all_effects();

    /// Volumes from 0.0 to 1.0. The int of set_volume_sound is not used.
    static void set_volume_music(float volume);
    static void set_volume_sound(float volume, int unused = 0);
    static float get_volume_music();
    static float get_volume_sound();
    /// Reads both volumes from the key-value store (percent / 100).
    static void load_volumes();
    /// Stores both volumes as whole percent (truncated).
    static void save_volumes();

    /// The file of a track or effect; empty for an unknown number. A static string.
    static const char* getMusicFile(int id);
    static const char* getEffectFile(int id);

    /// True once a call has reached the audio engine since the start or the last destroy.
    static bool isStarted();
    /// Stops all effects and the music (freeing it) and frees the instance; the audio engine is not
    /// opened for this when no call reached it.
    static void destroy();

  private:
    TarvoSound() = default;
};
