// The exit status tells the truth: unusable files and folders end the run with 1 at once (also under the
// built-in player, which would otherwise wait for a lake that never comes), a bad command line with 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the game binary once per row of a table and checks how it ends. Each row builds its command
// line from a temporary folder, damaging or blocking something there where the case needs it. The
// one test body adds the headless flag, runs the game and compares the exit status and a piece of
// the error output. The helpers work on links and copies, so the built resources stay whole for
// the other tests.
const fs::path kResources = BROOKVANE_RESOURCES_DIR;

// A resources folder that links every folder of the built one except those `spoil` replaces.
fs::path linkedResources(const fs::path& folder, const std::function<void(const fs::path&)>& spoil) {
    const fs::path root = folder / "resources";
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::directory_iterator(kResources)) {
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    // Runs after the linking, so `spoil` finds each entry as a symlink; fs::remove then takes away
    // the link and not the built folder behind it.
    spoil(root);
    return root;
}

// A data folder no file can be written in: read-only for a normal user; for the superuser, who may write
// anywhere, a folder of the kernel's.
std::string unwritableFolder(const fs::path& folder) {
    const fs::path data = folder / "read-only";
    fs::create_directories(data);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not stop the superuser, so access() is asked whether the folder can still
    // be written before it is used.
    return access(data.c_str(), W_OK) == 0 ? "/proc/self" : data.string();
}

struct Case {
    const char* name;
    // A function, not a ready list, because the paths depend on a folder that exists only once the
    // test runs.
    std::function<std::vector<std::string>(const fs::path& folder)> args;
    int status;
    const char* message;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ExitStatus : public ::testing::TestWithParam<Case> {};

TEST_P(ExitStatus, EndsAtOnceWithTheTruth) {
    const Case& c = GetParam();
    e2e::TempFolder folder;
    std::vector<std::string> args = c.args(folder.path());
    args.insert(args.begin(), "--headless");
    // A run still going after 120 seconds is killed and yields -1, which matches no case's status,
    // so a hang fails too.
    const e2e::RunResult run = e2e::runGame(args, folder.path(), 120);
    EXPECT_EQ(run.exitCode, c.status)
        << run.errors.substr(run.errors.size() > 3000 ? run.errors.size() - 3000 : 0);
    // The status alone could come from another failure; the message shows that the run ended for
    // the expected reason.
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    std::error_code ignored;  // the temporary folder can be removed again
    // Cases that made no such folder get an error code here, not an exception.
    fs::permissions(folder.path() / "read-only", fs::perms::owner_all, ignored);
}

std::vector<std::string> withData(const fs::path& folder, std::vector<std::string> more) {
    more.insert(more.begin(), {"--data", (folder / "data").string()});
    return more;
}

const Case kCases[] = {
    {"NoResourcesFolder",
     [](const fs::path& f) {
         return withData(f, {"--resources", "/nonexistent", "--frames", "60"});
     },
     1, "brookvane: the resources folder /nonexistent does not exist"},
    {"ResourcesWithoutDatabases",
     [](const fs::path& f) {
         return withData(f, {"--frames", "60", "--resources",
                             linkedResources(f, [](const fs::path& r) { fs::remove(r / "db"); }).string()});
     },
     1, "has no db/ (the game's databases)"},
    {"DamagedContentDatabase",
     [](const fs::path& f) {
         const fs::path r = linkedResources(f, [](const fs::path& r) {
             fs::remove(r / "db");
             // A real copy replaces the link, since resizing through the link would cut the built
             // database itself.
             fs::copy(kResources / "db", r / "db");
             fs::resize_file(r / "db" / "brookvane_first_en.sqlite", 4096);
         });
         return withData(f, {"--autoplay", "1", "--resources", r.string()});
     },
     1, "brookvane_first_en.sqlite is damaged"},
    {"AutoplayWithoutFonts",
     [](const fs::path& f) {
         return withData(f, {"--autoplay", "1", "--resources", linkedResources(f, [](const fs::path& r) {
                                                                   fs::remove(r / "Fonts");
                                                               }).string()});
     },
     1, "has no Fonts/ (the fonts)"},
    {"AutoplayWithoutResources",
     [](const fs::path& f) {
         return withData(f, {"--autoplay", "1", "--resources", "/nonexistent"});
     },
     1, "does not exist"},
    {"UnwritableDataFolder",
     [](const fs::path& f) {
         // withData is not used here because it would add a --data of its own.
         return std::vector<std::string>{
             "--data", unwritableFolder(f), "--resources", kResources.string(), "--frames", "60"};
     },
     1, "no file can be written in it"},
    {"AutoplayWithUnwritableDataFolder",
     [](const fs::path& f) {
         return std::vector<std::string>{
             "--data", unwritableFolder(f), "--resources", kResources.string(), "--autoplay", "1"};
     },
     1, "no file can be written in it"},
    {"ProgressFileThatIsAFolder",
     [](const fs::path& f) {
         // A folder takes the very path of the progress database.
         fs::create_directories(f / "data" / "brookvane_second.sqlite");
         return withData(f, {"--resources", kResources.string(), "--autoplay", "1"});
     },
     1, "brookvane_second.sqlite is no file"},
    {"ScriptThatIsAFolder",
     [](const fs::path& f) {
         return withData(f, {"--script", f.string(), "--frames", "10"});
     },
     2, "cannot read the script: not a regular file"},
    {"ScriptThatIsADevice",
     [](const fs::path& f) {
         return withData(f, {"--script", "/dev/null", "--frames", "10"});
     },
     2, "/dev/null: cannot read the script: not a regular file"},
    {"EmptyDataFolderName",
     [](const fs::path&) {
         return std::vector<std::string>{"--data", "", "--frames", "1"};
     },
     2, "--data needs a folder"},
    {"SizeThatWouldOverflow",
     [](const fs::path& f) {
         // 4294967360 is 2^32 + 64: cut to 32 bits it would pass as a width of 64.
         return withData(f, {"--size", "4294967360x100", "--frames", "1"});
     },
     2, "--size expects WIDTHxHEIGHT"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, ExitStatus, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
