#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace langc {

/// Strict UTF-8 conversion for the text sources of the language files.
class Utf8 {
  public:
    /// Decodes well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) into out.
    /// Returns false and sets badOffset to the byte offset of the first malformed sequence otherwise.
    static bool decode(std::string_view text, std::u32string& out, std::size_t& badOffset);

    /// Appends the UTF-8 form of one code point (up to U+10FFFF) to out.
    static void append(std::string& out, char32_t codePoint);

    /// The UTF-8 form of a whole string.
    static std::string encode(const std::u32string& text);
};

}  // namespace langc
