#pragma once

#include <cstdint>

namespace engine {

/// Where lines sit across a label's box.
enum class TextHAlignment : uint8_t { Left, Center, Right };
/// Where the block of lines sits down a label's box.
enum class TextVAlignment : uint8_t { Top, Center, Bottom };

}  // namespace engine
