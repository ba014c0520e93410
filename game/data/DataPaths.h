#pragma once

#include <cstdio>
#include <ctime>
#include <string>

// Database files. The content and progress databases live in the writable folder; the assets they come
// from are found through the resource search paths.

/// Content database in the writable folder (main schema), replaced from the assets at every open.
inline constexpr const char* gszFileFirst = "brookvane_first.sqlite";
/// Progress database in the writable folder (schema db2), created once from gszFileSecondIn.
inline constexpr const char* gszFileSecond = "brookvane_second.sqlite";
/// The empty progress database shipped with the game.
inline constexpr const char* gszFileSecondIn = "db/brookvane_second.sqlite";
/// Content database assets, one per language.
inline constexpr const char* gszFileFirstInCH = "db/brookvane_first_ch.sqlite";
inline constexpr const char* gszFileFirstInES = "db/brookvane_first_es.sqlite";
inline constexpr const char* gszFileFirstInRU = "db/brookvane_first.sqlite";
inline constexpr const char* gszFileFirstInPT = "db/brookvane_first_pt.sqlite";
inline constexpr const char* gszFileFirstInEN = "db/brookvane_first_en.sqlite";

/// Folder inside the writable folder that holds the backups of the progress database. The backup
/// service writes them there and opening reads the newest good one back when the progress file is
/// damaged.
inline constexpr const char* gszBackupFolder = "backup/";
/// Backups are named gszBackupPrefix + local time as "YYYYmmdd-HHMMSS" + gszBackupSuffix, e.g.
/// "brookvane_second-20240131-235959.sqlite", so that the names sort by age.
inline constexpr const char* gszBackupPrefix = "brookvane_second-";
inline constexpr const char* gszBackupSuffix = ".sqlite";
/// A damaged progress file is kept in the writable folder as gszFileSecond + gszDamagedInfix + the local
/// time as "YYYYmmdd-HHMMSS"; it is never deleted.
inline constexpr const char* gszDamagedInfix = ".damaged-";

/// The local time `t` as "YYYYmmdd-HHMMSS", the stamp of backup and damaged-file names.
inline std::string makeFileTimeStamp(const std::tm& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

/// The backup file name for the local time `t`, without folder.
inline std::string makeBackupFileName(const std::tm& t) {
    return std::string(gszBackupPrefix) + makeFileTimeStamp(t) + gszBackupSuffix;
}

/// True when `name` (without folder) has the form of a backup file name.
inline bool isBackupFileName(const std::string& name) {
    const std::string prefix = gszBackupPrefix;
    const std::string suffix = gszBackupSuffix;
    const std::size_t stampLength = 15;
    if (name.size() != prefix.size() + stampLength + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < stampLength; ++i) {
        const char c = name[prefix.size() + i];
        if (i == 8 ? c != '-' : (c < '0' || c > '9')) {
            return false;
        }
    }
    return true;
}
