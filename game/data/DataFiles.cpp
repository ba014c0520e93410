/*
 * Wraps the engine's file utilities and std::filesystem so that failures come back as false or as
 * empty results. Copying reads the source whole into memory and passes it to writeAtomically.
 */
#include "game/data/DataFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/FileUtils.h"

std::string DataFiles::writablePath() {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Callers can append a file name directly; an empty path stays empty and does not turn into
    // "/", the root folder.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool DataFiles::readAsset(const std::string& name, std::string& data) {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        return false;
    }
    data = files->getStringFromFile(path);
    return !data.empty();
}

bool DataFiles::exists(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw, and a folder of that name counts as missing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool DataFiles::writeAtomically(const std::string& path, const std::string& data) {
    return engine::FileUtils::getInstance()->writeStringToFile(data, path);
}

bool DataFiles::copyAtomically(const std::string& from, const std::string& to) {
    const std::string data = engine::FileUtils::getInstance()->getStringFromFile(from);
    // An unreadable or empty source stops here, before the target is touched.
    return !data.empty() && writeAtomically(to, data);
}

bool DataFiles::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    // A missing file sets no error, so removing it counts as success.
    return !error;
}

bool DataFiles::move(const std::string& from, const std::string& to) {
    return engine::FileUtils::getInstance()->renameFile(from, to);
}

std::vector<std::string> DataFiles::listFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A failed step ends the loop, and the names found so far are returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) {
            names.push_back(it->path().filename().string());
        }
    }
    return names;
}
