#include <gtest/gtest.h>

#include "tools/art/FloatPainter.h"
#include "tools/art/Image.h"
#include "tools/art/RodPainter.h"
#include "tools/art/SvgRasterizer.h"

namespace {

TEST(Pictures, RodSegmentsAreAsTallAsTheRodTableAtEveryScale) {
    auto frames = art::RodPainter::sheet();
    for (int i = 0; i < 30; ++i) {
        const auto& f = frames[static_cast<size_t>(i)];
        ASSERT_EQ(f.name, "rod_" + std::to_string(i) + ".png");
        EXPECT_TRUE(f.fixedScale) << f.name;
        art::Image img = art::SvgRasterizer::render(f.svg, 1.0);
        EXPECT_EQ(img.height(), art::RodPainter::kLengths[i]) << f.name;
    }
}

TEST(Pictures, FloatShowsOnlyItsAntennaAboveTheWaterLine) {
    for (int id = 1; id <= art::FloatPainter::kCount; ++id) {
        auto frames = art::FloatPainter::sheet(id);
        art::Image body = art::SvgRasterizer::render(frames[0].svg, 1.0);
        art::Image clip = art::SvgRasterizer::render(frames[1].svg, 1.0);
        ASSERT_EQ(frames[0].name, "bobber.png");
        ASSERT_EQ(frames[1].name, "bobber_clip.png");
        // The game sinks the body by height / 19 * 1.75 to put it fully under; the part above the water line
        // (the picture's centre) must be no taller than that.
        double sink = body.height() / 19.0 * 1.75;
        int x, y, w, h;
        body.opaqueBounds(x, y, w, h, 8);
        EXPECT_GE(y, body.height() / 2.0 - sink - 1) << "float " << id;
        EXPECT_LT(y, body.height() / 2.0 - sink * 0.6) << "float " << id << " antenna too short to see";
        // The stencil is opaque exactly below the water line and as tall as the body, so both centre alike.
        EXPECT_EQ(clip.height(), body.height());
        EXPECT_EQ(clip.at(clip.width() / 2, clip.height() / 2 - 3)[3], 0);
        EXPECT_EQ(clip.at(clip.width() / 2, clip.height() / 2 + 3)[3], 255);
        EXPECT_EQ(clip.at(2, clip.height() - 2)[3], 255);
    }
}

TEST(Pictures, ExtrudeCopiesEdgesOutwardOnly) {
    art::Image img(6, 6);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = 200, p[3] = 255;
        }
    img.extrude(2, 2, 2, 2, 1);
    EXPECT_EQ(img.at(1, 1)[3], 255);
    EXPECT_EQ(img.at(4, 4)[0], 200);
    EXPECT_EQ(img.at(0, 0)[3], 0);
    EXPECT_EQ(img.at(5, 2)[3], 0);
}

}  // namespace
