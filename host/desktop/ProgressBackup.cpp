/*
 * Copies the progress database into time-stamped files and puts one back on request. Both
 * directions work alike: copyDatabase() fills a temporary file, isGoodDatabase() checks it, and
 * only then does a rename give it its real name. backup() then prunes the folder by the list from
 * listBackups(), and restore() walks that same list from the newest to the first usable copy. The
 * order rests on the file names alone, so stampNow(), isBackupName() and the sort must agree on
 * the stamp's format.
 */
#include "host/desktop/ProgressBackup.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace host::desktop {

namespace {

// Added after the full backup name, it makes the length wrong for isBackupName(), so an unfinished
// copy is neither listed nor counted when old backups are pruned.
constexpr const char* kTemporarySuffix = ".tmp";

// Copies the database `from` into a new file `to` with the online backup, waiting briefly while the game's
// own connection holds a write lock.
bool copyDatabase(const std::string& from, const std::string& to) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    bool copied = false;
    // Each branch logs its own failure and falls through to the two closes at the end. A
    // connection that was not opened is still null there, which sqlite3_close accepts.
    if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        engine::log("ProgressBackup: cannot open %s: %s", from.c_str(), sqlite3_errmsg(source));
    } else if (sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
               SQLITE_OK) {
        engine::log("ProgressBackup: cannot create %s: %s", to.c_str(), sqlite3_errmsg(target));
    } else if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main")) {
        int result = SQLITE_OK;
        // A step of -1 copies all remaining pages in one go. Only a busy or locked result is tried
        // again, at most 50 times with 5 ms between, so the pauses add up to about 250 ms.
        for (int attempt = 0; attempt < 50; ++attempt) {
            result = sqlite3_backup_step(backup, -1);
            if (result != SQLITE_BUSY && result != SQLITE_LOCKED) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The backup object uses both connections, so it is finished before they are closed.
        sqlite3_backup_finish(backup);
        copied = result == SQLITE_DONE;
        if (!copied) {
            engine::log("ProgressBackup: copying %s failed: %s", from.c_str(), sqlite3_errstr(result));
        }
    } else {
        engine::log("ProgressBackup: cannot copy %s: %s", from.c_str(), sqlite3_errmsg(target));
    }
    sqlite3_close(target);
    sqlite3_close(source);
    return copied;
}

void removeQuietly(const fs::path& path) {
    // The overload with an error code does not throw for file system errors, and the result is
    // dropped because a file that is already gone is fine.
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace

ProgressBackup::ProgressBackup(Naming naming, Clock clock)
    : naming_(std::move(naming)), clock_(std::move(clock)) {
    // An empty clock would throw when called, so system time takes its place.
    if (!clock_) {
        clock_ = [] { return std::time(nullptr); };
    }
    // With 0 kept, the pruning in backup() would start at index 0 and delete the backup just made.
    naming_.kept = std::max(1, naming_.kept);
}

// Gives 15 characters with the largest unit first and zeros filled in, such as "20240131-235959",
// so that comparing text compares time.
std::string ProgressBackup::stampNow() const {
    const std::time_t now = clock_();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

bool ProgressBackup::isBackupName(const std::string& name) const {
    const std::string& prefix = naming_.prefix;
    const std::string& suffix = naming_.suffix;
    constexpr size_t kStampLength = 15;
    // The length is tested first, which keeps the offsets below inside the name. With the default
    // naming it is 17 + 15 + 7 = 39 characters.
    if (name.size() != prefix.size() + kStampLength + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    for (size_t i = 0; i < kStampLength; ++i) {
        const char c = name[prefix.size() + i];
        // Position 8 is the dash between the date's eight digits and the time's six. Only the
        // shape is checked, not whether such a date exists.
        if (i == 8 ? c != '-' : (c < '0' || c > '9')) {
            return false;
        }
    }
    return true;
}

// A missing folder gives an empty list, not an exception. Files with other names are passed over,
// so pruning does not touch them. Sorting through reverse iterators puts the largest name, and so
// the latest stamp, first.
std::vector<std::string> ProgressBackup::listBackups() const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(naming_.folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && isBackupName(name)) {
            names.push_back(name);
        }
    }
    // The stamp sorts by age, so the names alone give the order.
    std::sort(names.rbegin(), names.rend());
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        paths.push_back((fs::path(naming_.folder) / name).string());
    }
    return paths;
}

