// Where the window opens: the default size for common displays, a kept place only when it still fits a
// display, and the kept state read back from the real settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/WindowPlacement.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "game/shell/GameApp.h"

using app::PixelRect;
using app::PixelSize;
using app::WindowState;

namespace {

std::vector<PixelSize> resolutionTable() {
    std::vector<PixelSize> frames;
    for (const GameApp::Resolution& row : GameApp::getResolutionTable()) {
        frames.push_back({int(row.width), int(row.height)});
    }
    return frames;
}

TEST(WindowPlacement, TheDefaultWindowFitsNinetyPercentOfTheUsableHeight) {
    struct Case {
        PixelRect usable;  // the display less a 32-pixel panel at the top
        PixelSize window;
    };
    const Case cases[] = {
        {{0, 32, 1366, 736}, {360, 640}},    // 662 high at most: 360x640 (9:16) before 480x640
        {{0, 32, 1920, 1048}, {480, 854}},   // 943: 540x960 is too tall
        {{0, 32, 2560, 1408}, {640, 1136}},  // 1267: 720x1280 is too tall
        {{0, 32, 3840, 2128}, {960, 1704}},  // 1915: 1080x1920 is too tall
        {{0, 0, 200, 200}, {135, 180}},      // smaller than every frame: 240x320 scaled down
    };
    for (const Case& c : cases) {
        const PixelSize window = app::chooseDefaultWindowSize(c.usable, resolutionTable());
        EXPECT_EQ(window, c.window) << c.usable.width << "x" << c.usable.height;
        EXPECT_LE(window.height, c.usable.height * 0.9);
        EXPECT_LE(window.width, c.usable.width);
    }
}

TEST(WindowPlacement, AKeptPlaceIsUsedOnlyWhereADisplayStillHoldsIt) {
    const std::vector<PixelRect> displays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowState state;
        bool fits;
    };
    const Case cases[] = {
        {{100, 50, 480, 854, false}, true},    {{2000, 100, 600, 800, true}, true},  // on the second display
        {{1700, 100, 480, 854, false}, false},                                       // across both displays
        {{100, 300, 480, 854, false}, false},                                        // runs off the bottom
        {{-50, 0, 480, 854, false}, false},    {{100, 50, 0, 854, false}, false},
        {{3300, 100, 480, 854, false}, false},  // a display that is gone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::fitsADisplay(c.state, displays), c.fits) << c.state.x << "," << c.state.y;
    }
}

TEST(WindowPlacement, TheStateGoesThroughTheSettingsFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brookvane-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
    engine::SettingsStore::resetInstance();
    EXPECT_FALSE(app::loadWindowState(*engine::SettingsStore::getInstance()));

    const WindowState state{120, 80, 600, 1024, true};
    app::saveWindowState(*engine::SettingsStore::getInstance(), state);
    engine::SettingsStore::resetInstance();  // read from the file again
    EXPECT_EQ(app::loadWindowState(*engine::SettingsStore::getInstance()), state);

    engine::SettingsStore::getInstance()->deleteValueForKey("desktop.window.height");
    EXPECT_FALSE(app::loadWindowState(*engine::SettingsStore::getInstance())) << "half a state is none";
    engine::SettingsStore::resetInstance();
    std::filesystem::remove_all(folder);
}

}  // namespace
