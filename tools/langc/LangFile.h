#pragma once

#include <string>
#include <vector>

namespace langc {

/// The number of strings in every language file.
inline constexpr int kStringCount = 400;
/// Strings 0 .. kRequiredStrings - 1 must be in every source; the numbers above them are optional and read
/// empty when a source leaves them out (every string the game shows is checked through used.txt).
inline constexpr int kRequiredStrings = 238;

/// The largest record a language file can hold, in bytes (its length prefix is 16 bits).
inline constexpr std::size_t kMaxRecordBytes = 0xFFFF;

/// The ".lng" language file. Two records follow each other, each a 16-bit byte length (high byte first)
/// and that many bytes of UTF-8: record 1 holds all strings back to back, record 2 one character per
/// string whose code value is that string's length in characters.
class LangFile {
  public:
    /// What a reader gets out of a file.
    struct Contents {
        std::vector<std::u32string> strings;  ///< always kStringCount entries; those without data are empty
        int lengthCount = 0;                  ///< characters found in record 2 (kStringCount in a good file)
        bool recordsComplete = false;         ///< both records were present in full
    };

    /// Writes the file bytes for the given strings (at most kStringCount; missing ones are written empty).
    /// Returns false with a reason in error when a character is above U+FFFF or a record would not fit.
    static bool encode(const std::vector<std::u32string>& strings, std::string& bytes, std::string& error);

    /// Reads file bytes the way the game does: a decoder of 1- to 3-byte sequences that counts every byte
    /// that is not a continuation byte as one character; strings without data stay empty.
    static Contents decode(const std::string& bytes);

    /// The characters of one record as the game's decoder sees them.
    static std::u32string decodeRecord(const std::string& bytes, std::size_t begin, std::size_t end);
};

}  // namespace langc
