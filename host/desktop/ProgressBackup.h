#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace host::desktop {

/// Backups of the progress database in one folder. A backup is a consistent copy made with SQLite's
/// online backup (safe while the game holds the database open), checked, written under a temporary name
/// and renamed into place as prefix + "YYYYmmdd-HHMMSS" (local time) + suffix; only the newest `kept` are
/// kept. A restore puts the newest backup that passes SQLite's integrity check back in place of the
/// progress file, again through a temporary file and a rename; a progress file already there is moved
/// aside, never deleted.
class ProgressBackup {
  public:
    struct Naming {
        /// The backup folder (created when needed).
        std::string folder;
        /// File names are prefix + stamp + suffix, e.g. "brookvane_second-20240131-235959.sqlite".
        std::string prefix = "brookvane_second-";
        std::string suffix = ".sqlite";
        /// How many backups stay in the folder (at least 1).
        int kept = 5;
    };
    /// The local wall-clock time used in file names (replaceable for tests).
    using Clock = std::function<std::time_t()>;

    explicit ProgressBackup(Naming naming, Clock clock = {});

    /// Makes a backup of the database at `progressPath`; false (logged) when it is missing, unreadable or
    /// the copy fails its check, in which case the existing backups are left as they were.
    bool backup(const std::string& progressPath) const;
    /// Copies the newest good backup to `progressPath`; false (logged) when there is none.
    bool restore(const std::string& progressPath) const;
    /// The backups in the folder, newest first, as full paths.
    std::vector<std::string> listBackups() const;
    /// True when `path` is a readable SQLite database that passes the integrity check and has a table.
    static bool isGoodDatabase(const std::string& path);

  private:
    std::string stampNow() const;
    bool isBackupName(const std::string& name) const;

    Naming naming_;
    Clock clock_;
};

}  // namespace host::desktop
