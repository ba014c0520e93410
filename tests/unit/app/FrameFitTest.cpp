// The portrait frame in a window of any shape: its size, where it is shown, and which window points land on
// which frame pixels (none on the bars).
#include <gtest/gtest.h>

#include <optional>

#include "app/FrameFit.h"

using app::FrameFit;
using app::PixelRect;
using app::PixelSize;

namespace {

// The narrowest and widest portraits of the resolution table: 240x432 and 768x1024.
constexpr double kNarrowest = 240.0 / 432.0;
constexpr double kWidest = 768.0 / 1024.0;

TEST(FrameFit, PortraitWindowsAreTheFrameOtherShapesGetBars) {
    struct Case {
        int width, height;
        PixelSize frame;
        PixelRect shown;
    };
    const Case cases[] = {
        {720, 1280, {720, 1280}, {0, 0, 720, 1280}},     // a phone's shape: no bars
        {240, 320, {240, 320}, {0, 0, 240, 320}},        // the widest portrait of the table
        {1280, 720, {540, 720}, {370, 0, 540, 720}},     // landscape: pillarboxed
        {1000, 1000, {750, 1000}, {125, 0, 750, 1000}},  // square: pillarboxed
        {500, 1500, {500, 900}, {0, 300, 500, 900}},     // taller than any phone: letterboxed
    };
    for (const Case& c : cases) {
        const PixelSize frame = app::chooseFrameSize(c.width, c.height, kNarrowest, kWidest);
        EXPECT_EQ(frame, c.frame) << c.width << "x" << c.height;
        const FrameFit fit = app::fitFrame(frame.width, frame.height, c.width, c.height, c.width, c.height);
        EXPECT_EQ(fit.shown, c.shown) << c.width << "x" << c.height;
        EXPECT_EQ(fit.fillsWindow(), c.shown == (PixelRect{0, 0, c.width, c.height}));
    }
}

TEST(FrameFit, AResizedWindowShowsTheSameFrameScaled) {
    // A frame made for 1280x720 after the window became 1920x1080, and a high-DPI drawable twice the window.
    const FrameFit wide = app::fitFrame(540, 720, 1920, 1080, 1920, 1080);
    EXPECT_EQ(wide.shown, (PixelRect{555, 0, 810, 1080}));
    const FrameFit tall = app::fitFrame(540, 720, 400, 1000, 800, 2000);
    EXPECT_EQ(tall.shown, (PixelRect{0, 466, 800, 1067}));
}

TEST(FrameFit, WindowPointsMapIntoTheFrameAndNotFromTheBars) {
    struct Case {
        FrameFit fit;
        double x, y;
        bool clamp;
        std::optional<app::PixelPoint> frame;
    };
    const FrameFit landscape = app::fitFrame(540, 720, 1280, 720, 1280, 720);
    const FrameFit scaled = app::fitFrame(540, 720, 640, 360, 1280, 720);  // high-DPI: window half the pixels
    const FrameFit tall = app::fitFrame(500, 900, 500, 1500, 500, 1500);
    const Case cases[] = {
        {landscape, 370, 0, false, app::PixelPoint{0, 0}},  // the frame's top left corner
        {landscape, 909.9, 719.9, false, app::PixelPoint{539.9, 719.9}},
        {landscape, 640, 360, false, app::PixelPoint{270, 360}},  // the centre
        {landscape, 100, 360, false, std::nullopt},               // on the left bar
        {landscape, 1200, 10, false, std::nullopt},               // on the right bar
        {landscape, 1200, 10, true, app::PixelPoint{540, 10}},    // a drag off the frame stays on its edge
        {scaled, 185, 0, false, app::PixelPoint{0, 0}},
        {scaled, 320, 180, false, app::PixelPoint{270, 360}},
        {scaled, 50, 180, false, std::nullopt},
        {tall, 250, 100, false, std::nullopt},  // on the bar above
        {tall, 250, 1150, false, app::PixelPoint{250, 850}},
        {tall, 250, 1250, false, std::nullopt},  // on the bar below
        {tall, 0, 300, false, app::PixelPoint{0, 0}},
    };
    for (const Case& c : cases) {
        const auto frame = app::windowToFrame(c.fit, c.x, c.y, c.clamp);
        ASSERT_EQ(frame.has_value(), c.frame.has_value()) << c.x << "," << c.y;
        if (frame) {
            EXPECT_NEAR(frame->x, c.frame->x, 1e-6) << c.x << "," << c.y;
            EXPECT_NEAR(frame->y, c.frame->y, 1e-6) << c.x << "," << c.y;
        }
    }
}

TEST(FrameFit, FrameFractionsComeBackToTheirWindowPoints) {
    const FrameFit fit = app::fitFrame(540, 720, 640, 360, 1280, 720);
    for (const auto& [fx, fy] : {std::pair{0.0, 0.0}, std::pair{1.0, 1.0}, std::pair{0.3, 0.7}}) {
        const app::PixelPoint window = app::frameFractionToWindow(fit, fx, fy);
        const auto frame = app::windowToFrame(fit, window.x, window.y, true);
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->x, fx * 540, 1e-6);
        EXPECT_NEAR(frame->y, (1 - fy) * 720, 1e-6);
    }
}

}  // namespace
