// A first start that a kill cannot break, and profiles that cannot be played made whole again at open.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/unit/data/DataTestEnvironment.h"

namespace {

// Interrupts or damages the progress file, starts the game again and checks the profile that
// results. The statement hook is shared by the process and sees each SQL statement before it runs;
// returning false makes that statement fail.
class ProfileRecoveryTest : public DataTest {
  protected:
    // The hook is cleared here too because a test that stops early at an ASSERT would leave a
    // lambda referring to locals that are gone.
    void TearDown() override {
        SqlDatabase::setStatementHook(nullptr);
        DataTest::TearDown();
    }

    // Exactly one profile, with the starting purse, and an owned rod, reel, line, float, hook and bait
    // equipped: a profile a new player can fish with.
    void expectOnePlayableProfile() {
        EXPECT_EQ(scalar("select count(*) from FISHER"), 1);
        // Matched through the profile's own id, so a configuration row that names another profile
        // counts as missing.
        EXPECT_EQ(
            scalar("select count(*) from CONFIG_SYSTEM where ID_FISHER = (select ID_FISHER from FISHER)"), 1);
        // Read through a separate connection, so the purse is checked in the file itself: silver
        // first, then gold.
        EXPECT_EQ(queryFile(progressPath_, "select SILVER || '/' || GOLD from FISHER"), "25000/2500");
        for (TackleKind kind :
             {TACKLE_ROD, TACKLE_REEL, TACKLE_LINE, TACKLE_FLOAT, TACKLE_HOOK, TACKLE_BAIT}) {
            // Each kind has its own record type, so its rules must make the record that getCurrent
            // fills.
            std::unique_ptr<ProductRecord> equipped = tackleRules(kind).makeRecord();
            EXPECT_GT(data_->inventory().getCurrent(kind, *equipped), 0) << tackleTable(kind).table;
        }
    }

    // Empties the folder, with any backups and damaged copies, but keeps the folder itself because
    // FileUtils still points to it. Call it only after DataModel::destroy, as an open instance has
    // its progress file here.
    void clearWritableFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(writable_)) {
            std::filesystem::remove_all(entry.path());
        }
    }
};

