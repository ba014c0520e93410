/*
 * Plays the background sound of a fishing place: looping tracks started once, and random one-shot
 * effects driven by countdowns. A constant table gives each countdown its delays, effects and
 * season gate, while timers_ holds the seconds left under the same index. The constructor loads
 * the first delays, and update then runs once per frame with the season handed in by the caller,
 * drawing its chance from random_, which must be callable.
 */
#include "game/fishing/AmbientSounds.h"

#include <cstddef>
#include <utility>

#include "game/shell/TarvoSound.h"

namespace {

enum class SeasonGate { Always, NotWinter, Spring };

struct AmbientTimer {
    float initial;
    float period;
    // Slots beyond those listed are zero-filled; effectCount keeps the random pick off them.
    std::array<EffectFileId, 4> effects;
    int effectCount;
    SeasonGate gate;
};

constexpr std::array<AmbientTimer, AmbientSounds::kTimerCount> kAmbientTimers = {{
    {7.0f, 11.0f, {EFFECT_WATER_1, EFFECT_WATER_2, EFFECT_WATER_3, EFFECT_WATER_4}, 4, SeasonGate::Always},
    {5.0f, 30.0f, {EFFECT_DUCK_1}, 1, SeasonGate::Always},
    {7.0f, 20.0f, {EFFECT_FROGS_1, EFFECT_FROGS_2, EFFECT_FROGS_3}, 3, SeasonGate::NotWinter},
    {11.0f,
     11.0f,
     {EFFECT_INSECT_1, EFFECT_INSECT_2, EFFECT_INSECT_3, EFFECT_INSECT_4},
     4,
     SeasonGate::NotWinter},
    {19.0f, 17.0f, {EFFECT_SEAGULL_1, EFFECT_SEAGULL_2}, 2, SeasonGate::Spring},
    {3.0f, 15.0f, {EFFECT_BIRDS_1, EFFECT_BIRDS_2}, 2, SeasonGate::Spring},
    {17.0f, 17.0f, {EFFECT_GRASSHOPPER_1, EFFECT_GRASSHOPPER_2}, 2, SeasonGate::Spring},
}};

// Season levels of locations 2..14; every other location is 0.
constexpr int kFirstSeasonalLocation = 2;
constexpr int kLastSeasonalLocation = 14;
// Indexed by location minus 2: location 4 reads entry 2, which is 3, the winter value.
constexpr std::array<int, 13> kSeasonByLocation = {1, 2, 3, 1, 2, 1, 0, 1, 0, 2, 1, 3, 2};

bool isSeasonal(int idLoc) {
    return idLoc >= kFirstSeasonalLocation && idLoc <= kLastSeasonalLocation;
}

}  // namespace

AmbientSounds::AmbientSounds(std::function<long()> random) : random_(std::move(random)) {
    for (std::size_t i = 0; i < kAmbientTimers.size(); ++i) {
        timers_[i] = kAmbientTimers[i].initial;
    }
}

int AmbientSounds::getSeasonLevelForLocation(int idLoc) {
    return isSeasonal(idLoc) ? kSeasonByLocation[static_cast<std::size_t>(idLoc - kFirstSeasonalLocation)]
                             : 0;
}

int AmbientSounds::getMusicTrackForLocation(int idLoc) {
    // Locations 2..14 map to tracks 1..13; the others share track 0.
    return isSeasonal(idLoc) ? idLoc - 1 : 0;
}

void AmbientSounds::playLevelMusic(int idLoc) {
    TarvoSound::play_music(static_cast<MusicFileId>(getMusicTrackForLocation(idLoc)), true);
    TarvoSound::play_effect(EFFECT_RIVER_LOOP, true);
    if (getSeasonLevelForLocation(idLoc) != kWinter) {
        TarvoSound::play_effect(EFFECT_BIRDS_LOOP, true);
    }
}

void AmbientSounds::update(float dt, int season) {
    // One stretch is drawn per frame even when no sound is due, and timers that run out in the
    // same frame share it. A draw of 50 gives 1.5, so a 30 s period becomes 45 s.
    const float stretch = 1.0f + 0.01f * static_cast<float>(random_() % 100);
    for (std::size_t i = 0; i < kAmbientTimers.size(); ++i) {
        const AmbientTimer& timer = kAmbientTimers[i];
        const bool runs = timer.gate == SeasonGate::Always ||
                          (timer.gate == SeasonGate::NotWinter && season != kWinter) ||
                          (timer.gate == SeasonGate::Spring && season == kSpring);
        if (!runs) {
            // A timer out of season stands still and later goes on with the time it had left.
            continue;
        }
        timers_[i] -= dt;
        if (timers_[i] < 0.0f) {
            // The overshoot is dropped, so a long frame plays at most one sound per timer.
            timers_[i] = stretch * timer.period;
            const EffectFileId effect =
                timer.effects[static_cast<std::size_t>(random_() % timer.effectCount)];
            // One-shot effects keep their flag; clear it so the same sound can come again.
            TarvoSound::stop_effect(effect);
            TarvoSound::play_effect(effect, false);
        }
    }
}

float AmbientSounds::getTimer(int index) const {
    if (index < 0 || index >= kTimerCount) {
        return 0.0f;
    }
    return timers_[static_cast<std::size_t>(index)];
}
