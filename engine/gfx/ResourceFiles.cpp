/*
 * Finds resource files through the search paths and loads them whole with SDL; readResourceFile()
 * resolves its name first, so callers can pass plain resource names.
 */
#include "engine/gfx/ResourceFiles.h"

#include <SDL.h>

#include "engine/platform/FileUtils.h"

namespace engine {

std::string resolveResourcePath(const std::string& name) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

bool readResourceFile(const std::string& name, std::vector<uint8_t>& bytes) {
    size_t size = 0;
    void* data = SDL_LoadFile(resolveResourcePath(name).c_str(), &size);
    if (!data) {
        return false;
    }
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    bytes.assign(begin, begin + size);
    SDL_free(data);
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
