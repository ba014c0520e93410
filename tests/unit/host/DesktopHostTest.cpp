/*
 * Drives a desktop host against a temporary data folder and observes it through its files, its
 * recorded answers and the commands it launches. Backups, restores, sign-in and rewards are only
 * requested by a call and take effect in a later turn of the Director's main loop, so tests check
 * before and after a frame. The host reaches the fixture through the native callbacks and its
 * clock, which ties set-up and tear-down to a fixed order.
 */
#include "host/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HostTestFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"

namespace brookvane::testing {
std::string makeRecordingLauncher(const TemporaryFolder& folder, const std::string& record);
std::string waitForLines(const std::string& path, size_t lines);
}  // namespace brookvane::testing

namespace {

using brookvane::testing::makeDatabase;
using brookvane::testing::queryText;
using brookvane::testing::readFile;
using brookvane::testing::TemporaryFolder;
using brookvane::testing::waitForLines;
using brookvane::testing::writeFile;
using host::desktop::DesktopHost;
namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
  protected:
    // The writable path is set on the new FileUtils before the settings store is reset, so
    // settings belong to this test's folder. The database and callbacks are in place before the
    // host is made.
    void SetUp() override {
        // A fixed zone keeps any local time independent of the machine that runs the tests.
        setenv("TZ", "UTC", 1);
        tzset();
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path("data"));
        engine::SettingsStore::resetInstance();
        progress = folder.path("data/brookvane_second.sqlite");
        fs::create_directories(folder.path("data"));
        makeDatabase(progress,
                     "CREATE TABLE FISHER (ID_FISHER INTEGER PRIMARY KEY, GOLD INT);"
                     "INSERT INTO FISHER (GOLD) VALUES (2500);");
        opened = folder.path("opened.txt");
        auto& callbacks = host::nativeCallbacks();
        callbacks = {};
        callbacks.getPath = [this] { return progress; };
        callbacks.restored = [this] { answers.push_back("restored"); };
        callbacks.failedToRestore = [this] { answers.push_back("failedToRestore"); };
        // The digits are signedIn and then inProgress, so "signIn 10" means signed in with nothing
        // under way.
        callbacks.reportSignInState = [this](bool signedIn, bool inProgress) {
            answers.push_back("signIn " + std::to_string(signedIn) + std::to_string(inProgress));
        };
        host = makeHost();
    }
    // The host goes first because closing it may still make a pending backup, which needs the path
    // callback. The callbacks are cleared next, as they hold a pointer to this fixture.
    void TearDown() override {
        host.reset();
        host::nativeCallbacks() = {};
        engine::SettingsStore::resetInstance();
        engine::FileUtils::resetInstance();
        engine::Director::resetInstance();
    }

    // Can be called again after the first host is closed; the new host uses the same folders and
    // so finds what the old one saved.
    std::unique_ptr<DesktopHost> makeHost() {
        DesktopHost::Config config;
        config.dataFolder = folder.path("data");
        config.backup.folder = folder.path("data/backup");
        config.openCommand = {brookvane::testing::makeRecordingLauncher(folder, opened)};
        // Reads the fixture's `now` at each call, so a test can move time for a host that already
        // exists.
        config.clock = [this] { return now; };
        return std::make_unique<DesktopHost>(std::move(config));
    }
    void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }
    std::string gold(const std::string& path) { return queryText(path, "SELECT GOLD FROM FISHER;"); }

    // Declared before the host and so destroyed after it, which keeps the folder on disk until the
    // host is gone.
    TemporaryFolder folder;
    std::string progress;
    std::string opened;
    std::time_t now = 1709618828;
    std::vector<std::string> answers;
    std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, BackupRequestsOfOneFrameMakeOneBackupOnTheNext) {
    host->tryToBackup();
    host->tryToBackup();
    EXPECT_TRUE(host->getBackup().listBackups().empty());
    frame();
    ASSERT_EQ(host->getBackup().listBackups().size(), 1u);
    // Gives the second backup a later time than the first, so the two can be told apart.
    now += 5;
    host->tryToBackup();
    frame();
    // With the request already served, this extra frame must not add a third backup.
    frame();
    EXPECT_EQ(host->getBackup().listBackups().size(), 2u);
}

