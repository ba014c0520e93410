/*
 * Takes the game's process-wide state down in a fixed order. The singletons sit in one table that
 * destroyAll walks from top to bottom, which is enough for a normal shutdown. resetAll wraps that
 * walk with the engine's own instances, the hooks, the clock and the random seed, so that the next
 * start in the same process begins from defaults.
 */
#include "game/shell/GameLifetime.h"

#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/device/Device.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/Echo.h"
#include "game/input/DPadControlManager.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/services/TarvoAdsManager.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaTimers.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Lang.h"
#include "game/shell/ScreenSheets.h"
#include "game/shell/SplashScreen.h"
#include "game/shell/TarvoSound.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventManual.h"
#include "host/Host.h"

namespace {

// Sound that was never started skips the volume and music calls and is only destroyed. Otherwise
// it is silenced first, so volumes worth keeping must be saved before this runs.
void takeDownSound() {
    if (!TarvoSound::isStarted()) {
        TarvoSound::destroy();
        return;
    }
    TarvoSound::set_volume_music(0.0f);
    TarvoSound::set_volume_sound(0.0f);
    TarvoSound::stop_music();
    TarvoSound::destroy();
}

// A row's place is its turn. A new singleton belongs above everything its own teardown still uses;
// code that needs the game data, for instance, goes before DataModel.
constexpr GameLifetime::Singleton kSingletons[] = {
    {"DPadControlManager", &DPadControlManager::destroyInstance},
    {"EventManual", &EventManual::destroyInstance},
    {"CoordinateCollector", &CoordinateCollector::destroyInstance},
    {"TarvoAdsManager", &TarvoAdsManager::destroyInstance},
    {"Echo", &Echo::destroyInstance},
    {"BiteBehaviour", &BiteBehaviour::ResetInstance},
    {"gaTimers", &gaTimers::destroyInstance},
    {"gaAgregateCounter", &gaAgregateCounter::destroyInstance},
    {"GooglePlayGameServices", &GooglePlayGameServices::reset},
    {"DataModel", &DataModel::destroy},
    {"TarvoSound", &takeDownSound},
    {"Lang", &Lang::destroy},
    {"FontManager", &FontManager::destroyInstance},
};

}  // namespace

std::span<const GameLifetime::Singleton> GameLifetime::getSingletons() {
    return kSingletons;
}

void GameLifetime::destroyAll() {
    for (const Singleton& singleton : kSingletons) {
        singleton.destroy();
    }
}

void GameLifetime::resetAll() {
    // The screens' sheets first: their decodes finish and their checks leave the director's scheduler.
    ScreenSheets::get().reset();
    // The director goes before the singletons, so their teardown must cope without one, as the
    // gaTimers destructor does by peeking.
    engine::Director::resetInstance();
    engine::HttpClient::resetInstance();
    destroyAll();
    SplashScreen::resetProcessValues();
    DataModel::setLanguageCode(0);
    DataModel::hooks() = DataModelHooks();
    // This also drops the gold callback set in the GameApp constructor; a new GameApp has to be
    // created to connect it again.
    host::nativeCallbacks() = host::NativeCallbacks();
    GameEvents::reset();
    gaReset();
    GameClock::set(nullptr);
    GameRandom::fixSeed(std::nullopt);
    engine::AudioEngine::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::LabelTTF::purgeCaches();
    engine::SettingsStore::resetInstance();
    // The application name and search paths were given to this instance, so the next GameApp has
    // to set them again.
    engine::FileUtils::resetInstance();
    engine::Device::clearLanguageOverride();
    host::setHost(nullptr);
}
