#pragma once

#include <string>
#include <vector>

/// The file operations the game data needs, on top of the engine's file utilities: the writable folder,
/// assets through the resource search paths, and the safe replacement of database files.
class DataFiles {
  public:
    /// The writable folder, ending with "/"; empty when the file system is unavailable.
    static std::string writablePath();
    /// Reads asset `name` (found through the resource search paths) whole; false when it is missing or
    /// empty.
    static bool readAsset(const std::string& name, std::string& data);
    /// True when the file exists.
    static bool exists(const std::string& path);
    /// Writes `data` to a temporary file beside `path` and renames it over `path`, so that a crash leaves
    /// either the old or the new file; false (and the old file kept) on failure.
    static bool writeAtomically(const std::string& path, const std::string& data);
    /// Copies `from` over `to` through a temporary file and a rename.
    static bool copyAtomically(const std::string& from, const std::string& to);
    /// Deletes the file at `path` when there is one; false when it exists and cannot be deleted.
    static bool remove(const std::string& path);
    /// Renames `from` to `to`; false on failure.
    static bool move(const std::string& from, const std::string& to);
    /// Names (without folder) of the regular files in `folder`; empty when it does not exist.
    static std::vector<std::string> listFiles(const std::string& folder);
};
