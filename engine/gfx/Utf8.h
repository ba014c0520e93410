#pragma once

#include <string>

namespace engine {

/// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
/// UTF-8 text of code points.
std::string encodeUtf8(const std::u32string& codes);

}  // namespace engine
