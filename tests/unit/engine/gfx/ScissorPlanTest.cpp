#include "engine/gfx/ScissorPlan.h"

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"

namespace engine {
namespace {

// A 256 x 256 picture whose left half is opaque and right half transparent.
AlphaCoverage halfOpaque() {
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            image.setPixel(x, y, x < 128 ? 0x808080FFu : 0x80808000u);
        }
    }
    return AlphaCoverage(image);
}

// The picture drawn upright at `scale` from the window's lower-left corner.
WindowQuad upright(double scale) {
    const double side = 256 * scale;
    return WindowQuad{{0, side, 0, side}, {0, 0, side, side}, {0, 256, 0, 256}, {256, 256, 0, 0}};
}

TEST(ScissorPlanTest, OpaqueTexelsGoUnblendedAndTransparentOnesAreLeftOut) {
    const AlphaCoverage coverage = halfOpaque();
    ScissorPlanner planner;
    // Scaled twice: the opaque half covers window columns 0 to 256, the transparent half 256 to 512.
    const std::vector<ScissorPart>* parts = planner.plan(upright(2.0), coverage, 256, 256, true, 1024, 1024);
    ASSERT_NE(parts, nullptr);
    bool anyOpaque = false;
    for (const ScissorPart& part : *parts) {
        EXPECT_LT(part.x, 256 + 32) << "no part over tiles that read only transparent texels";
        if (part.opaque) {
            anyOpaque = true;
            EXPECT_LE(part.x + part.width, 256) << "an opaque part reads only opaque texels";
        }
    }
    EXPECT_TRUE(anyOpaque);

    // Dimmed, opaque texels show see-through: nothing is unblended, the transparent half still left out.
    parts = planner.plan(upright(2.0), coverage, 256, 256, false, 1024, 1024);
    ASSERT_NE(parts, nullptr);
    for (const ScissorPart& part : *parts) {
        EXPECT_FALSE(part.opaque);
        EXPECT_LT(part.x, 256 + 32);
    }
}

TEST(ScissorPlanTest, PicturesBetterDrawnWholeGetNoParts) {
    const AlphaCoverage coverage = halfOpaque();
    ScissorPlanner planner;
    // Too small to be worth cutting.
    EXPECT_EQ(planner.plan(upright(0.5), coverage, 256, 256, true, 1024, 1024), nullptr);
    // Not a parallelogram: one corner pulled in.
    WindowQuad skewed = upright(2.0);
    skewed.x[3] -= 40;
    EXPECT_EQ(planner.plan(skewed, coverage, 256, 256, true, 1024, 1024), nullptr);
    // Entirely outside the frame.
    WindowQuad outside = upright(2.0);
    for (double& x : outside.x) {
        x += 2000;
    }
    EXPECT_EQ(planner.plan(outside, coverage, 256, 256, true, 1024, 1024), nullptr);
}

}  // namespace
}  // namespace engine
