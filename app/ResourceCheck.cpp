/*
 * Looks for the installed resources and checks the folders and SQLite databases the game depends
 * on. Each check returns "" when nothing is wrong, or else the first problem as text for the user,
 * so the order of the tests decides what is reported. checkDatabase supplies a short reason, and
 * its callers put the file's role and path in front. Only checkDataFolder writes to disk: it
 * creates the folder and a short-lived probe file.
 */
#include "app/ResourceCheck.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/TerminalText.h"
#include "game/data/DataPaths.h"
#include "game/shell/GameApp.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The folders the game reads before the first screen, with what a player would miss.
struct RequiredFolder {
    const char* name;
    const char* holds;
};
const RequiredFolder kRequiredFolders[] = {
    {"db", "the game's databases"},
    {"Fonts", "the fonts"},
    {"TEXT", "the texts"},
    {"SPLASHES", "the start screens"},
};

bool isFolder(const fs::path& path) {
    // The error_code overload does not throw on a file system error; a path that cannot be
    // examined counts as no folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

// Why the database at `path` is unusable ("" when it is sound): it cannot be opened, fails SQLite's own
// check, or lacks the table every game database has.
std::string checkDatabase(const fs::path& path, const char* table) {
    std::error_code error;
    if (!fs::exists(path, error)) {
        return "is missing";
    }
    if (!fs::is_regular_file(path, error)) {
        return "is no file";
    }
    sqlite3* db = nullptr;
    std::string why;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = "cannot be opened";
    } else {
        auto firstText = [&](const std::string& sql) -> std::string {
            sqlite3_stmt* statement = nullptr;
            // A marker that differs from an empty or NULL result. It matches neither "ok" nor a
            // table name, so a failed query counts as a failed check.
            std::string text = "\x01";  // no answer
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* value = sqlite3_column_text(statement, 0);
                text = value ? reinterpret_cast<const char*>(value) : "";
            }
            // The text was copied above because SQLite's pointer dies with the statement.
            // Finalizing also has to come before sqlite3_close, which refuses to close while
            // statements are open.
            sqlite3_finalize(statement);
            return text;
        };
        // SQLite puts off most reading until the first query, so a file that is not a database
        // usually opens without complaint and is caught here.
        if (firstText("PRAGMA quick_check") != "ok") {
            why = "is damaged";
        } else if (firstText(std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '") +
                             table + "'") != table) {
            why = std::string("is incomplete (no table ") + table + ")";
        }
    }
    // Needed after a failed open as well, since SQLite normally hands back a handle even then.
    sqlite3_close(db);
    return why;
}

}  // namespace

std::string findResources(const std::string& executable, const std::string& buildResources) {
    if (!executable.empty()) {
        // Goes from the program's folder to its sibling: "/usr/bin/game" gives
        // "/usr/share/brookvane".
        const fs::path installed = fs::path(executable).parent_path().parent_path() / "share" / "brookvane";
        if (isFolder(installed)) {
            return installed.string();
        }
    }
    // Returned without a test; checkResources is what reports a folder that does not exist.
    return buildResources;
}

std::string checkProgressFile(const std::string& path) {
    if (std::string why = checkDatabase(path, "FISHER"); !why.empty()) {
        return "the progress database " + escapeForTerminal(path) + " " + why;
    }
    return {};
}

std::string checkResources(const std::string& root) {
    const fs::path base(root);
    if (!isFolder(base)) {
        return "the resources folder " + escapeForTerminal(root) + " does not exist";
    }
    for (const RequiredFolder& folder : kRequiredFolders) {
        if (!isFolder(base / folder.name)) {
            return "the resources folder " + escapeForTerminal(root) + " has no " + folder.name + "/ (" +
                   folder.holds + ")";
        }
    }
    // A set, so a folder named by several resolution rows is tested only once.
    std::set<std::string> artFolders;
    for (const GameApp::Resolution& row : GameApp::getResolutionTable()) {
        artFolders.insert(row.folder);
    }
    for (const std::string& art : artFolders) {
        if (!isFolder(base / art)) {
            return "the resources folder " + escapeForTerminal(root) + " has no " + art + "/ (pictures)";
        }
    }
    // All five language databases must be sound, whichever language is in use.
    for (const char* asset :
         {gszFileFirstInEN, gszFileFirstInRU, gszFileFirstInCH, gszFileFirstInES, gszFileFirstInPT}) {
        if (std::string why = checkDatabase(base / asset, "FISH"); !why.empty()) {
            return "the content database " + escapeForTerminal((base / asset).string()) + " " + why;
        }
    }
    // The template must have the same table that checkProgressFile demands of the player's own
    // database.
    if (std::string why = checkDatabase(base / gszFileSecondIn, "FISHER"); !why.empty()) {
        return "the progress template " + escapeForTerminal((base / gszFileSecondIn).string()) + " " + why;
    }
    return {};
}

std::string checkDataFolder(const std::string& folder) {
    const std::string shown = escapeForTerminal(folder);
    std::error_code error;
    fs::create_directories(folder, error);
    // This test decides, not the error code, which only adds detail to the message.
    if (!isFolder(folder)) {
        return "cannot use the data folder " + shown + ": it cannot be made" +
               (error ? " (" + error.message() + ")" : std::string());
    }
    // The process id keeps two running copies from using the same probe file.
    const fs::path probe = fs::path(folder) / (".brookvane-write-test-" + std::to_string(getpid()));
    bool written = false;
    {
        // The flush pushes the bytes out to the system, so a failed write shows in the result. The
        // block closes the stream before the probe is removed.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        written = out && (out << "ok") && out.flush();
    }
    fs::remove(probe, error);
    if (!written) {
        return "cannot use the data folder " + shown + ": no file can be written in it";
    }
    return {};
}

}  // namespace app
