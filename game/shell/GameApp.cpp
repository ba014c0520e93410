/*
 * Starts, pauses and shuts down the game around the engine's Director. The constructor registers
 * the object and the host's gold callback; launch then sets paths, language, sound and first scene
 * in that order. Afterwards enterBackground and enterForeground act as a pair, using the
 * Director's paused state as their only memory. The destructor undoes a launch: volumes are saved,
 * the scene is ended, and the singletons are destroyed last.
 */
#include "game/shell/GameApp.h"

#include <cmath>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerIndicators.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/services/gaAgregateCounter.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/Lang.h"
#include "game/shell/SplashScreen.h"
#include "game/shell/TarvoSound.h"
#include "host/Host.h"

GameApp* GameApp::instance = nullptr;

namespace {

// The row position is the index that chooseResolution returns, so inserting a row shifts the later
// ones. The number of rows has to match kResolutionCount.
constexpr std::array<GameApp::Resolution, GameApp::kResolutionCount> kResolutions = {{
    {240, 320, "SMALL"},  {240, 400, "SMALL"},  {240, 432, "SMALL"},  {320, 480, "MEDIUM"},
    {360, 640, "MEDIUM"}, {480, 640, "MEDIUM"}, {480, 800, "MEDIUM"}, {480, 854, "MEDIUM"},
    {540, 960, "MEDIUM"}, {600, 800, "BIG"},    {600, 1024, "BIG"},   {640, 960, "BIG"},
    {640, 1136, "BIG"},   {720, 1280, "BIG"},   {768, 1024, "BIG"},   {800, 1280, "BIG"},
    {960, 1704, "BIG"},   {1080, 1920, "BIG"},  {1152, 1536, "BIG"},  {1152, 1920, "BIG"},
    {1200, 1920, "BIG"},  {1536, 2048, "BIG"},  {1536, 2560, "BIG"},  {1600, 2560, "BIG"},
}};

// Maps an engine language to its text file; the flag tells loadLang to switch the font as well.
// Languages without a row use kDefaultLanguageFile.
struct LanguageFile {
    engine::LanguageType language;
    const char* file;
    bool chinese;
};

constexpr LanguageFile kLanguageFiles[] = {
    {engine::LanguageType::CHINESE, "TEXT/ch.lng", true},
    {engine::LanguageType::SPANISH, "TEXT/es.lng", false},
    {engine::LanguageType::RUSSIAN, "TEXT/ru.lng", false},
    {engine::LanguageType::UKRAINIAN, "TEXT/ru.lng", false},
    {engine::LanguageType::PORTUGUESE, "TEXT/pt.lng", false},
};
constexpr const char* kDefaultLanguageFile = "TEXT/en.lng";

}  // namespace

GameApp::GameApp() {
    instance = this;
    engine::FileUtils::getInstance()->setAppName(kAppName);
    // Gold from an advertiser's offer reaches the application object while there is one.
    host::nativeCallbacks().earnedTapPoints = [](int amount) {
        // The callback looks the application up instead of capturing this, so gold reported after
        // the destructor has cleared the pointer is dropped and does not reach a dead object.
        if (GameApp* app = GameApp::getInstance()) {
            app->rewardGold(amount);
        }
    };
}

GameApp::~GameApp() {
    // An application that was never launched has only its pointer to clear. The comparison matters
    // when a newer GameApp has taken over: destroying the older one must leave the newer one
    // registered.
    if (!launched) {
        if (instance == this) {
            instance = nullptr;
        }
        return;
    }
    // Saved before destroyAll, because the sound's teardown there sets both volumes to 0.
    TarvoSound::save_volumes();
    // The fishing scene records the level time as it goes; take it down while the game data is still open.
    if (engine::Director* director = engine::Director::peekInstance()) {
        // A driver may have ended the Director already; then neither the end request nor the extra
        // frame is repeated.
        if (!director->isEnded()) {
            director->end();
            director->mainLoop(0.0f);
        }
    }
    GameLifetime::destroyAll();
    if (instance == this) {
        instance = nullptr;
    }
}

GameApp* GameApp::getInstance() {
    return instance;
}

bool GameApp::launch() {
    instance = this;
    launched = true;
    // Whatever host was installed (desktop or Android), its answers now reach the game.
    GooglePlayGameServices::installCallbacks();
    gaInstallDataModelHooks();
    // Read the stored settings now: a damaged file is moved aside and logged at start, not minutes into
    // play when the bonus first reads them.
    engine::SettingsStore::getInstance();
    configureResourcePath();
    loadLang();
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    // The scene is made after the search paths, design size and language are set, so it can rely
    // on all three.
    engine::RefPtr<engine::Scene> splash = SplashScreen::scene();
    TarvoSound::initialize();
    if (splash) {
        director->runWithScene(splash);
    } else {
        // A missing splash is only logged: launch still returns true, with no first scene running.
        engine::log("GameApp: the splash screen could not be made");
    }
    instance = this;
    return true;
}

