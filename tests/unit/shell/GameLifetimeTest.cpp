/*
 * Checks how the game's process-wide objects are taken down. getSingletons() gives the order of
 * destruction, destroyAll() takes the singletons down so that a later use builds new ones, and
 * resetAll() also clears hooks, callbacks, the engine's objects and the installed host. The tests
 * first put each object into a state that differs from a fresh one, then look for the fresh state.
 */
#include "game/shell/GameLifetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/services/TarvoAdsManager.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaTimers.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/Lang.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class GameLifetimeTest : public DataTest {};

TEST_F(GameLifetimeTest, TheGameDataGoesAfterEverythingThatWorksOnItAndBeforeTheSound) {
    std::vector<std::string> names;
    for (const GameLifetime::Singleton& singleton : GameLifetime::getSingletons()) {
        names.push_back(singleton.name);
    }
    auto position = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // A name that is not in the list gets the list's size as its position. Without this check a
    // missing DataModel would let the first loop pass.
    ASSERT_LT(position("DataModel"), static_cast<long>(names.size()));
    for (const char* user : {"Echo", "TarvoAdsManager", "gaTimers", "gaAgregateCounter", "BiteBehaviour"}) {
        EXPECT_LT(position(user), position("DataModel")) << user;
    }
    for (const char* later : {"TarvoSound", "Lang", "FontManager"}) {
        EXPECT_GT(position(later), position("DataModel")) << later;
    }
}

TEST_F(GameLifetimeTest, DestroyAllTakesEverySingletonDownAndTheNextUseStartsAfresh) {
    startFresh();
    TarvoAdsManager::getInstance()->update(30.0f);
    gaAgregateCounter::getInstance()->addCast();
    gaTimers::gaStartTimer("LEVELUP");
    GooglePlayGameServices::native_ReportSignInState(true, false);
    FontManager::getInstance().setChinese(true);
    // The text has to be loaded at this point, or finding it empty after destroyAll() would prove
    // nothing.
    ASSERT_NE(Lang::getStrUtf8(32), "");
    // Closing the game data asks for a backup of the progress file.
    EXPECT_CALL(*host_, tryToBackup()).Times(::testing::AtLeast(1));

    GameLifetime::destroyAll();
    // The pointer refers to the game data just destroyed, so it is cleared before anything can use
    // it.
    data_ = nullptr;

    // peekInstance() is used because getInstance() would create the counter again and hide whether
    // it had gone.
    EXPECT_EQ(gaAgregateCounter::peekInstance(), nullptr);
    EXPECT_FLOAT_EQ(TarvoAdsManager::getInstance()->getCounter(), TarvoAdsManager::kStartCounter);
    EXPECT_FLOAT_EQ(gaTimers::getTimerAndStop("LEVELUP"), 0.0f);
    EXPECT_EQ(GooglePlayGameServices::getSignInState(), GooglePlayGameServices::kSignedOut);
    EXPECT_FALSE(FontManager::getInstance().isChinese());
    EXPECT_EQ(Lang::getStrUtf8(32), "");
    // The progress file was closed whole: a new start reads the same profile.
    EXPECT_TRUE(restart()->isOpen());
    // The first call takes down what the checks above created again; the second finds nothing left
    // and must do no harm.
    GameLifetime::destroyAll();
    GameLifetime::destroyAll();
}

TEST_F(GameLifetimeTest, ResetAllPutsTheProcessBackAsItWasAtStart) {
    startFresh();
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->setAppName("brookvane");
    // These three assignments fill slots that must be empty again after resetAll().
    host::nativeCallbacks().earnedTapPoints = [](int) {};
    DataModel::hooks().levelReached = [](int) {};
    GameEvents::get().warning = [](const std::string&) {};

    GameLifetime::resetAll();
    // Both pointers refer to objects that resetAll() has released or replaced, so neither may be
    // used from here on.
    data_ = nullptr;
    host_ = nullptr;

    EXPECT_EQ(engine::Director::peekInstance(), nullptr);
    EXPECT_FALSE(host::nativeCallbacks().earnedTapPoints);
    EXPECT_FALSE(host::nativeCallbacks().getPath);
    EXPECT_FALSE(DataModel::hooks().levelReached);
    EXPECT_FALSE(GameEvents::get().warning);
    EXPECT_EQ(engine::FileUtils::getInstance()->getAppName(), engine::FileUtils::kDefaultAppName);
    EXPECT_EQ(engine::FileUtils::getInstance()->getResourceRoot().find(resources_), std::string::npos);
    // The host is the one that answers no to everything.
    EXPECT_FALSE(host::getHost().canVibrate());
}

}  // namespace
