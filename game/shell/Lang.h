#pragma once

#include <memory>
#include <string>
#include <string_view>

/// The table of the game's 400 localized strings, loaded from one language file (".lng"). Process-wide:
/// every member is static. Indices run from 0 to 399; an index outside that range reads an empty string.
class Lang {
  public:
    /// Number of strings in every language file.
    static constexpr int kStringCount = 400;

    /// Replaces the current table by the strings of the language file at `path` (found through the
    /// resource search paths). A missing, empty or truncated file leaves every string empty.
    static void load(const char* path);
    /// Replaces the current table by the strings of a language file already read into memory.
    static void loadFromData(std::string_view data);
    /// The wide string of `index`; the reference stays valid until the next load or destroy.
    static const std::wstring& getStrWide(int index);
    /// The string of `index` as UTF-8 (encoded once, at load). The reference stays valid, and keeps its
    /// text, until the next load or destroy, however many strings are taken meanwhile; empty before any
    /// load and for an index outside the table.
    static const std::string& getStrUtf8(int index);
    /// `text` encoded as UTF-8 (a copy the caller owns).
    static std::string utf8encode(const std::wstring& text);
    /// Frees the table; every string reads empty afterwards (references handed out before are invalid).
    static void destroy();

    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;
    ~Lang();

  private:
    Lang();

    struct Table;
    std::unique_ptr<Table> table_;

    static std::unique_ptr<Lang> instance_;
};
