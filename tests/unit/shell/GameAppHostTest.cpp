// The game linked with the Host interface alone (no desktop host in this program): what the application
// object hands to the engine and to its host.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameLifetime.h"
#include "host/Host.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class GameAppHostTest : public DataTest {
  protected:
    // The game's singletons go down while the base fixture's environment is still in place.
    void TearDown() override {
        GameLifetime::resetAll();
        DataTest::TearDown();
    }
};

TEST_F(GameAppHostTest, ThePlayersSettingsFromEarlierRunsReadBackUnderTheGamesName) {
    writeFile(writable_ + "settings.txt", "# brookvane settings 1\nUD_LOGIN=angler@example.org\n# end\n");
    // Drops a store that may already have been created, so the next use reads the file just
    // written.
    engine::SettingsStore::resetInstance();
    GameApp app;
    EXPECT_EQ(engine::FileUtils::getInstance()->getAppName(), "brookvane");
    EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("UD_LOGIN"), "angler@example.org");
    EXPECT_FALSE(logged("damaged"));
}

TEST_F(GameAppHostTest, ThePrivacyPageOpensThroughTheInstalledHost) {
    GameApp app;
    EXPECT_CALL(*host_, openPrivacyPolicy());
    app.androidOpenPP();
}

TEST_F(GameAppHostTest, GoldTheHostReportsIsCreditedWhileTheApplicationExists) {
    startFresh();
    const int gold = data_->getCurrentFisher()->gold;
    {
        // The inner scope ends the application's life before the second report, which is what the
        // test compares.
        GameApp app;
        host::nativeCallbacks().earnedTapPoints(25);
        EXPECT_EQ(data_->getCurrentFisher()->gold, gold + 25);
        EXPECT_TRUE(logged("rewardGold, amount = 25"));
    }
    // The slot must still be callable after the application is gone, but the 40 is not credited.
    // The restarted data shows gold + 25, so the first report was also saved.
    host::nativeCallbacks().earnedTapPoints(40);
    EXPECT_EQ(restart()->getCurrentFisher()->gold, gold + 25);
}

TEST_F(GameAppHostTest, ADamagedSettingsFileIsFoundAndMovedAsideAtLaunch) {
    // Unlike the file in the first test, this one has no closing "# end" line, and launch() treats
    // it as damaged.
    writeFile(writable_ + "settings.txt", "# brookvane settings 1\nUD_LOGIN=angler\n");
    engine::SettingsStore::resetInstance();
    GameApp app;
    app.launch();
    EXPECT_FALSE(fileExists(writable_ + "settings.txt"));
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writable_)) {
        // The copy's name carries a varying tail after this prefix, so the folder is searched.
        // rfind with position 0 matches at the start of the name alone.
        if (entry.path().filename().string().rfind("settings.txt.damaged-", 0) == 0) {
            ++copies;
            EXPECT_EQ(readFile(entry.path().string()), "# brookvane settings 1\nUD_LOGIN=angler\n");
        }
    }
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(logged("is damaged; moved it to"));
}

}  // namespace
