#pragma once

#include <filesystem>
#include <string>

#include "engine/gfx/Image.h"

namespace engine::test {

/// Colours of the fixture sheet's pictures (0xRRGGBBAA).
inline constexpr uint32_t kPlain = 0xFF0000FF;
inline constexpr uint32_t kTurnedTopLeft = 0x00FF00FF, kTurnedTopRight = 0x0000FFFF;
inline constexpr uint32_t kTurnedBottomLeft = 0xFF0000FF, kTurnedBottomRight = 0xFFFF00FF;
inline constexpr uint32_t kTrimmed = 0xFFFFFFFF;

/// The colour of the upright 12 x 6 "turned.png" at column c, row r (from the top).
inline uint32_t turnedColor(int c, int r) {
    bool left = c < 6, top = r < 3;
    return top ? (left ? kTurnedTopLeft : kTurnedTopRight) : (left ? kTurnedBottomLeft : kTurnedBottomRight);
}

/// Writes "sheet.png" (64 x 32) into `folder`, laid out as tests/fixtures/gfx/sheet2.plist and sheet3.plist
/// describe, and copies both lists beside it. Returns false when a file cannot be written.
inline bool writeFixtureSheet(const std::string& folder) {
    Image sheet(64, 32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            sheet.setPixel(x, y, kPlain);
        }
    }
    // Stored turned 90 degrees clockwise: the picture's column c becomes the region's row c, and its
    // row r becomes the region's column 5 - r.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 12; ++c) {
            sheet.setPixel(16 + (5 - r), c, turnedColor(c, r));
        }
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            sheet.setPixel(32 + x, y, kTrimmed);
        }
    }
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* list : {"sheet2.plist", "sheet3.plist"}) {
        fs::copy_file(fs::path(GFX_FIXTURES) / list, fs::path(folder) / list,
                      fs::copy_options::overwrite_existing, error);
        if (error) {
            return false;
        }
    }
    return sheet.savePng(folder + "/sheet.png");
}

}  // namespace engine::test
