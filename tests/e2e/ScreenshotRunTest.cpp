// Pictures of every moment of play at two phone sizes, drawn offscreen by the built-in player (and one by
// an input script) into build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

// Width and height from a PNG's header (0 x 0 when the file is no PNG).
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& path) {
    const std::string bytes = e2e::readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) << 24 |
               std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

class Screenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Screenshots, EveryMomentOfPlayIsPictured) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::filesystem::path shots = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    e2e::TempFolder folder;
    const std::string script = (folder.path() / "shot.txt").string();
    std::ofstream(script) << "0.3 screenshot " << (shots / ("script-splash-" + size + ".png")).string()
                          << "\n";
    const std::vector<std::string> moments = {"splash", "idle", "aim", "float", "bite",     "fight",
                                              "catch",  "lost", "box", "shop",  "shop-cell"};
    for (const std::string& moment : moments) {
        std::filesystem::remove(shots / (moment + "-" + size + ".png"));
    }
    // Four casts with every second fight lost on purpose: a catch and a loss for the pictures.
    e2e::RunResult run =
        e2e::runGame({"--headless", "--size", size, "--data", (folder.path() / "data").string(),
                      "--resources", BROOKVANE_RESOURCES_DIR, "--seed", "3", "--autoplay", "4",
                      "--autoplay-lose", "2", "--autoplay-shots", shots.string(), "--script", script},
                     folder.path(), 600);
    ASSERT_EQ(run.exitCode, 0) << run.output
                               << run.errors.substr(run.errors.size() > 3000 ? run.errors.size() - 3000 : 0);
    for (const std::string& moment : moments) {
        const auto file = shots / (moment + "-" + size + ".png");
        EXPECT_EQ(pngSize(file), std::make_pair(std::uint32_t(width), std::uint32_t(height))) << file;
    }
    EXPECT_EQ(pngSize(shots / ("script-splash-" + size + ".png")),
              std::make_pair(std::uint32_t(width), std::uint32_t(height)));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, Screenshots,
                         ::testing::Values(std::make_pair(720, 1280), std::make_pair(1080, 1920)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
