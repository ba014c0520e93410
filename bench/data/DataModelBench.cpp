// The game data calls a frame can make: choosing the fish that bites, writing the profile (with the
// backup request) and reading the best-catch list.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/DataModel.h"
#include "game/shell/GameRandom.h"
#include "host/Host.h"
#include "host/common/NullHost.h"

namespace {

// A host that only counts the backup requests, so the figure is the game's own cost of asking.
class CountingHost : public host::NullHost {
  public:
    // Counts the request and does nothing else, so no backup work enters the timings.
    void tryToBackup() override { ++backups; }
    long backups = 0;
};

// Returns an empty string when the file cannot be opened, because nothing is then inserted from
// the stream.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Execution stops at the first failing statement; the message goes to stderr and the caller
// carries on with whatever was built.
void buildDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "fixture: %s\n", error != nullptr ? error : "?");
    }
    // The message is allocated by SQLite, so it must go back through sqlite3_free, which accepts
    // the null left by a successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Location 3 holds 30 species that take the starting bait and hook at level 1 and 10 collection items;
// 54 species in all (the fixture's 5 and 49 more), every one of them caught once.
std::string benchRows() {
    // One transaction spans all the inserts up to the COMMIT at the end; without it each INSERT
    // would be committed on its own.
    std::string sql = "BEGIN;";
    char line[512];
    for (int i = 0; i < 49; ++i) {
        // Ids run from 100 to 148, the same range the fixture's constructor logs as caught.
        const int id = 100 + i;
        std::snprintf(
            line, sizeof line,
            "INSERT INTO FISH VALUES (%d, 'Species %d', 'Info.', 'fish_%d.png', %d, %d, 10, 90, 3, 1.0, "
            "1, 100);",
            id, id, id, 100 + i * 10, 3000 + i * 200);
        sql += line;
        // Only ids 100 to 129 get population, bait and lure rows; the other 19 species just
        // lengthen the catch list.
        if (i < 30) {
            // The fraction cycles through seven values from 0.2 to 0.8: i = 9 gives 0.2 + 2 * 0.1
            // = 0.4.
            std::snprintf(
                line, sizeof line,
                "INSERT INTO POPULATION VALUES (3, %d, %f, 100); INSERT INTO FISH_BAIT VALUES (%d, 1);"
                "INSERT INTO FISH_LURE VALUES (%d, 1, 1.5);",
                id, 0.2 + (i % 7) * 0.1, id, id);
            sql += line;
        }
    }
    for (int i = 0; i < 10; ++i) {
        const int id = 200 + i;
        std::snprintf(line, sizeof line,
                      "INSERT INTO COLLECTION_ITEM VALUES (%d, 1, 'Item %d', 'Old.', 'item_%d.png', 10);"
                      "INSERT INTO ITEMS_IN_LOCATIONS VALUES (%d, 3, 0.01);",
                      id, id, id, id);
        sql += line;
    }
    sql += "INSERT INTO LOCATION VALUES (3, 'Bay', 'Wide.', 'loc_3.png', 0, 0, 1, 'location/3');COMMIT;";
    return sql;
}

// Owns a temporary directory with both databases and the global state pointing at it. The
// databases, paths and host are all in place before the data model is first requested.
class DataFixture {
  public:
    DataFixture() {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/brookvane-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        const std::string resources = root_ + "/res/";
        const std::string writable = root_ + "/data/";
        std::filesystem::create_directories(resources + "db");
        std::filesystem::create_directories(writable);
        const std::string fixtures = std::string(BROOKVANE_SOURCE_DIR) + "/tests/fixtures/data/";
        buildDatabase(resources + gszFileFirstInEN, readText(fixtures + "content.sql") + benchRows());
        buildDatabase(resources + gszFileSecondIn, readText(fixtures + "progress.sql"));

        engine::setLogToStderr(false);
        engine::FileUtils::getInstance()->setResourceRoot(resources);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        auto counting = std::make_unique<CountingHost>();
        // The raw pointer is taken before ownership moves to the host registry, so the counter
        // stays readable; it is borrowed, not owned.
        host_ = counting.get();
        host::setHost(std::move(counting));

        data_ = DataModel::getDataModel();
        data_->ForceFinishRestore();
        data_->selectLocation(3);
        // Ids 1 to 5 and then 100 to 148 are logged, 54 species together.
        for (int id = 1; id <= 5; ++id) {
            data_->addLogFish(id, 400, 20, 1);
        }
        for (int id = 100; id < 149; ++id) {
            data_->addLogFish(id, 900, 30, 1);
        }
        data_->getDatabase().execDML(
            "insert into LOC_LURE (ID_LOC, ID_FISHER, ID_LURE, STATE) values (3, 1, 1, 0);");
    }
    // The data model goes first, while its host and files still exist; the directory is removed
    // last.
    ~DataFixture() {
        DataModel::destroy();
        host::setHost(nullptr);
        std::filesystem::remove_all(root_);
    }
    DataModel* data() { return data_; }
    CountingHost* host() { return host_; }

  private:
    std::string root_;
    DataModel* data_ = nullptr;
    CountingHost* host_ = nullptr;
};

// Built on first use and shared by the benchmarks, so silver, log entries and the backup count
// carry over between repetitions.
DataFixture& fixture() {
    static DataFixture instance;
    return instance;
}

void BM_BiteFish(benchmark::State& state) {
    DataModel* data = fixture().data();
    // The seed restarts at 1 on each call, so repetitions replay the same sequence of seeds, while
    // iterations within one differ.
    long seed = 1;
    std::size_t candidates = data->getPossibleFishes().size();
    for (auto _ : state) {
        GameRandom::fixSeed(seed++);
        // The record is released at the end of each pass, so its destruction is timed along with
        // the choice.
        std::unique_ptr<FishRecord> fish = data->biteFish(ECHO_BONUS_NONE);
        benchmark::DoNotOptimize(fish.get());
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_BiteFish)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UpdateFisher(benchmark::State& state) {
    DataModel* data = fixture().data();
    // The host's counter is never reset, so only the difference belongs to this run;
    // kAvgIterations then divides it, so 200 requests over 100 iterations would show 2.
    const long before = fixture().host()->backups;
    for (auto _ : state) {
        data->getCurrentFisher()->silver += 1;
        benchmark::DoNotOptimize(data->updateFisher());
    }
    state.counters["backup_requests"] = benchmark::Counter(
        static_cast<double>(fixture().host()->backups - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdateFisher)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetListBestFish(benchmark::State& state) {
    DataModel* data = fixture().data();
    std::size_t rows = 0;
    for (auto _ : state) {
        // The list is built and destroyed inside the loop, so both costs are in the figure.
        ListRecords list = data->getListBestFish();
        rows = list.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["species"] = static_cast<double>(rows);
}
BENCHMARK(BM_GetListBestFish)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