const std::array<GameApp::Resolution, GameApp::kResolutionCount>& GameApp::getResolutionTable() {
    return kResolutions;
}

// Weighting each difference by the frame's own side makes an error on the longer side cost more.
// For 750 x 1334, row 720 x 1280 scores 750*30 + 1334*54 = 94536 and row 800 x 1280 scores 750*50
// + 1334*54 = 109536, so the first wins with index 13.
int GameApp::chooseResolution(float w, float h) {
    int exact = -1;
    for (int i = 0; i < kResolutionCount; ++i) {
        if (kResolutions[i].width == w && kResolutions[i].height == h) {
            exact = i;
        }
    }
    if (exact >= 0) {
        return exact;
    }
    int nearest = 0;
    float best = 1e9f;
    for (int i = 0; i < kResolutionCount; ++i) {
        const float distance =
            w * std::fabs(w - kResolutions[i].width) + h * std::fabs(h - kResolutions[i].height);
        // The strict comparison keeps the earlier row on a tie. A 0 x 0 frame scores 0 on each row
        // and so gets row 0.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

std::vector<std::string> GameApp::makeSearchPaths(const Resolution& row) {
    std::ostringstream splash;
    // The sizes are floats, but the stream prints whole values of this magnitude without decimals,
    // giving for example "SPLASHES/720x1280".
    splash << "SPLASHES/" << row.width << "x" << row.height;
    return {row.folder, "SPLASHES/", splash.str(), "Fonts"};
}

void GameApp::configureResourcePath() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    resolutionIndex = chooseResolution(frame.width, frame.height);
    engine::FileUtils::getInstance()->setSearchPaths(makeSearchPaths(kResolutions[resolutionIndex]));
    director->setContentScaleFactor(1.0f);
    director->setDesignSize(frame);
}

const char* GameApp::getLanguageFile(int languageCode) {
    for (const LanguageFile& entry : kLanguageFiles) {
        if (static_cast<int>(entry.language) == languageCode) {
            return entry.file;
        }
    }
    return kDefaultLanguageFile;
}

void GameApp::loadLang() {
    currentLanguage = engine::Device::getCurrentLanguageCode();
    DataModel::setLanguageCode(currentLanguage);
    // Only a row with the Chinese flag touches the font; other languages rely on the default that
    // a new FontManager starts with.
    for (const LanguageFile& entry : kLanguageFiles) {
        if (static_cast<int>(entry.language) == currentLanguage && entry.chinese) {
            FontManager::getInstance().setChinese(true);
        }
    }
    Lang::load(getLanguageFile(currentLanguage));
}

void GameApp::rewardGold(int amount) {
    engine::log("rewardGold, amount = %d", amount);
    // A zero amount skips just the credit; the panel refresh and the coin sound still follow.
    if (amount != 0) {
        DataModel::getDataModel()->addGold(amount);
    }
    if (LayerIndicators::indicators != nullptr) {
        LayerIndicators::indicators->refresh();
    }
    TarvoSound::play_effect(EFFECT_COIN_COLLECT, false);
}

void GameApp::androidOpenPP() {
    host::getHost().openPrivacyPolicy();
}

void GameApp::enterBackground() {
    engine::Director* director = engine::Director::getInstance();
    if (director->isPaused()) {
        return;
    }
    // Peeking keeps this from creating a counter outside a session, which would report a set of
    // zeros.
    if (gaAgregateCounter* counter = gaAgregateCounter::peekInstance()) {
        const FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher();
        // The balances and the level travel in the event's label, so the numeric value stays 0.
        gaLogEvent(GA_GAME_STAT_REPORT, GA_SILVER_HAVE, gaGetCoinsCountBy500(fisher->silver), 0);
        gaLogEvent(GA_GAME_STAT_REPORT, GA_GOLD_HAVE, gaGetCoinsCountBy500(fisher->gold), 0);
        gaLogEvent(GA_GAME_STAT_REPORT, GA_FISHER_LEVEL, std::to_string(fisher->idFisherLevel), 0);
        // The totals are not cleared here, so each later trip to the background in the same
        // session reports them again, including what was added since.
        counter->report();
    }
    director->pause();
    TarvoSound::pause_music();
    TarvoSound::pause_all_effects();
}

void GameApp::enterForeground() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->isPaused()) {
        return;
    }
    director->resume();
    TarvoSound::resume_all_effects();
    TarvoSound::resume_music();
}