TEST_F(DesktopHostTest, BackupAndRestoreRoundTripAnsweredOnALaterFrame) {
    host->tryToBackup();
    frame();
    // With the progress file gone, the 2500 gold read at the end can only have come from the
    // backup.
    fs::remove(progress);

    host->tryToRestore();
    EXPECT_TRUE(answers.empty());
    frame();
    EXPECT_EQ(answers, std::vector<std::string>{"restored"});
    EXPECT_EQ(gold(progress), "2500");
}

TEST_F(DesktopHostTest, RestoreWithoutBackupAnswersFailed) {
    fs::remove(progress);
    host->tryToRestore();
    frame();
    EXPECT_EQ(answers, std::vector<std::string>{"failedToRestore"});
    // A failed restore must not leave an empty database behind in place of the missing one.
    EXPECT_FALSE(fs::exists(progress));
}

TEST_F(DesktopHostTest, HaltDropsAPendingRestoreAndMakesThePendingBackup) {
    host->tryToBackup();
    host->tryToRestore();
    // Makes the backup at once, without waiting for a frame. The two frames that follow show that
    // it is not made again and that the restore never answers.
    host->halt();
    EXPECT_EQ(host->getBackup().listBackups().size(), 1u);
    frame();
    frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(host->getBackup().listBackups().size(), 1u);
}

TEST_F(DesktopHostTest, ClosingTheHostMakesThePendingBackupAndDropsItsAnswers) {
    host->tryToBackup();
    host->gameServicesSignIn();
    // Closing saves the pending backup but abandons the sign-in, whose answer is still waiting for
    // a frame.
    host.reset();
    DesktopHost::Config config;
    config.backup.folder = folder.path("data/backup");
    // The host is gone, so the backups are listed through a separate ProgressBackup on the same
    // folder.
    EXPECT_EQ(host::desktop::ProgressBackup(config.backup).listBackups().size(), 1u);
    // Work queued by the closed host must no longer run in this frame.
    frame();
    EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopHostTest, SignInIsAnsweredOnTheNextFrame) {
    host->gameServicesSignIn();
    EXPECT_TRUE(answers.empty());
    frame();
    // Signing out is answered through the same callback, with both flags off.
    host->gameServicesSignOut();
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"signIn 10", "signIn 00"}));
}

TEST_F(DesktopHostTest, AchievementsAndScoresAreKeptAcrossRuns) {
    host->unlockAchievement(3);
    // Steps add up over calls: 2 and 3 make the 5 expected below, and reaching them leaves the
    // achievement locked.
    host->updateAchievement(5, 2);
    host->updateAchievement(5, 3);
    host->updateLeaderboard(1, 4300);
    // A lower score replaces the last one but not the best, and still counts as a submission: best
    // 4300, last 1200, two sent.
    host->updateLeaderboard(1, 1200);
    host->updateLeaderboard(2, 700);
    host.reset();
    host = makeHost();

    const auto achievements = host->getGameServices().listAchievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_TRUE(achievements[0].id == 3 && achievements[0].unlocked);
    EXPECT_TRUE(achievements[1].id == 5 && !achievements[1].unlocked && achievements[1].steps == 5);
    const auto scores = host->getGameServices().listScores();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].best, 4300);
    EXPECT_EQ(scores[0].last, 1200);
    EXPECT_EQ(scores[0].submissions, 2);
    // With a board number, only the scores of that board are listed.
    EXPECT_EQ(host->getGameServices().listScores(2).size(), 1u);
}

