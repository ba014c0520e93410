// The stored-settings file: whatever it holds, the store loads it or sets it aside, writes back what it
// keeps, and reads its own file back as the same settings.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t fileCount(const fs::path& dir) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) {
        ++count;
    }
    return count;
}

const fs::path& folder() {
    static const fs::path path = [] {
        // Every write is synced to disk; in memory (/dev/shm) that costs nothing and the run goes 50 times
        // faster.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // libFuzzer ends without running exit handlers: clear the folders that ended runs left behind.
        const std::string prefix = "brookvane-fuzz-settings-";
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(base, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && ::kill(std::atoi(name.c_str() + prefix.size()), 0) != 0 &&
                errno == ESRCH) {
                fs::remove_all(entry.path(), ignored);
            }
        }
        fs::path p = base / (prefix + std::to_string(::getpid()));
        fs::create_directories(p);
        engine::FileUtils::getInstance()->setWritablePath(p.string() + "/");
        return p;
    }();
    return path;
}

}  // namespace

// The input is the file, then after a zero byte the key and after another zero byte the value to set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t keyStart = input.find('\0');
    const std::string file = input.substr(0, keyStart);
    std::string key = "fuzz", value = "value";
    if (keyStart != std::string::npos) {
        const size_t valueStart = input.find('\0', keyStart + 1);
        key = input.substr(keyStart + 1,
                           valueStart == std::string::npos ? std::string::npos : valueStart - keyStart - 1);
        value = valueStart == std::string::npos ? std::string() : input.substr(valueStart + 1);
    }

    const fs::path& dir = folder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path settings = dir / "settings.txt";
    std::ofstream(settings, std::ios::binary) << file;

    engine::SettingsStore::resetInstance();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setStringForKey(key, value);
    if (key.empty()) {
        FUZZ_CHECK(!store->hasKey(key));
        key = "fuzz";
        store->setStringForKey(key, value);
    }
    FUZZ_CHECK(store->getStringForKey(key, "?") == value);
    FUZZ_CHECK(store->flush());
    const std::string written = readFile(settings);
    const size_t filesWritten = fileCount(dir);

    // Read the written file back: nothing is set aside, and writing it again gives the same bytes.
    engine::SettingsStore::resetInstance();
    store = engine::SettingsStore::getInstance();
    FUZZ_CHECK(store->getStringForKey(key, "?") == value);
    const std::string probe = "\n=\\probe";
    if (!store->hasKey(probe)) {
        store->setStringForKey(probe, "\r\n");
        FUZZ_CHECK(store->getStringForKey(probe) == "\r\n");
        store->deleteValueForKey(probe);
    }
    FUZZ_CHECK(readFile(settings) == written);
    FUZZ_CHECK(fileCount(dir) == filesWritten);
    engine::SettingsStore::resetInstance();
    return 0;
}
