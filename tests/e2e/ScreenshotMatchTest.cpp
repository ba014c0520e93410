// Every moment of play pictured by the built-in player, compared pixel for pixel with the pictures the game
// drew before: a change to drawing that should leave the pictures alone must leave every byte alone. The
// stored references are checksums of the decoded RGBA pixels in tests/fixtures/screenshots/pixels.txt.
// After a change that is meant to alter pictures, run with BROOKVANE_UPDATE_SCREENSHOTS=1 to rewrite them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "tests/e2e/GameRun.h"

namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(BROOKVANE_SOURCE_DIR) / "tests/fixtures/screenshots/pixels.txt";

// FNV-1a over the size and the RGBA bytes.
std::string pixelChecksum(const engine::Image& image) {
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int value : {image.getWidth(), image.getHeight()}) {
        for (int shift = 0; shift < 32; shift += 8) {
            add(std::uint8_t(unsigned(value) >> shift));
        }
    }
    for (std::uint8_t byte : image.getPixels()) {
        add(byte);
    }
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

std::map<std::string, std::string> readReferences() {
    std::map<std::string, std::string> references;
    std::ifstream in(kReferences);
    std::string name, checksum;
    while (in >> name >> checksum) {
        references[name] = checksum;
    }
    return references;
}

class ScreenshotMatch : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScreenshotMatch, EveryMomentLooksAsBefore) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    e2e::TempFolder folder;
    const std::filesystem::path shots = folder.path() / "shots";
    std::filesystem::create_directories(shots);
    const std::string script = (folder.path() / "shot.txt").string();
    std::ofstream(script) << "0.3 screenshot " << (shots / ("script-splash-" + size + ".png")).string()
                          << "\n";
    // The same run as the screenshot pictures: four casts, every second fight lost on purpose.
    e2e::RunResult run =
        e2e::runGame({"--headless", "--size", size, "--data", (folder.path() / "data").string(),
                      "--resources", BROOKVANE_RESOURCES_DIR, "--seed", "3", "--autoplay", "4",
                      "--autoplay-lose", "2", "--autoplay-shots", shots.string(), "--script", script},
                     folder.path(), 600);
    ASSERT_EQ(run.exitCode, 0) << run.output
                               << run.errors.substr(run.errors.size() > 3000 ? run.errors.size() - 3000 : 0);

    const bool update = std::getenv("BROOKVANE_UPDATE_SCREENSHOTS") != nullptr;
    std::map<std::string, std::string> references = readReferences();
    const std::vector<std::string> moments = {"script-splash", "splash", "idle", "aim", "float", "bite",
                                              "fight",         "catch",  "lost", "box", "shop",  "shop-cell"};
    for (const std::string& moment : moments) {
        const std::string name = moment + "-" + size;
        engine::Image image;
        ASSERT_TRUE(image.loadFromFile((shots / (name + ".png")).string())) << name;
        const std::string checksum = pixelChecksum(image);
        if (update) {
            references[name] = checksum;
            continue;
        }
        ASSERT_TRUE(references.count(name)) << "no stored picture for " << name << " in " << kReferences;
        EXPECT_EQ(checksum, references[name]) << name << " differs from the stored picture";
    }
    if (update) {
        std::ofstream out(kReferences);
        for (const auto& [name, checksum] : references) {
            out << name << " " << checksum << "\n";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenshotMatch,
                         ::testing::Values(std::make_pair(720, 1280), std::make_pair(1080, 1920)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