TEST_F(DesktopHostTest, ShowingAListWritesItsPageAndOpensIt) {
    host->updateLeaderboard(4, 990);
    host->showLeaderboard(4);
    const std::string page = folder.path("data/game_services.txt");
    // The opener is a separate process that may write its record after the call returns, hence the
    // wait. The page itself can be read directly.
    EXPECT_EQ(waitForLines(opened, 1), "file://" + page + "\n");
    EXPECT_EQ(readFile(page), "Leaderboard #4\n  #4  best 990  last 990  (1 sent)\n");
}

TEST_F(DesktopHostTest, GiftsAndWishesAreKeptForTheInbox) {
    // The apostrophes and the comma check that free text is stored and returned unchanged.
    host->makeRequestGift(3, 7, "Bring me a float, it's for 'pike'");
    host->makeRequestWish(8, 2, "rod");
    const auto requests = host->getGameServices().listRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, "gift");
    EXPECT_EQ(requests[0].message, "Bring me a float, it's for 'pike'");
    EXPECT_EQ(requests[1].kind, "wish");
    EXPECT_EQ(requests[1].item, 2);
    host->showInbox();
    EXPECT_EQ(readFile(folder.path("data/game_services.txt")),
              "Gifts and wishes\n  gift  table 3  item 7  Bring me a float, it's for 'pike'\n"
              "  wish  table 8  item 2  rod\n");
}

// With the demo setting off, showing a video earns nothing even after a frame. With it on, the
// reward arrives on the next frame and reading the count takes it, so a second read gives 0.
TEST_F(DesktopHostTest, RewardedVideoOnlyFromTheDemoProvider) {
    EXPECT_FALSE(host->isRewardedReady());
    host->showRewarded();
    frame();
    EXPECT_EQ(host->getRewardCountIfAvailable(), 0);

    engine::SettingsStore::getInstance()->setBoolForKey(DesktopHost::kDemoAdsKey, true);
    EXPECT_TRUE(host->isRewardedReady());
    host->showRewarded();
    EXPECT_EQ(host->getRewardCountIfAvailable(), 0);
    frame();
    EXPECT_EQ(host->getRewardCountIfAvailable(), 1);
    EXPECT_EQ(host->getRewardCountIfAvailable(), 0);
}

TEST_F(DesktopHostTest, PrivacyPageFromTheSettingOrTheBuiltInStatement) {
    host->openPrivacyPolicy();
    const std::string page = folder.path("data/privacy.html");
    EXPECT_EQ(waitForLines(opened, 1), "file://" + page + "\n");
    EXPECT_NE(readFile(page).find("stays in your data folder"), std::string::npos);

    engine::SettingsStore::getInstance()->setStringForKey(DesktopHost::kPrivacyUrlKey,
                                                          "https://example.org/p");
    host->openPrivacyPolicy();
    EXPECT_EQ(waitForLines(opened, 2), "file://" + page + "\nhttps://example.org/p\n");

    // This value is not a web address, and a program given it would take it for an option, so the
    // host must launch nothing.
    engine::SettingsStore::getInstance()->setStringForKey(DesktopHost::kPrivacyUrlKey, "--new-window");
    host->openPrivacyPolicy();
    // A launch that should not happen cannot be waited for, so a short pause gives a wrong one
    // time to show up in the record.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(readFile(opened), "file://" + page + "\nhttps://example.org/p\n");
}

TEST_F(DesktopHostTest, AnalyticsGoToTheDataFolder) {
    // The screen comes fourth here but first in the written line. No frame is run, so the event
    // must be on disk when the call returns.
    host->reportAnalitics("FISH_LOC", "FISH_CATCH_LOC_1", "7", "CATCHING", 0);
    const std::string text = readFile(folder.path("data/analytics.jsonl"));
    EXPECT_NE(
        text.find(R"("screen":"CATCHING","category":"FISH_LOC","action":"FISH_CATCH_LOC_1","label":"7")"),
        std::string::npos)
        << text;
}

}  // namespace
