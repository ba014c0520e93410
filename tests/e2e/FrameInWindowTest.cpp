// The portrait frame in windows of other shapes, drawn offscreen by the built-in player: the picture is the
// window's size, the bars beside the frame are plain, and the frame reaches its full width (nothing cut).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/Image.h"
#include "tests/e2e/GameRun.h"

namespace {

struct Window {
    int width, height;
    int frameLeft, frameRight;  // the frame's first column and the one after its last
};

class FrameInWindow : public ::testing::TestWithParam<Window> {};

// True when the pixel is the bars' colour (the deep water, 0.04 0.10 0.14).
bool isBar(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = &image.getPixels()[(size_t(y) * image.getWidth() + x) * 4];
    return std::abs(p[0] - 10) <= 2 && std::abs(p[1] - 26) <= 2 && std::abs(p[2] - 36) <= 2;
}

// How many rows of column x are not bar-coloured.
int paintedRows(const engine::Image& image, int x) {
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        rows += isBar(image, x, y) ? 0 : 1;
    }
    return rows;
}

TEST_P(FrameInWindow, ShowsTheWholeFrameBetweenPlainBars) {
    const Window w = GetParam();
    const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
    e2e::TempFolder folder;
    const std::filesystem::path shots = folder.path() / "shots";
    const e2e::RunResult run = e2e::runGame(
        {"--headless", "--size", size, "--data", (folder.path() / "data").string(), "--resources",
         BROOKVANE_RESOURCES_DIR, "--seed", "3", "--autoplay", "1", "--autoplay-shots", shots.string()},
        folder.path(), 300);
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 3000 ? run.errors.size() - 3000 : 0);
    for (const char* moment : {"idle", "catch"}) {
        SCOPED_TRACE(moment);
        engine::Image image(0, 0);
        ASSERT_TRUE(image.loadFromFile((shots / (std::string(moment) + "-" + size + ".png")).string()));
        ASSERT_EQ(image.getWidth(), w.width);
        ASSERT_EQ(image.getHeight(), w.height);
        for (int x : {0, w.frameLeft - 1, w.frameRight, w.width - 1}) {
            if (x >= 0 && x < w.frameLeft) {
                EXPECT_EQ(paintedRows(image, x), 0) << "left bar, column " << x;
            } else if (x >= w.frameRight && x < w.width) {
                EXPECT_EQ(paintedRows(image, x), 0) << "right bar, column " << x;
            }
        }
        // The frame's own edge columns are painted top to bottom: the lake is not cut off at the sides.
        for (int x : {w.frameLeft, w.frameRight - 1, (w.frameLeft + w.frameRight) / 2}) {
            EXPECT_GT(paintedRows(image, x), w.height * 9 / 10) << "column " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameInWindow,
                         ::testing::Values(Window{1280, 720, 370, 910}, Window{1000, 1000, 125, 875},
                                           Window{240, 320, 0, 240}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
