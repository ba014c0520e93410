/*
 * Prepares and removes the surroundings each data test runs in, and gives tests ways to start,
 * restart and inspect the data layer. SetUp builds the two databases from fixture SQL, points
 * FileUtils at them, then installs the host, clock, seed, language and log hook before a test
 * calls start. These are shared by the process, so the order matters and TearDown has to undo
 * them. queryFile and runSql open a SQLite connection of their own, whereas scalar and execContent
 * use the one the game holds open.
 */
#include "tests/unit/data/DataTestEnvironment.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Lang.h"
#include "tests/support/LanguageData.h"

namespace {

// A language table with only the strings the data layer reads: the weight units and weight lines.
std::string weightStringsLanguageData() {
    return test_support::languageData({{32, "kg"}, {33, "g"}, {39, "Max. weight"}, {40, "Min. weight"}});
}

}  // namespace

void DataTest::SetUp() {
    // mkdtemp writes the name it chose over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/brookvane-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    resources_ = root_ + "/res/";
    writable_ = root_ + "/data/";
    std::filesystem::create_directories(resources_ + "db");
    std::filesystem::create_directories(writable_);
    contentAsset_ = resources_ + gszFileFirstInEN;
    templateAsset_ = resources_ + gszFileSecondIn;
    progressPath_ = writable_ + gszFileSecond;
    buildDatabase(contentAsset_, {"content.sql"});
    buildDatabase(templateAsset_, {"progress.sql"});

    engine::FileUtils::resetInstance();
    engine::FileUtils::getInstance()->setResourceRoot(resources_);
    engine::FileUtils::getInstance()->setWritablePath(writable_);

    auto host = std::make_unique<::testing::NiceMock<MockHost>>();
    // The raw pointer is taken before ownership moves away, so tests can still set expectations on
    // the mock.
    host_ = host.get();
    host::setHost(std::move(host));

    GameClock::set(std::make_unique<FixedClock>(kNow));
    GameRandom::fixSeed(12345);
    Lang::loadFromData(weightStringsLanguageData());
    DataModel::setLanguageCode(0);
    logs_.clear();
    // The hook captures this, so TearDown must remove it before the fixture is destroyed.
    engine::setLogHook([this](const std::string& line) { logs_.push_back(line); });
    engine::setLogToStderr(false);
}

void DataTest::TearDown() {
    // Comes before the hook is cleared and the folder removed, so anything logged or written
    // during the reset still has a place to go.
    GameLifetime::resetAll();
    host_ = nullptr;
    engine::setLogHook(nullptr);
    engine::setLogToStderr(true);
    // With an error code remove_all reports a failure here instead of throwing out of the
    // teardown.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

// Joins the fixtures in the given order, then extraSql, and runs the whole as one script. A file
// already at the path is removed first, so its tables cannot collide with the new ones.
void DataTest::buildDatabase(const std::string& path, const std::vector<std::string>& fixtures,
                             const std::string& extraSql) {
    std::string sql;
    for (const std::string& name : fixtures) {
        sql += readFile(std::string(BROOKVANE_SOURCE_DIR) + "/tests/fixtures/data/" + name);
        ASSERT_FALSE(sql.empty()) << "missing fixture " << name;
    }
    std::filesystem::remove(path);
    runSql(path, sql + extraSql);
}

// Runs everything in one transaction. When a statement fails, sqlite3_exec stops before COMMIT and
// closing the connection rolls back, so the file gets all of the SQL or none. The last statement
// must end with a semicolon, because COMMIT is appended straight after it.
void DataTest::runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Fixture files need no durability; the game's own writes keep theirs.
    const std::string fast =
        "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; BEGIN; " + sql + " COMMIT;";
    const int rc = sqlite3_exec(db, fast.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Table and column names are derived from the kind: ROD for profile 1 gives "insert into
// FISHER_ROD (ID_FISHER, ID_ROD, COUNT, STATE) values (1, 1, 1, 0);".
std::string DataTest::startingTackleSql(int idFisher) {
    std::string sql;
    for (const char* kind : {"ROD", "REEL", "LINE", "FLOAT", "HOOK", "BAIT"}) {
        sql += std::string("insert into FISHER_") + kind + " (ID_FISHER, ID_" + kind +
               ", COUNT, STATE) values (" + std::to_string(idFisher) + ", 1, 1, 0);";
    }
    return sql;
}

// Opens read-only, so a missing file is not created. A missing file, bad SQL, no row and a NULL
// value all give "". Being a separate connection it sees only committed data, which lets tests
// prove that a change reached the file.
std::string DataTest::queryFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

void DataTest::writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

std::string DataTest::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DataTest::fileExists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

DataModel* DataTest::start() {
    data_ = DataModel::getDataModel();
    return data_;
}

// Without a progress file the instance is still closed after start; reporting a failed restore
// makes it open from the template. When a progress file has already opened, the callback is
// skipped, so this also serves tests that start on leftover files.
DataModel* DataTest::startFresh() {
    start();
    if (!data_->isOpen()) {
        host::nativeCallbacks().failedToRestore();
    }
    EXPECT_TRUE(data_->isOpen());
    return data_;
}

// Replaces data_, so a record pointer or reference taken from the old instance must be fetched
// again.
DataModel* DataTest::restart() {
    DataModel::destroy();
    return start();
}

int DataTest::scalar(const std::string& sql) {
    return data_->getDatabase().execScalar(sql);
}

void DataTest::execContent(const std::string& sql) {
    data_->getDatabase().execDML(sql);
    ASSERT_FALSE(data_->getDatabase().lastFailed()) << sql;
}

// Searches the lines since set-up or the last clearing of logs_, so a test that repeats cases must
// empty the list for each.
bool DataTest::logged(const std::string& part) const {
    for (const std::string& line : logs_) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}
