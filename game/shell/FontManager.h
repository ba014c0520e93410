#pragma once

#include <cstdint>

/// The game's one choice of font family: the Chinese TrueType font or the default one. A singleton
/// created on first use with the default family; the language loader switches it for Chinese devices.
class FontManager {
  public:
    /// The TrueType font used when the Chinese flag is set.
    static constexpr const char* kChineseFont = "Fonts/simhei.ttf";
    /// The TrueType font of every other language.
    static constexpr const char* kDefaultFont = "Fonts/Hermes2.ttf";
    /// The bitmap font of the digit counters, the same in every language.
    static constexpr const char* kDigitFont = "Fonts/digitWhiteFont.fnt";

    /// The one instance, created on first use (flag 0).
    static FontManager& getInstance();
    /// Forgets the instance; the next getInstance starts again at flag 0 (between tests).
    static void destroyInstance();

    /// True when texts use the Chinese font.
    bool isChinese() const { return chinese_ != 0; }
    /// Chooses the Chinese font (true) or the default one (false).
    void setChinese(bool chinese) { chinese_ = chinese ? 1 : 0; }
    /// The TrueType font file for texts in the current language; a static string.
    const char* getTrueTypeFont() const { return isChinese() ? kChineseFont : kDefaultFont; }
    /// The bitmap font file for digit counters; a static string.
    static const char* getDigitFont() { return kDigitFont; }

    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

  private:
    FontManager() = default;

    uint8_t chinese_ = 0;
};