bool ProgressBackup::isGoodDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    bool good = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        // A sound database answers with the single row "ok"; a damaged one answers with
        // descriptions of its problems, so the first row decides.
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            good = answer != nullptr && std::string(answer) == "ok";
        }
        sqlite3_finalize(check);
        sqlite3_stmt* tables = nullptr;
        // An empty file opens as a valid database without tables and passes the integrity check,
        // so at least one table is asked for as well.
        if (good &&
            sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type = 'table';", -1, &tables,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(tables) == SQLITE_ROW) {
            good = sqlite3_column_int(tables, 0) > 0;
        } else {
            good = false;
        }
        sqlite3_finalize(tables);
    }
    sqlite3_close(db);
    return good;
}

bool ProgressBackup::backup(const std::string& progressPath) const {
    std::error_code error;
    if (progressPath.empty() || !fs::is_regular_file(progressPath, error)) {
        engine::log("ProgressBackup: no progress file to back up at %s", progressPath.c_str());
        return false;
    }
    fs::create_directories(naming_.folder, error);
    const fs::path target = fs::path(naming_.folder) / (naming_.prefix + stampNow() + naming_.suffix);
    // The temporary file lies in the same folder as the target, so the rename does not have to
    // cross file systems.
    const fs::path temporary = target.string() + kTemporarySuffix;
    // A file left by an interrupted run would otherwise be opened as the target of the copy.
    removeQuietly(temporary);
    // A damaged progress file must not push the good backups out of the folder.
    if (!copyDatabase(progressPath, temporary.string()) || !isGoodDatabase(temporary.string())) {
        engine::log("ProgressBackup: backup of %s failed; the earlier backups are kept",
                    progressPath.c_str());
        removeQuietly(temporary);
        return false;
    }
    fs::rename(temporary, target, error);
    if (error) {
        engine::log("ProgressBackup: cannot rename %s: %s", temporary.c_str(), error.message().c_str());
        removeQuietly(temporary);
        return false;
    }
    const std::vector<std::string> backups = listBackups();
    // The list is newest first and already holds the new backup. With 5 kept and 7 found, indexes
    // 5 and 6 are removed.
    for (size_t i = static_cast<size_t>(naming_.kept); i < backups.size(); ++i) {
        removeQuietly(backups[i]);
    }
    return true;
}

// A bad candidate leads on to the next older one, but a failed rename ends the attempt. A
// connection still open on the old progress file would stay with that file after it is renamed, so
// the database should be closed before this is called.
bool ProgressBackup::restore(const std::string& progressPath) const {
    if (progressPath.empty()) {
        engine::log("ProgressBackup: no progress path to restore to");
        return false;
    }
    for (const std::string& candidate : listBackups()) {
        if (!isGoodDatabase(candidate)) {
            engine::log("ProgressBackup: skipping damaged backup %s", candidate.c_str());
            continue;
        }
        std::error_code error;
        const fs::path destination(progressPath);
        if (!destination.parent_path().empty()) {
            fs::create_directories(destination.parent_path(), error);
        }
        const fs::path temporary = progressPath + kTemporarySuffix;
        removeQuietly(temporary);
        // The copy is checked before the current progress file is touched, so a failure up to here
        // leaves that file in place.
        if (!copyDatabase(candidate, temporary.string()) || !isGoodDatabase(temporary.string())) {
            removeQuietly(temporary);
            continue;
        }
        if (fs::exists(destination, error)) {
            const fs::path aside = progressPath + ".replaced-" + stampNow();
            fs::rename(destination, aside, error);
            if (error) {
                engine::log("ProgressBackup: cannot move %s aside: %s", progressPath.c_str(),
                            error.message().c_str());
                removeQuietly(temporary);
                return false;
            }
            engine::log("ProgressBackup: the progress file was kept as %s", aside.c_str());
        }
        fs::rename(temporary, destination, error);
        if (error) {
            engine::log("ProgressBackup: cannot put %s in place: %s", progressPath.c_str(),
                        error.message().c_str());
            removeQuietly(temporary);
            return false;
        }
        engine::log("ProgressBackup: restored %s from %s", progressPath.c_str(), candidate.c_str());
        return true;
    }
    engine::log("ProgressBackup: no good backup in %s", naming_.folder.c_str());
    return false;
}

}  // namespace host::desktop
