#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataModel.h"
#include "game/shell/GameClock.h"
#include "host/Host.h"

/// A host whose calls the tests can check.
class MockHost : public host::Host {
  public:
    MOCK_METHOD(void, gameServicesSignIn, (), (override));
    MOCK_METHOD(void, gameServicesSignOut, (), (override));
    MOCK_METHOD(void, showAchievements, (), (override));
    MOCK_METHOD(void, showAllLeaderboards, (), (override));
    MOCK_METHOD(void, showInbox, (), (override));
    MOCK_METHOD(void, showLeaderboard, (int), (override));
    MOCK_METHOD(void, unlockAchievement, (int), (override));
    MOCK_METHOD(void, updateLeaderboard, (int, int), (override));
    MOCK_METHOD(void, updateAchievement, (int, int), (override));
    MOCK_METHOD(void, makeRequestGift, (int, int, const std::string&), (override));
    MOCK_METHOD(void, makeRequestWish, (int, int, const std::string&), (override));
    MOCK_METHOD(bool, isAdAvaible, (), (override));
    MOCK_METHOD(void, vibrate, (int), (override));
    MOCK_METHOD(bool, canVibrate, (), (override));
    MOCK_METHOD(void, openPrivacyPolicy, (), (override));
    MOCK_METHOD(bool, isRewardedReady, (), (override));
    MOCK_METHOD(void, showRewarded, (), (override));
    MOCK_METHOD(int, getRewardCountIfAvailable, (), (override));
    MOCK_METHOD(void, reportAnalitics,
                (const std::string&, const std::string&, const std::string&, const std::string&, int),
                (override));
    MOCK_METHOD(void, tryToRestore, (), (override));
    MOCK_METHOD(void, tryToBackup, (), (override));
    MOCK_METHOD(void, halt, (), (override));
};

/// A clock standing still at a fixed moment (local time = UTC here, so names are predictable).
class FixedClock : public GameClock {
  public:
    explicit FixedClock(std::time_t now) : now_(now) {}
    std::time_t now() const override { return now_; }
    std::tm localTime(std::time_t t) const override {
        std::tm result{};
        gmtime_r(&t, &result);
        return result;
    }
    double monotonicSeconds() const override { return static_cast<double>(now_); }

  private:
    std::time_t now_;
};

/// Every data test runs in a fresh temporary folder holding a resource tree (res/db/...) built from the
/// fixture SQL and an empty writable folder (data/). The host is a mock, the clock fixed, the random seed
/// fixed, and the weight units come from a small language table.
class DataTest : public ::testing::Test {
  protected:
    /// 2024-03-05 06:07:08 UTC.
    static constexpr std::time_t kNow = 1709618828;

    void SetUp() override;
    void TearDown() override;

    /// Builds a SQLite file at `path` from fixture files (under tests/fixtures/data) and extra SQL.
    static void buildDatabase(const std::string& path, const std::vector<std::string>& fixtures,
                              const std::string& extraSql = "");
    /// Rows giving profile `idFisher` the tackle every profile owns from its first start (rod, reel, line,
    /// float, hook and bait 1), for fixtures that write a profile row themselves.
    static std::string startingTackleSql(int idFisher = 1);
    /// Runs SQL on a database file outside the game (for setting up old or damaged files).
    static void runSql(const std::string& path, const std::string& sql);
    /// The first column of the first row of `sql` on a database file, as text ("" when none).
    static std::string queryFile(const std::string& path, const std::string& sql);
    static void writeFile(const std::string& path, const std::string& data);
    static std::string readFile(const std::string& path);
    static bool fileExists(const std::string& path);

    /// Creates the instance as start-up does (opening at once when the progress file exists).
    DataModel* start();
    /// A first start whose restore request the host answers with no backup: opened from the template.
    DataModel* startFresh();
    /// Destroys the instance and creates it again (a second start of the game).
    DataModel* restart();
    /// An integer from the open databases.
    int scalar(const std::string& sql);
    /// Extra rows for the content database; they last until the next open copies the asset again.
    void execContent(const std::string& sql);
    /// True when a logged line contains `part`.
    bool logged(const std::string& part) const;

    std::string root_;
    std::string resources_;
    std::string writable_;
    std::string contentAsset_;
    std::string templateAsset_;
    std::string progressPath_;
    MockHost* host_ = nullptr;
    DataModel* data_ = nullptr;
    std::vector<std::string> logs_;
};
