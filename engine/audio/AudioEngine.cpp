/*
 * Plays one music track and many overlapping sound effects through SDL_mixer. An effect path goes
 * through a cache of decoded chunks and, for other pitches, a second cache of resampled copies,
 * then onto a free mixer channel whose slot in channels_ records the stream id and gain. Callers
 * hold only that id, and later calls search the slots for it, so the id of a sound that has ended
 * finds nothing. When audio cannot be opened, available_ stays false and calls play nothing,
 * though volumes are still stored.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// 1024 frames at 44100 Hz make one buffer last about 23 ms.
constexpr int kChunkFrames = 1024;
constexpr int kInitialMixChannels = 32;
constexpr int kMaxMixChannels = 256;
constexpr float kMinPitch = 0.5f;
constexpr float kMaxPitch = 2.0f;

float clamp01(float v) {
    // NaN and infinities count as 0; a NaN would otherwise pass through std::clamp and reach
    // lround.
    return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
}

}  // namespace

// A decoded effect. Pitched copies keep their own samples, which SDL_mixer does not free.
struct AudioEngine::Chunk {
    Mix_Chunk* chunk = nullptr;
    // Mix_FreeChunk runs in the destructor body, before this vector is destroyed, so a playing
    // channel is halted while its samples still exist.
    std::vector<std::int16_t> samples;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    // Freeing a chunk also halts every channel still playing it.
    ~Chunk() {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
};

std::unique_ptr<AudioEngine> AudioEngine::instance_;

AudioEngine& AudioEngine::getInstance() {
    if (!instance_) {
        instance_.reset(new AudioEngine());
    }
    return *instance_;
}

void AudioEngine::resetInstance() {
    // References from an earlier getInstance() end here; the next call builds a new engine.
    instance_.reset();
}

AudioEngine::AudioEngine()
    : resolver_([](const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); }) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio driver (%s); the game runs without sound", SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts for the device, so pitched copies can assume 16-bit frames.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
        log("AudioEngine: cannot open the audio device (%s); the game runs without sound", Mix_GetError());
        // Undoes the SDL_InitSubSystem above, because the destructor returns early when available_
        // is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // SDL_mixer marks a paused channel with the tick count of the pause, so a pause in SDL's very first
    // millisecond (tick 0) would not hold.
    while (SDL_GetTicks64() == 0) {
        SDL_Delay(1);
    }
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixChannels)));
    available_ = true;
}

AudioEngine::~AudioEngine() {
    if (!available_) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // The caches are emptied by hand because members are destroyed only after this body, when the
    // mixer is already closed.
    pitched_.clear();
    chunks_.clear();
    if (music_) {
        Mix_FreeMusic(music_);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    // Loaded sounds are remembered by the path as given, so they keep their data until released,
    // whatever the new resolver returns.
    resolver_ = std::move(resolver);
}

std::string AudioEngine::resolve(const std::string& path) const {
    // Without a resolver the path is used unchanged; callers read an empty result as not found.
    return resolver_ ? resolver_(path) : path;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!available_) {
        return;
    }
    Mix_HaltMusic();
    musicPaused_ = false;
    // The same path restarts the loaded track without reading the file again. A new path frees the
    // old track first, so a failed load leaves no music.
    if (!music_ || musicPath_ != path) {
        if (music_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
            musicPath_.clear();
        }
        const std::string full = resolve(path);
        if (full.empty()) {
            log("AudioEngine: music file not found: %s", path.c_str());
            return;
        }
        music_ = Mix_LoadMUS(full.c_str());
        if (!music_) {
            log("AudioEngine: cannot play music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
        musicPath_ = path;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    // Here 1 means play once, while Mix_PlayChannel takes 0 for that; -1 loops without end in
    // both.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!available_) {
        return;
    }
    Mix_HaltMusic();
    musicPaused_ = false;
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (available_ && Mix_PlayingMusic()) {
        Mix_PauseMusic();
        musicPaused_ = true;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (available_ && musicPaused_) {
        Mix_ResumeMusic();
        musicPaused_ = false;
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic also counts paused music, hence the separate pause test.
    return available_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    if (available_) {
        Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    }
}

Mix_Chunk* AudioEngine::loadChunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        return found->second->chunk;
    }
    const std::string full = resolve(path);
    // Failures are not cached, so a missing file is looked up again on the next call.
    if (full.empty()) {
        log("AudioEngine: effect file not found: %s", path.c_str());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        log("AudioEngine: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    auto entry = std::make_unique<Chunk>();
    entry->chunk = chunk;
    chunks_[path] = std::move(entry);
    return chunk;
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& path, float pitch) {
    Mix_Chunk* base = loadChunk(path);
    // Pitch is rounded to hundredths from 50 to 200 to form the key, so 1.004 plays the base chunk
    // and one path has at most 150 copies.
    const int hundredths = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f));
    if (!base || hundredths == 100) {
        return base;
    }
    const auto key = std::make_pair(path, hundredths);
    auto found = pitched_.find(key);
    if (found != pitched_.end()) {
        return found->second->chunk;
    }
    // Linear resampling of a copy: a higher pitch plays the same sound faster, as a tape would.
    const auto* in = reinterpret_cast<const std::int16_t*>(base->abuf);
    // A frame holds one 16-bit sample per channel, 4 bytes here. Pitch 2 turns 1000 frames into
    // 500, pitch 0.5 into 2000.
    const std::size_t inFrames = base->alen / (sizeof(std::int16_t) * kOutputChannels);
    const double step = hundredths / 100.0;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / step);
    if (inFrames < 2 || outFrames < 1) {
        return base;
    }
    auto entry = std::make_unique<Chunk>();
    entry->samples.resize(outFrames * kOutputChannels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        // i stops at the last frame but one so that i + 1 stays inside. With 1000 frames at pitch
        // 0.5, output frame 1999 reads position 999.5: i is 998 and t is cut to 1, which gives the
        // last frame.
        const std::size_t i = std::min(static_cast<std::size_t>(pos), inFrames - 2);
        const double t = std::min(pos - static_cast<double>(i), 1.0);
        for (int c = 0; c < kOutputChannels; ++c) {
            const double a = in[i * kOutputChannels + c];
            const double b = in[(i + 1) * kOutputChannels + c];
            entry->samples[f * kOutputChannels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    // The chunk points into samples, so the vector must not be resized from here on; moving the
    // unique_ptr leaves it in place.
    entry->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry->samples.data()),
                                     static_cast<Uint32>(entry->samples.size() * sizeof(std::int16_t)));
    if (!entry->chunk) {
        log("AudioEngine: cannot change the pitch of %s: %s", path.c_str(), Mix_GetError());
        return base;
    }
    Mix_Chunk* chunk = entry->chunk;
    pitched_[key] = std::move(entry);
    return chunk;
}

int AudioEngine::volumeFor(float gain) const {
    // Both factors scale the mixer's 128 steps: 0.5 and 0.5 give 32.
    return static_cast<int>(std::lround(effectsVolume_ * gain * MIX_MAX_VOLUME));
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!available_) {
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(path, std::isfinite(pitch) ? pitch : 1.0f);
    if (!chunk) {
        return 0;
    }
    // Must come before the slot reference is taken, since growing channels_ may move its elements.
    const int channel = freeChannel();
    if (channel < 0) {
        log("AudioEngine: no free channel for effect %s", path.c_str());
        return 0;
    }
    // Volume and panning are set before the channel starts, so no buffer mixes the new stream with the
    // settings of the channel's previous one.
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    slot.gain = clamp01(gain);
    Mix_Volume(channel, volumeFor(slot.gain));
    const float p = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
    // Only the far side is turned down: pan 0.5 gives left 128 and right 255, pan -1 gives 255 and
    // 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        slot.streamId = 0;
        return 0;
    }
    slot.streamId = nextStreamId_++;
    return slot.streamId;
}

int AudioEngine::freeChannel() {
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        // Mix_Playing counts paused channels too, so a paused effect keeps its channel.
        if (!Mix_Playing(static_cast<int>(ch))) {
            return static_cast<int>(ch);
        }
    }
    if (channels_.size() >= static_cast<std::size_t>(kMaxMixChannels)) {
        return -1;
    }
    const std::size_t first = channels_.size();
    // With every channel busy the count doubles (32, 64, 128, 256) and the first new channel is
    // returned, or -1 if the mixer adds none.
    const int count =
        Mix_AllocateChannels(static_cast<int>(std::min<std::size_t>(first * 2, kMaxMixChannels)));
    channels_.resize(static_cast<std::size_t>(count));
    return channels_.size() > first ? static_cast<int>(first) : -1;
}

int AudioEngine::channelOf(unsigned streamId) const {
    // Id 0 is playEffect's failure value and a slot may hold it, so it must not match.
    if (!available_ || streamId == 0) {
        return -1;
    }
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].streamId == streamId) {
            // A finished stream's channel keeps the id until it is reused; it no longer plays.
            return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
        }
    }
    return -1;
}

void AudioEngine::stopEffect(unsigned streamId) {
    const int ch = channelOf(streamId);
    // The test matters because -1 would halt every channel; pausing and resuming by id need the
    // same check.
    if (ch >= 0) {
        Mix_HaltChannel(ch);
    }
}

void AudioEngine::stopAllEffects() {
    if (available_) {
        // Music does not use a mixer channel, so -1 leaves it playing.
        Mix_HaltChannel(-1);
    }
}

void AudioEngine::pauseEffect(unsigned streamId) {
    const int ch = channelOf(streamId);
    if (ch >= 0) {
        Mix_Pause(ch);
    }
}

void AudioEngine::resumeEffect(unsigned streamId) {
    const int ch = channelOf(streamId);
    if (ch >= 0) {
        Mix_Resume(ch);
    }
}

void AudioEngine::pauseAllEffects() {
    if (available_) {
        Mix_Pause(-1);
    }
}

void AudioEngine::resumeAllEffects() {
    if (available_) {
        Mix_Resume(-1);
    }
}

bool AudioEngine::isEffectPlaying(unsigned streamId) const {
    // A paused effect counts as playing here, unlike paused music.
    return channelOf(streamId) >= 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    if (!available_) {
        return;
    }
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        // Each channel's own gain is applied again, so the balance between effects survives the
        // change.
        Mix_Volume(static_cast<int>(ch), volumeFor(channels_[ch].gain));
    }
}

bool AudioEngine::preloadEffect(const std::string& path) {
    // Loads only the unpitched chunk; a pitched copy is built on its first use.
    return available_ && loadChunk(path) != nullptr;
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (!available_) {
        return;
    }
    // Copies are keyed by path and pitch, so the whole map is scanned for this path. Unloading
    // also cuts off the effect wherever it still plays.
    for (auto it = pitched_.begin(); it != pitched_.end();) {
        it = it->first.first == path ? pitched_.erase(it) : std::next(it);
    }
    chunks_.erase(path);
}

}  // namespace engine
