#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The real path of a resource name: through the file utilities' search paths, or the name itself when it
/// is absolute or found nowhere (so error messages show what was asked for).
std::string resolveResourcePath(const std::string& name);
/// Reads a whole resource (searched as above) into `bytes`. False when it cannot be read. Thread-safe.
bool readResourceFile(const std::string& name, std::vector<uint8_t>& bytes);
/// The folder part of a path ("a/b/c.plist" -> "a/"), empty when there is none.
std::string directoryOf(const std::string& path);

}  // namespace engine
