#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// File access for the game: resources found through ordered search paths, and the writable folder for
/// the player's data. Paths use '/'. Folder paths returned end with '/'. Main-thread only (reads of
/// resource files from workers are safe once the search paths are set).
class FileUtils {
  public:
    /// The file utilities, created on first use.
    static FileUtils* getInstance();
    /// Forgets search paths, resource root, writable folder and app name (for tests).
    static void resetInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// The folder the game's resources live in; relative search paths are under it. Default: the working
    /// folder.
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    /// Replaces the search paths. Relative entries are under the resource root, absolute ones as they are;
    /// the resource root itself is always searched last.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Where addSearchPath puts a path among the others.
    enum class SearchOrder { Last, First };
    /// Adds a search path after the others (or before them with SearchOrder::First).
    void addSearchPath(const std::string& path, SearchOrder order = SearchOrder::Last);
    /// The search paths as full folder paths, in search order (the resource root not included).
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    /// The full path of the first existing match of `filename` in the search paths, then the resource root;
    /// an absolute path is returned as it is when it exists; empty when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when `filename` resolves to an existing regular file.
    bool isFileExist(const std::string& filename) const;
    /// True when `path` (absolute, or under the resource root) is an existing folder.
    bool isDirectoryExist(const std::string& path) const;

    /// The whole file (resolved as fullPathForFilename); empty when it is missing or unreadable (logged).
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    /// Replaces the file at `path` (absolute, or relative to the writable folder) atomically: the data goes
    /// to a temporary file in the same folder, is flushed to disk, and is renamed over the old file. On any
    /// failure the old file stays whole, the temporary file is removed and false is returned (logged).
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeDataToFile(const void* data, size_t size, const std::string& path) const;

    /// Deletes a file; false when it could not be removed.
    bool removeFile(const std::string& path) const;
    /// Renames (moves) a file, replacing any file at `to`; false on failure.
    bool renameFile(const std::string& from, const std::string& to) const;
    /// Creates a folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    /// Size of a file in bytes, or -1.
    int64_t getFileSize(const std::string& filename) const;

    /// Names the app whose files these are (lower case, no '/'): the default writable folder and the header
    /// of the settings file carry it. Set it before the writable folder is first asked for; until then the
    /// name is kDefaultAppName.
    void setAppName(const std::string& name);
    const std::string& getAppName() const { return appName_; }
    /// The app name used while the caller has given none.
    static constexpr const char* kDefaultAppName = "app";

    /// The folder for the player's data: the one set, else $XDG_DATA_HOME/<app name>/ or
    /// ~/.local/share/<app name>/. Created when first asked for.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    /// True for paths starting with '/'.
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

  private:
    FileUtils();
    ~FileUtils() = default;
    std::string resolveFolder(const std::string& path) const;
    std::string writablePathFor(const std::string& path) const;

    std::string appName_ = kDefaultAppName;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> givenSearchPaths_;
    mutable std::string writablePath_;
    mutable bool writableCreated_ = false;
    // True when the writable folder was given (setWritablePath) rather than derived from the app name.
    bool writableGiven_ = false;
};

}  // namespace engine
