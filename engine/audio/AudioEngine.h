#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// The game's audio player on SDL2_mixer: one background-music channel and any number of effect streams.
/// Main thread only. When the audio device cannot be opened (no sound card, no driver) every call is a
/// silent no-op: effects return stream id 0 and no music plays, while the volumes are still kept.
class AudioEngine {
  public:
    /// Maps a file name as the game gives it to a path that can be opened; empty when the file is unknown.
    using PathResolver = std::function<std::string(const std::string& fileName)>;

    /// The process's audio engine, created (and the device opened) on first use.
    static AudioEngine& getInstance();
    /// Stops everything, closes the device and destroys the instance; the next getInstance opens afresh.
    static void resetInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    /// Replaces how file names become paths (the file utilities' full path by default).
    void setPathResolver(PathResolver resolver);
    /// True when the audio device is open and sounds are really mixed.
    bool isAvailable() const { return available_; }

    // Background music.
    /// Plays `path` on the music channel, replacing what plays there; `loop` repeats it until stopped.
    /// A missing or unreadable file is logged and leaves the channel silent.
    void playBackgroundMusic(const std::string& path, bool loop);
    /// Stops the music; `releaseData` also frees the decoded track, otherwise it stays ready to replay.
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True while music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    /// Music volume from 0.0 to 1.0 (clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Effects.
    /// Starts an effect and returns its stream id (never reused within a run), or 0 when nothing plays.
    /// `pitch` scales the playback speed (0.5 to 2.0, clamped; 1.0 unchanged), `pan` places it from -1.0
    /// (left) to 1.0 (right), `gain` scales its loudness from 0.0 to 1.0 on top of the effects volume.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Stops one stream; an id that ended or never existed is ignored.
    void stopEffect(unsigned streamId);
    void stopAllEffects();
    void pauseEffect(unsigned streamId);
    void resumeEffect(unsigned streamId);
    void pauseAllEffects();
    void resumeAllEffects();
    /// True while the stream is playing or paused.
    bool isEffectPlaying(unsigned streamId) const;
    /// Effects volume from 0.0 to 1.0 (clamped); applies to the streams already playing too.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    /// Decodes an effect ahead of its first play; false when the file cannot be read.
    bool preloadEffect(const std::string& path);
    /// Stops the streams of an effect and frees its decoded data.
    void unloadEffect(const std::string& path);

  private:
    AudioEngine();

    struct Chunk;
    struct Channel {
        unsigned streamId = 0;
        float gain = 1.0f;
    };

    Mix_Chunk* chunkFor(const std::string& path, float pitch);
    Mix_Chunk* loadChunk(const std::string& path);
    int freeChannel();
    int channelOf(unsigned streamId) const;
    int volumeFor(float gain) const;
    std::string resolve(const std::string& path) const;

    bool available_ = false;
    PathResolver resolver_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicPaused_ = false;

    // Decoded effects by path; pitched copies by path and pitch in hundredths.
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Chunk>> pitched_;
    std::vector<Channel> channels_;
    unsigned nextStreamId_ = 1;

    static std::unique_ptr<AudioEngine> instance_;
};

}  // namespace engine