// Counts the statements of an undisturbed first start, then repeats that start in a child process
// for each stopping point and lets the parent start on whatever files the child left.
TEST_F(ProfileRecoveryTest, AKillAtAnyStatementOfTheFirstStartLeavesOnePlayableProfile) {
    int statements = 0;
    SqlDatabase::setStatementHook([&](const std::string&) {
        ++statements;
        return true;
    });
    startFresh();
    SqlDatabase::setStatementHook(nullptr);
    DataModel::destroy();
    ASSERT_GT(statements, 10);

    // Killed just before statement `killAt` runs; past the last one the start has finished.
    for (int killAt = 1; killAt <= statements + 1; ++killAt) {
        SCOPED_TRACE("killed before statement " + std::to_string(killAt));
        clearWritableFolder();
        // The child can end half-way while the parent's memory stays untouched. DataModel was
        // destroyed before this point, so no open SQLite connection is carried across the fork.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int run = 0;
            SqlDatabase::setStatementHook([&](const std::string&) {
                if (++run == killAt) {
                    // _exit runs no destructors or exit handlers, so an open transaction is
                    // neither committed nor rolled back in order and the next start has only the
                    // files to go by.
                    _exit(0);
                }
                return true;
            });
            DataModel* data = DataModel::getDataModel();
            if (!data->isOpen()) {
                host::nativeCallbacks().failedToRestore();
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Both the planned kill and a finished start exit with 0; anything else, such as a signal,
        // means the start itself crashed.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        startFresh();
        expectOnePlayableProfile();
        DataModel::destroy();
    }
}

// Each case spoils the closed progress file in one way. The next start must name the problem in
// the log, set the file aside and, with no backup to use, make a new profile.
TEST_F(ProfileRecoveryTest, AProfileThatCannotBePlayedIsMadeAfreshWithoutABackup) {
    struct Case {
        const char* damage;
        const char* problem;
    };
    const Case cases[] = {
        {"delete from FISHER;", "(no profile rows)"},
        {"update CONFIG_SYSTEM set ID_FISHER = 7;", "(no row for profile 7)"},
        {"delete from FISHER_ROD;", "(profile 1 owns no FISHER_ROD row)"},
        {"delete from FISHER_BAIT;", "(profile 1 owns no FISHER_BAIT row)"},
        // What a start killed half-way through the first profile used to leave: the row, no money, no
        // tackle and no configuration.
        {"delete from CONFIG_SYSTEM; delete from FISHER_ROD; delete from FISHER_REEL; delete from "
         "FISHER_LINE;"
         "delete from FISHER_FLOAT; delete from FISHER_HOOK; delete from FISHER_BAIT; delete from "
         "FISHER_LURE;"
         "update FISHER set SILVER = 0, GOLD = 0;",
         "(profile 1 owns no FISHER_ROD row)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // A damaged copy or log line left from the case before would satisfy the checks below.
        clearWritableFolder();
        logs_.clear();
        startFresh();
        // Silver falls from 25000 to 20000, so finding 25000 afterwards proves that the profile is
        // new and not the old one kept.
        data_->addSilver(-5000);
        DataModel::destroy();
        runSql(progressPath_, c.damage);

        start();
        ASSERT_TRUE(data_->isOpen());
        EXPECT_TRUE(logged(std::string("holds a profile that cannot be played ") + c.problem));
        EXPECT_TRUE(logged("No usable backup"));
        // The suffix comes from the fixed clock, which stands at 2024-03-05 06:07:08.
        EXPECT_TRUE(fileExists(progressPath_ + ".damaged-20240305-060708"));
        expectOnePlayableProfile();
        DataModel::destroy();
    }
}

TEST_F(ProfileRecoveryTest, AProfileWhoseRowsAreGoneComesBackFromTheNewestGoodBackup) {
    startFresh();
    data_->addSilver(-5000);
    DataModel::destroy();
    const std::string backups = writable_ + gszBackupFolder;
    std::filesystem::create_directories(backups);
    // Each backup gets gold of its day times 100, so the gold after the restore tells which one
    // was used: day 5 gives 500. All keep the 20000 silver left by the spending above.
    for (int day = 1; day <= 5; ++day) {
        const std::string backup =
            backups + "brookvane_second-2024030" + std::to_string(day) + "-120000.sqlite";
        std::filesystem::copy_file(progressPath_, backup);
        runSql(backup, "update FISHER set GOLD = " + std::to_string(day * 100) + ";");
    }
    // Newer than the good ones, but already without its profile: it must be passed over.
    const std::string phantom = backups + "brookvane_second-20240306-120000.sqlite";
    std::filesystem::copy_file(progressPath_, phantom);
    runSql(phantom, "delete from FISHER;");
    runSql(progressPath_, "delete from FISHER;");

    start();
    ASSERT_TRUE(data_->isOpen());
    EXPECT_EQ(data_->getCurrentFisher()->gold, 500);
    EXPECT_EQ(data_->getCurrentFisher()->silver, 20000);
    EXPECT_TRUE(logged("holds a profile that cannot be played (no profile rows)"));
    EXPECT_TRUE(logged("Backup " + phantom + " is not usable (no profile rows)"));
    EXPECT_TRUE(logged("restored from the backup " + backups + "brookvane_second-20240305-120000.sqlite"));
    // The spoiled file must be kept as it was found, still without a profile row.
    EXPECT_EQ(queryFile(progressPath_ + ".damaged-20240305-060708", "select count(*) from FISHER"), "0");
    EXPECT_EQ(scalar("select count(*) from FISHER"), 1);
    RodRecord rod;
    EXPECT_EQ(data_->getCurrentRod(rod), 1);
}

TEST_F(ProfileRecoveryTest, AFailedFirstProfileLeavesNothingBehindAndIsMadeAtTheNextStart) {
    // Refusing the hook insert alone must undo the whole first profile: no FISHER, rod or
    // configuration row may remain, or the next start would find half a profile.
    SqlDatabase::setStatementHook(
        [](const std::string& sql) { return sql.find("insert into FISHER_HOOK") == std::string::npos; });
    startFresh();
    // Cleared before the restart, so that the same insert can succeed this time.
    SqlDatabase::setStatementHook(nullptr);
    EXPECT_TRUE(logged("The first profile could not be written"));
    EXPECT_EQ(queryFile(progressPath_, "select count(*) from FISHER"), "0");
    EXPECT_EQ(queryFile(progressPath_, "select count(*) from FISHER_ROD"), "0");
    EXPECT_EQ(queryFile(progressPath_, "select count(*) from CONFIG_SYSTEM"), "0");

    restart();
    expectOnePlayableProfile();
}

}  // namespace
