// The window opens at the size that fits the display, or where the player left it when that still fits,
// and keeps its state in the settings for the next start; --size always wins. Runs in a window of SDL's
// offscreen video driver, pictured after 1.5 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& path) {
    const std::string bytes = e2e::readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) << 24 |
               std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

void keepWindow(const fs::path& data, int x, int y, int width, int height) {
    fs::create_directories(data);
    std::ofstream(data / "settings.txt") << "# brookvane settings 1\n"
                                         << "desktop.window.fullscreen=false\n"
                                         << "desktop.window.height=" << height << "\n"
                                         << "desktop.window.width=" << width << "\n"
                                         << "desktop.window.x=" << x << "\n"
                                         << "desktop.window.y=" << y << "\n"
                                         << "# end\n";
}

// The window's picture size after a short run in a window, and the settings it left.
std::pair<std::pair<std::uint32_t, std::uint32_t>, std::string> openWindow(
    const e2e::TempFolder& folder, std::vector<std::string> more = {}) {
    const fs::path picture = folder.path() / "window.png";
    std::vector<std::string> args = {"--data",       (folder.path() / "data").string(),
                                     "--resources",  BROOKVANE_RESOURCES_DIR,
                                     "--frames",     "90",
                                     "--screenshot", picture.string()};
    args.insert(args.end(), more.begin(), more.end());
    const e2e::RunResult run = e2e::runGame(args, folder.path(), 120);
    EXPECT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 2000 ? run.errors.size() - 2000 : 0);
    return {pngSize(picture), e2e::readFile(folder.path() / "data" / "settings.txt")};
}

TEST(WindowState, OpensAtTheFittingSizeThenWhereItWasLeft) {
    e2e::TempFolder fresh;
    const auto [size, settings] = openWindow(fresh);
    // The offscreen driver's display is small: the window is a portrait row of the resolution table.
    EXPECT_GT(size.first, 0u);
    EXPECT_LT(size.first, size.second);
    EXPECT_NE(settings.find("desktop.window.width=" + std::to_string(size.first) + "\n"), std::string::npos)
        << settings;
    EXPECT_NE(settings.find("desktop.window.height=" + std::to_string(size.second) + "\n"),
              std::string::npos);

    e2e::TempFolder kept;
    keepWindow(kept.path() / "data", 10, 20, 300, 500);
    const auto [keptSize, keptSettings] = openWindow(kept);
    EXPECT_EQ(keptSize, std::make_pair(300u, 500u));
    EXPECT_NE(keptSettings.find("desktop.window.width=300\n"), std::string::npos) << keptSettings;

    e2e::TempFolder gone;
    keepWindow(gone.path() / "data", 5000, 20, 300, 500);  // on a display that is not there
    EXPECT_EQ(openWindow(gone).first, size);

    e2e::TempFolder forced;
    keepWindow(forced.path() / "data", 10, 20, 300, 500);
    EXPECT_EQ(openWindow(forced, {"--size", "400x640"}).first, std::make_pair(400u, 640u));
}

TEST(WindowState, TheFullScreenKeySwitchesAndTheStateIsKept) {
    e2e::TempFolder folder;
    const std::string script = (folder.path() / "fullscreen.txt").string();
    std::ofstream(script) << "1 key fullscreen\n";
    const auto window = openWindow(folder).first;

    // Full screen: the picture is the whole display, and the next start opens full screen again.
    const auto [full, settings] = openWindow(folder, {"--script", script});
    EXPECT_GT(full.first * full.second, window.first * window.second);
    EXPECT_GT(full.first, full.second) << "the display is landscape; the frame sits between bars";
    EXPECT_NE(settings.find("desktop.window.fullscreen=true\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("desktop.window.width=" + std::to_string(window.first) + "\n"), std::string::npos)
        << "the window's own size is kept for its return";
    EXPECT_EQ(openWindow(folder).first, full);

    // The key again: back to the window as it was.
    const auto [back, backSettings] = openWindow(folder, {"--script", script});
    EXPECT_EQ(back, window);
    EXPECT_NE(backSettings.find("desktop.window.fullscreen=false\n"), std::string::npos) << backSettings;
}

}  // namespace
