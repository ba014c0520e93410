/*
 * Tests that timed copies of a SQLite file come out whole, are thinned to a fixed number and can
 * put the file back. The fixture makes a one-row database whose GOLD value marks which state a
 * copy holds, and gives ProgressBackup a clock that reads `now`. A typical test changes the gold,
 * takes a backup, moves `now` forward and then looks at the files on disk. File names carry the
 * time to the second, so `now` has to move between backups that should become separate files.
 */
#include "host/desktop/ProgressBackup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "HostTestFolder.h"

namespace {

using brookvane::testing::makeDatabase;
using brookvane::testing::queryText;
using brookvane::testing::readFile;
using brookvane::testing::TemporaryFolder;
using brookvane::testing::writeFile;
using host::desktop::ProgressBackup;
namespace fs = std::filesystem;

// 2024-03-05 06:07:08 UTC; backups are named in local time, so the tests run with TZ=UTC.
constexpr std::time_t kStart = 1709618828;

class ProgressBackupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the zone just put into the environment.
        tzset();
        progress = folder.path("brookvane_second.sqlite");
        makeDatabase(progress,
                     "CREATE TABLE FISHER (ID_FISHER INTEGER PRIMARY KEY, GOLD INT);"
                     "INSERT INTO FISHER (GOLD) VALUES (2500);");
    }

    ProgressBackup makeBackup(int kept = 5) {
        // The clock captures `this` and reads `now` at each call, so a test sets the time by
        // assigning to the member; the returned object must not outlive the fixture.
        return ProgressBackup({folder.path("backup"), "brookvane_second-", ".sqlite", kept},
                              [this] { return now; });
    }

    std::string gold(const std::string& path) { return queryText(path, "SELECT GOLD FROM FISHER;"); }
    void setGold(int value) {
        // Runs on the file SetUp created, since the UPDATE needs the existing FISHER table and
        // row.
        makeDatabase(progress, "UPDATE FISHER SET GOLD = " + std::to_string(value) + ";");
    }

    TemporaryFolder folder;
    std::string progress;
    std::time_t now = kStart;
};

TEST_F(ProgressBackupTest, BackupIsAWholeCopyNamedByTheTime) {
    ProgressBackup backup = makeBackup();
    ASSERT_TRUE(backup.backup(progress));
    const std::string expected = folder.path("backup/brookvane_second-20240305-060708.sqlite");
    ASSERT_EQ(backup.listBackups(), std::vector<std::string>{expected});
    EXPECT_EQ(gold(expected), "2500");
    EXPECT_TRUE(ProgressBackup::isGoodDatabase(expected));
    EXPECT_FALSE(fs::exists(expected + ".tmp"));
}

TEST_F(ProgressBackupTest, OnlyTheNewestFiveAreKept) {
    ProgressBackup backup = makeBackup();
    for (int i = 0; i < 7; ++i) {
        setGold(100 + i);
        ASSERT_TRUE(backup.backup(progress));
        // A step of 61 seconds changes both the minute and the second, giving each of the seven
        // copies its own name.
        now += 61;
    }
    const auto backups = backup.listBackups();
    ASSERT_EQ(backups.size(), 5u);
    // The list runs from newest to oldest: gold 100 to 106 was saved, 100 and 101 were dropped, so
    // 106 is first and 102 last.
    EXPECT_EQ(gold(backups.front()), "106");
    EXPECT_EQ(gold(backups.back()), "102");
    // Other files in the folder are left alone.
    writeFile(folder.path("backup/notes.txt"), "mine");
    // An eighth backup makes the thinning run again, now with the foreign file present.
    backup.backup(progress);
    EXPECT_EQ(readFile(folder.path("backup/notes.txt")), "mine");
}

TEST_F(ProgressBackupTest, CopySeesOnlyCommittedChangesWhileTheGameWrites) {
    sqlite3* game = nullptr;
    ASSERT_EQ(sqlite3_open(progress.c_str(), &game), SQLITE_OK);
    // The transaction stays open across the backup, so 9999 is in no committed state while the
    // copy is made.
    ASSERT_EQ(sqlite3_exec(game, "BEGIN; UPDATE FISHER SET GOLD = 9999;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ProgressBackup backup = makeBackup();
    EXPECT_TRUE(backup.backup(progress));
    sqlite3_exec(game, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(game);
    EXPECT_EQ(gold(backup.listBackups().front()), "2500");
}

TEST_F(ProgressBackupTest, DamagedOrMissingProgressNeverReplacesGoodBackups) {
    // With one copy kept, accepting a bad file would push out the single good one.
    ProgressBackup backup = makeBackup(1);
    ASSERT_TRUE(backup.backup(progress));
    const auto before = backup.listBackups();
    now += 10;
    writeFile(progress, std::string(4096, 'x'));
    EXPECT_FALSE(backup.backup(progress));
    EXPECT_FALSE(backup.backup(folder.path("absent.sqlite")));
    EXPECT_FALSE(backup.backup(""));
    EXPECT_EQ(backup.listBackups(), before);
    EXPECT_EQ(gold(before.front()), "2500");
}

TEST_F(ProgressBackupTest, RestoreTakesTheNewestGoodBackupAndKeepsTheOldFileAside) {
    ProgressBackup backup = makeBackup();
    setGold(111);
    ASSERT_TRUE(backup.backup(progress));
    now += 60;
    setGold(222);
    ASSERT_TRUE(backup.backup(progress));
    now += 60;
    setGold(333);
    ASSERT_TRUE(backup.backup(progress));
    // The newest backup got damaged on disk: the one before it is used.
    writeFile(backup.listBackups().front(), "SQLite format 3" + std::string(2000, '\x01'));

    writeFile(progress, "not a database");
    now += 60;
    ASSERT_TRUE(backup.restore(progress));
    EXPECT_EQ(gold(progress), "222");
    // The clock stands three steps of 60 seconds after 06:07:08, hence 061008 in the name of the
    // file set aside.
    EXPECT_EQ(readFile(progress + ".replaced-20240305-061008"), "not a database");
    EXPECT_FALSE(fs::exists(progress + ".tmp"));
}

TEST_F(ProgressBackupTest, RestoreWithoutBackupsFailsAndTouchesNothing) {
    ProgressBackup backup = makeBackup();
    EXPECT_FALSE(backup.restore(progress));
    EXPECT_EQ(gold(progress), "2500");
    fs::create_directories(folder.path("backup"));
    // The name fits the backup pattern, so the refusal has to come from the content.
    writeFile(folder.path("backup/brookvane_second-20240101-000000.sqlite"), "");
    EXPECT_FALSE(backup.restore(progress));
    EXPECT_EQ(gold(progress), "2500");
}

TEST_F(ProgressBackupTest, RestoreIntoAMissingFile) {
    ProgressBackup backup = makeBackup();
    ASSERT_TRUE(backup.backup(progress));
    fs::remove(progress);
    ASSERT_TRUE(backup.restore(progress));
    EXPECT_EQ(gold(progress), "2500");
}

}  // namespace
