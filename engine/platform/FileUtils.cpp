/*
 * Finds, reads and writes files for the engine. Reads go through fullPathForFilename, which tries
 * the search folders in order and then the resource root. Writes, removals and renames place
 * relative paths in the writable folder instead, which is worked out and created on first use.
 * Stored folders end in a slash, so paths are built by plain concatenation.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

FileUtils* gFileUtils = nullptr;

// An empty string stays empty, since adding a slash would turn it into the file system's root.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// stat follows symbolic links, so a link to a file counts, while folders and devices do not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// write may accept only part of the data: of 10000 bytes it might take 4096, leaving 5904 for the
// next round. An interrupted call is repeated. On failure errno still holds the cause for the
// caller.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!gFileUtils) {
        gFileUtils = new FileUtils();
    }
    return gFileUtils;
}

void FileUtils::resetInstance() {
    delete gFileUtils;
    gFileUtils = nullptr;
}

FileUtils::FileUtils() {
    std::error_code error;
    fs::path cwd = fs::current_path(error);
    resourceRoot_ = withSlash(error ? std::string(".") : cwd.string());
}

std::string FileUtils::resolveFolder(const std::string& path) const {
    return withSlash(isAbsolutePath(path) ? path : resourceRoot_ + path);
}

// The root is made absolute now, so a later change of working directory does not move it. From
// /opt/app, "data/../res" becomes "/opt/app/res/".
void FileUtils::setResourceRoot(const std::string& folder) {
    std::error_code error;
    std::string root = folder.empty() ? std::string(".") : folder;
    fs::path absolute = fs::absolute(root, error);
    resourceRoot_ = withSlash(error ? root : absolute.lexically_normal().string());
    // Relative search paths hang off the root, so they are resolved again from the strings as
    // given. Passing the member itself is a harmless self-assignment.
    setSearchPaths(givenSearchPaths_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    givenSearchPaths_ = paths;
    searchPaths_.clear();
    for (const std::string& path : paths) {
        searchPaths_.push_back(resolveFolder(path));
    }
}

// Both lists are changed at the same position: the given strings serve a later change of root, the
// resolved ones serve look-ups. Duplicates are kept.
void FileUtils::addSearchPath(const std::string& path, SearchOrder order) {
    if (order == SearchOrder::First) {
        givenSearchPaths_.insert(givenSearchPaths_.begin(), path);
        searchPaths_.insert(searchPaths_.begin(), resolveFolder(path));
    } else {
        givenSearchPaths_.push_back(path);
        searchPaths_.push_back(resolveFolder(path));
    }
}

// The first folder with a regular file of that name wins, so an earlier search path overrides
// later ones and the resource root. An absolute path is only checked for existence. An empty
// result means not found.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename) ? filename : std::string();
    }
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    std::string candidate = resourceRoot_ + filename;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : resourceRoot_ + path;
    struct stat info {};
    return ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A missing, unreadable or empty file gives an empty vector in each case; isFileExist or
// getFileSize tells a missing file from an empty one.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return {};
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

// Relative reads do not look here by themselves: to read back a file written under a relative
// name, pass its full path or add the writable folder as a search path.
std::string FileUtils::writablePathFor(const std::string& path) const {
    return isAbsolutePath(path) ? path : getWritablePath() + path;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeDataToFile(data.data(), data.size(), path);
}

// Writes to a temporary file beside the target and renames it into place, so readers see either
// the old content or the new. The target's folder must already exist. Size 0 produces an empty
// file.
bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) const {
    const std::string target = writablePathFor(path);
    if (target.empty() || target.back() == '/') {
        log("FileUtils: cannot write to a folder path: %s", target.c_str());
        return false;
    }
    std::string folder = fs::path(target).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    // The same folder means the same file system, which rename needs to replace the target in one
    // step. mkstemp overwrites the six X characters in place, so it gets a writable,
    // null-terminated buffer, and the real name is copied back afterwards.
    std::string temp = target + ".tmp-XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    temp.assign(pattern.data());
    // The old file is only replaced once the new content is whole on disk.
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Saved at once because close and unlink may change errno; the log should show the first
    // failure.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    // mkstemp gives access to the owner alone, so the mode is widened before the rename makes the
    // file visible.
    if (ok) {
        ::chmod(temp.c_str(), 0644);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            ok = false;
            savedErrno = errno;
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log("FileUtils: writing %s failed: %s", target.c_str(), std::strerror(savedErrno));
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. The new file is already in
    // place, so a failure here does not change the result.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string full = writablePathFor(path);
    if (::unlink(full.c_str()) != 0) {
        log("FileUtils: cannot remove %s: %s", full.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// An existing target is replaced. Moving between file systems fails, as rename cannot copy.
bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::string source = writablePathFor(from), target = writablePathFor(to);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        log("FileUtils: cannot rename %s to %s: %s", source.c_str(), target.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : getWritablePath() + path;
    std::error_code error;
    fs::create_directories(full, error);
    // create_directories reports false for a folder that already exists, so success is judged by
    // whether the folder is there now.
    if (fs::is_directory(full, error)) {
        return true;
    }
    log("FileUtils: cannot create the folder %s", full.c_str());
    return false;
}

int64_t FileUtils::getFileSize(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

std::string FileUtils::getWritablePath() const {
    // With the app name "demo", XDG_DATA_HOME=/data gives "/data/demo/", and otherwise
    // HOME=/home/u gives "/home/u/.local/share/demo/". A relative XDG_DATA_HOME is ignored.
    if (writablePath_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && xdg[0] == '/') {
            writablePath_ = withSlash(xdg) + appName_ + "/";
        } else if (home && home[0]) {
            writablePath_ = withSlash(home) + ".local/share/" + appName_ + "/";
        } else {
            writablePath_ = "./" + appName_ + "/";
        }
    }
    // The flag is set only once the folder exists, so after a failure the next call tries again.
    // The path is returned either way.
    if (!writableCreated_) {
        std::error_code error;
        fs::create_directories(writablePath_, error);
        writableCreated_ = fs::is_directory(writablePath_, error);
        if (!writableCreated_) {
            log("FileUtils: cannot create the writable folder %s", writablePath_.c_str());
        }
    }
    return writablePath_;
}

// An empty folder returns to the derived location, worked out at the next getWritablePath.
void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = withSlash(folder);
    writableCreated_ = false;
    writableGiven_ = !folder.empty();
}

void FileUtils::setAppName(const std::string& name) {
    // The name becomes a single folder level, so names that would add levels or climb out are
    // refused and the old one stays.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        log("FileUtils: \"%s\" cannot name the app's folder; keeping \"%s\"", name.c_str(), appName_.c_str());
        return;
    }
    appName_ = name;
    // A folder set explicitly does not depend on the app name and is left alone.
    if (!writableGiven_) {
        // A folder derived from the old name is derived again from the new one.
        writablePath_.clear();
        writableCreated_ = false;
    }
}

}  // namespace engine
