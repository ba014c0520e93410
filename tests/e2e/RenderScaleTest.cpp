// A game drawn at half the window's pixels and scaled up: the pictures are the window's size and look like
// the full-size ones, and the built-in player's touches still land on the buttons they aim at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "tests/e2e/GameRun.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kBlock = 20;

// The mean colour of each kBlock x kBlock block, red, green and blue.
std::vector<double> blockMeans(const engine::Image& image) {
    std::vector<double> means;
    for (int by = 0; by + kBlock <= image.getHeight(); by += kBlock) {
        for (int bx = 0; bx + kBlock <= image.getWidth(); bx += kBlock) {
            double sum[3] = {};
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const std::uint8_t* p = &image.getPixels()[(size_t(y) * image.getWidth() + x) * 4];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            for (double s : sum) {
                means.push_back(s / (kBlock * kBlock));
            }
        }
    }
    return means;
}

// Plays one cast with the built-in player and returns the exit code; its pictures go to `shots`.
int playOneCast(const e2e::TempFolder& folder, const std::string& name,
                const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless",
                                     "--size",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     "--data",
                                     (folder.path() / name).string(),
                                     "--resources",
                                     BROOKVANE_RESOURCES_DIR,
                                     "--seed",
                                     "3",
                                     "--autoplay",
                                     "1",
                                     "--autoplay-shots",
                                     (folder.path() / (name + "-shots")).string(),
                                     "--trace",
                                     (folder.path() / (name + ".jsonl")).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const e2e::RunResult run = e2e::runGame(args, folder.path(), 300);
    EXPECT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 3000 ? run.errors.size() - 3000 : 0);
    return run.exitCode;
}

TEST(RenderScale, HalfThePixelsLookLikeTheFullPictureAndTouchesLandOnTheButtons) {
    e2e::TempFolder folder;
    ASSERT_EQ(playOneCast(folder, "full", {}), 0);
    ASSERT_EQ(playOneCast(folder, "half", {"--render-scale", "0.5"}), 0);

    // The catch dialog was shown and closed by the player's touch on its button.
    bool shown = false, closed = false;
    for (const e2e::TraceEvent& event : e2e::readTrace(folder.path() / "half.jsonl")) {
        if (event.type == "dialog" && event.text == "DialogCatch") {
            (e2e::field(event.line, "action") == "shown" ? shown : closed) = true;
        }
    }
    EXPECT_TRUE(shown && closed) << "the catch dialog was not closed by its button";

    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    for (const char* moment : {"idle", "catch"}) {
        SCOPED_TRACE(moment);
        engine::Image full(0, 0), half(0, 0);
        const std::string file = std::string(moment) + "-" + size + ".png";
        ASSERT_TRUE(full.loadFromFile((folder.path() / "full-shots" / file).string()));
        ASSERT_TRUE(half.loadFromFile((folder.path() / "half-shots" / file).string()));
        ASSERT_EQ(half.getWidth(), kWidth);
        ASSERT_EQ(half.getHeight(), kHeight);
        EXPECT_NE(full.getPixels(), half.getPixels()) << "drawn at full size after all";
        const std::vector<double> a = blockMeans(full), b = blockMeans(half);
        double difference = 0, mean = 0, spread = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            difference += std::fabs(a[i] - b[i]);
            mean += b[i];
        }
        difference /= double(a.size());
        mean /= double(b.size());
        for (double v : b) {
            spread += (v - mean) * (v - mean);
        }
        spread = std::sqrt(spread / double(b.size()));
        // Blocks of the scaled-up picture keep their colours within a few levels of the full one's, and the
        // picture is a lake and a dialog, not a plain fill.
        EXPECT_LT(difference, 6.0);
        EXPECT_GT(spread, 20.0);
    }
}

}  // namespace
