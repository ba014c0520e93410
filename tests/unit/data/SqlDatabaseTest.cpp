/*
 * Runs SqlDatabase against a real SQLite file in a temporary folder and checks what callers see
 * when things work and when they fail. SetUp opens the file and stores two rows, one full and one
 * with NULL in NAME and WEIGHT. Errors come back as plain values (0, an empty cursor, a default),
 * so the tests also look at lastFailed() or at the log lines collected through the log hook.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "game/data/SqlDatabase.h"

namespace {

class SqlDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this must be a writable array, copied
        // into folder_ only after the call.
        char pattern[] = "/tmp/brookvane-sql-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // Hooked before open(), so messages from opening are collected too.
        engine::setLogHook([this](const std::string& line) { logs_.push_back(line); });
        engine::setLogToStderr(false);
        ASSERT_TRUE(db_.open(folder_ + "/test.sqlite"));
        db_.execDML(
            "create table T (ID integer primary key, NAME text, WEIGHT float);"
            "insert into T values (1, 'pike', 2.5);insert into T values (2, NULL, NULL);");
    }
    // The file is closed before its folder is deleted, and the hook is cleared because it captures
    // this fixture.
    void TearDown() override {
        db_.close();
        engine::setLogHook(nullptr);
        engine::setLogToStderr(true);
        std::filesystem::remove_all(folder_);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logs_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string folder_;
    SqlDatabase db_;
    std::vector<std::string> logs_;
};

// A failure returns 0, just like an update that matches no row; lastFailed() tells the two apart.
TEST_F(SqlDatabaseTest, ExecReturnsChangedRowsAndZeroWithTheMessageOnError) {
    EXPECT_EQ(db_.execDML("update T set WEIGHT = 1;"), 2);
    EXPECT_FALSE(db_.lastFailed());
    EXPECT_EQ(db_.execDML("update NO_SUCH_TABLE set X = 1;"), 0);
    EXPECT_TRUE(db_.lastFailed());
    EXPECT_TRUE(logged("no such table: NO_SUCH_TABLE"));
}

TEST_F(SqlDatabaseTest, QueryReadsFieldsByNameWithDefaultsForNull) {
    SqlQuery query = db_.execQuery("select * from T order by ID");
    ASSERT_FALSE(query.eof());
    // Lower-case "id" finds column ID: names match without regard to case.
    EXPECT_EQ(query.getIntField("id", -1), 1);
    EXPECT_EQ(query.getStringField("NAME", "?"), "pike");
    EXPECT_DOUBLE_EQ(query.getFloatField("WEIGHT", 0.0), 2.5);
    query.nextRow();
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.getStringField("NAME", "none"), "none");
    EXPECT_DOUBLE_EQ(query.getFloatField("WEIGHT", 7.0), 7.0);
    query.nextRow();
    EXPECT_TRUE(query.eof());
}

// An unknown name does not give the default: the result is 1, the ID in column zero, not -1.
TEST_F(SqlDatabaseTest, UnknownColumnLogsAndReadsColumnZero) {
    SqlQuery query = db_.execQuery("select ID, NAME from T where ID = 1");
    EXPECT_EQ(query.getIntField("MISSING", -1), 1);
    EXPECT_TRUE(logged("Invalid field name requested"));
}

TEST_F(SqlDatabaseTest, FailingQueryIsAnEmptyCursorAndScalarLogs) {
    SqlQuery query = db_.execQuery("select * from NOPE");
    EXPECT_TRUE(query.eof());
    EXPECT_TRUE(db_.lastFailed());
    // No row matches, so the caller's -5 comes back.
    EXPECT_EQ(db_.execScalar("select ID from T where ID = 99", -5), -5);
    EXPECT_TRUE(logged("Invalid scalar query"));
    EXPECT_EQ(db_.execScalar("select count(*) from T"), 2);
}

TEST_F(SqlDatabaseTest, GetTableKnowsColumnsOnlyWhenThereAreRows) {
    SqlTable full = db_.getTable("select * from T");
    EXPECT_EQ(full.numRows(), 2);
    ASSERT_EQ(full.numFields(), 3);
    EXPECT_EQ(full.fieldName(1), "NAME");
    // Row and field count from zero: this is NAME of the row with ID 2, which is NULL.
    EXPECT_EQ(full.getStringField(1, 1, "null"), "null");
    SqlTable none = db_.getTable("select * from T where ID = 99");
    EXPECT_EQ(none.numRows(), 0);
    EXPECT_EQ(none.numFields(), 0);
}

TEST_F(SqlDatabaseTest, TableExistsAndFormatQuotesText) {
    EXPECT_TRUE(db_.tableExists("T"));
    EXPECT_FALSE(db_.tableExists("U"));
    // %Q adds the quotes itself, doubles inner ones and turns a null pointer into a bare NULL.
    EXPECT_EQ(SqlDatabase::format("%d %Q %Q", 7, "it's", static_cast<const char*>(nullptr)),
              "7 'it''s' NULL");
    db_.execDML(SqlDatabase::format("insert into T (NAME) values (%Q);", "O'Brien'); drop table T; --"));
    EXPECT_TRUE(db_.tableExists("T"));
    EXPECT_EQ(db_.execScalar("select count(*) from T where NAME like 'O''Brien%'"), 1);
}

TEST_F(SqlDatabaseTest, ClosedDatabaseLogsAndReturnsNothing) {
    db_.close();
    EXPECT_EQ(db_.execDML("delete from T"), 0);
    EXPECT_TRUE(db_.execQuery("select 1").eof());
    EXPECT_TRUE(logged("Database not open"));
}

// Missing parent folders are not created, so opening fails.
TEST_F(SqlDatabaseTest, OpenFailureLogsAndLeavesItClosed) {
    SqlDatabase other;
    EXPECT_FALSE(other.open(folder_ + "/no/such/folder/db.sqlite"));
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(logs_.empty());
}

}  // namespace
