// The start-up checks: a resources folder the game cannot start from, and a data folder that cannot keep
// progress, are found before any window opens, each with a message that says what is wrong.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/ResourceCheck.h"

namespace fs = std::filesystem;

namespace {

// The content databases, each built with a FISH table. The progress template is made separately
// because it needs a FISHER table instead.
const char* const kContent[] = {"brookvane_first.sqlite", "brookvane_first_ch.sqlite",
                                "brookvane_first_en.sqlite", "brookvane_first_es.sqlite",
                                "brookvane_first_pt.sqlite"};

// Creates the file if it is absent, then adds one table with one row. A failed ASSERT leaves only
// this function, so the calling test goes on. Turning synchronous off skips waiting for the disk,
// which a throwaway file does not need.
void makeDatabase(const fs::path& path, const char* table) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("PRAGMA synchronous = OFF; CREATE TABLE ") + table +
                            " (ID INTEGER PRIMARY KEY, NAME TEXT);" + "INSERT INTO " + table +
                            " (NAME) VALUES ('perch');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A small resources tree with every folder the game reads at start and sound databases.
class ResourceCheck : public ::testing::Test {
  protected:
    // Starts by deleting the tree, so it can also be called in the middle of a test to undo
    // damage. Without that, CREATE TABLE would fail on the databases left from the previous call.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("brookvane-resources-" + std::to_string(getpid()));
        fs::remove_all(root_);
        for (const char* folder : {"db", "Fonts", "TEXT", "SPLASHES", "SMALL", "MEDIUM", "BIG"}) {
            fs::create_directories(root_ / folder);
        }
        for (const char* name : kContent) {
            makeDatabase(root_ / "db" / name, "FISH");
        }
        makeDatabase(root_ / "db" / "brookvane_second.sqlite", "FISHER");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

// An empty string means that nothing is wrong. This is the baseline for the next test: what is
// reported there comes from the one thing spoilt.
TEST_F(ResourceCheck, AcceptsACompleteTree) {
    EXPECT_EQ(app::checkResources(root_.string()), "");
}

TEST_F(ResourceCheck, NamesWhatIsMissingOrDamaged) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        std::string message;
    };
    // Each case does one kind of harm to a fresh tree. Cutting a database to 1000 bytes keeps
    // SQLite's 100-byte header but less than one page of the default 4096 bytes, so the file still
    // looks like a database at its start.
    const Case cases[] = {
        {"no db folder", [](const fs::path& r) { fs::remove_all(r / "db"); },
         "has no db/ (the game's databases)"},
        {"no fonts", [](const fs::path& r) { fs::remove_all(r / "Fonts"); }, "has no Fonts/ (the fonts)"},
        {"no art", [](const fs::path& r) { fs::remove_all(r / "MEDIUM"); }, "has no MEDIUM/ (pictures)"},
        {"a content database missing",
         [](const fs::path& r) { fs::remove(r / "db" / "brookvane_first_es.sqlite"); },
         "brookvane_first_es.sqlite is missing"},
        {"a content database of garbage",
         [](const fs::path& r) { std::ofstream(r / "db" / "brookvane_first_en.sqlite") << "not a database"; },
         "brookvane_first_en.sqlite is damaged"},
        {"a content database cut short",
         [](const fs::path& r) { fs::resize_file(r / "db" / "brookvane_first_pt.sqlite", 1000); },
         "brookvane_first_pt.sqlite is damaged"},
        {"a content database without fish",
         [](const fs::path& r) {
             // The old file has to go first: makeDatabase would otherwise open it and add OTHER
             // beside FISH, and the table would not be missing.
             fs::remove(r / "db" / "brookvane_first_ch.sqlite");
             makeDatabase(r / "db" / "brookvane_first_ch.sqlite", "OTHER");
         },
         "brookvane_first_ch.sqlite is incomplete (no table FISH)"},
        {"no progress template", [](const fs::path& r) { fs::remove(r / "db" / "brookvane_second.sqlite"); },
         "brookvane_second.sqlite is missing"},
    };
    for (const Case& c : cases) {
        // Rebuilds the tree by hand, as the fixture does so only once per test; otherwise the
        // damage of earlier cases would pile up and the first fault could hide the later ones.
        SetUp();
        c.spoil(root_);
        const std::string why = app::checkResources(root_.string());
        // Looks for the text anywhere in the answer, so a case need not spell out the temporary
        // folder, whose name changes with the process id.
        EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
    }
    EXPECT_EQ(app::checkResources("/nonexistent/resources"),
              "the resources folder /nonexistent/resources does not exist");
}

TEST_F(ResourceCheck, DataFolderIsMadeAndMustTakeAFile) {
    // Neither "data" nor "deeper" exists yet, so the check has to make the parent folders too.
    const fs::path data = root_ / "data" / "deeper";
    EXPECT_EQ(app::checkDataFolder(data.string()), "");
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_empty(data)) << "the probe file stays behind";

    // A regular file in the place of a parent folder makes creation fail for every user, whereas
    // permission bits would not stop the superuser.
    const fs::path file = root_ / "a-file";
    std::ofstream(file) << "x";
    EXPECT_NE(app::checkDataFolder((file / "data").string()).find("it cannot be made"), std::string::npos);
    // A folder nobody may write in, even the superuser.
    EXPECT_EQ(app::checkDataFolder("/proc/self"),
              "cannot use the data folder /proc/self: no file can be written in it");
}

// The three paths tell the checks apart: the template is sound and has FISHER, the db folder
// exists but is no file, and the content database is sound but holds only FISH.
TEST_F(ResourceCheck, ProgressFileMustBeASoundDatabaseWithAProfileTable) {
    const fs::path progress = root_ / "db" / "brookvane_second.sqlite";
    EXPECT_EQ(app::checkProgressFile(progress.string()), "");
    EXPECT_NE(app::checkProgressFile((root_ / "db").string()).find("is no file"), std::string::npos);
    EXPECT_NE(
        app::checkProgressFile((root_ / "db" / "brookvane_first.sqlite").string()).find("no table FISHER"),
        std::string::npos);
}

// No binary is ever created, so the answer rests on its path alone. With only bin/ in the prefix
// the second argument comes back; the same call gives share/brookvane once that folder exists, so
// an installed tree wins over the fallback.
TEST_F(ResourceCheck, AnInstalledBinaryFindsTheResourcesOfItsPrefix) {
    const fs::path prefix = root_ / "usr";
    fs::create_directories(prefix / "bin");
    EXPECT_EQ(app::findResources((prefix / "bin" / "brookvane").string(), "/build/Resources"),
              "/build/Resources");
    fs::create_directories(prefix / "share" / "brookvane");
    EXPECT_EQ(app::findResources((prefix / "bin" / "brookvane").string(), "/build/Resources"),
              (prefix / "share" / "brookvane").string());
    EXPECT_EQ(app::findResources("", "/build/Resources"), "/build/Resources");
}

}  // namespace
