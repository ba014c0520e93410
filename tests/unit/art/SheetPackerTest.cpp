/*
 * Checks the packer that places rectangles on one sheet: results must lie inside the reported size
 * without overlapping, equal input must give equal output, and impossible input must be refused.
 * The tests call SheetPacker::pack with a side limit of 4096 and read back the positions and the
 * sheet's width and height. Positions are matched to sizes by index, so the packer has to answer
 * in input order.
 */
#include <gtest/gtest.h>

#include "tools/art/SheetPacker.h"

namespace {

using Sizes = std::vector<std::pair<int, int>>;

bool overlap(const art::SheetPacker::Placement& a, std::pair<int, int> sa,
             const art::SheetPacker::Placement& b, std::pair<int, int> sb) {
    // Strict comparisons let rectangles touch: one at x 0 with width 10 and one at x 10 give 10 <
    // 10, which is no overlap.
    return a.x < b.x + sb.first && b.x < a.x + sa.first && a.y < b.y + sb.second && b.y < a.y + sa.second;
}

TEST(SheetPacker, PlacesEveryRectangleInsideWithoutOverlap) {
    struct Case {
        Sizes sizes;
    };
    // In the last case at most three pictures fit side by side (3 * 1084 = 3252, a fourth makes
    // 4336), so the packer must also stack them.
    const Case cases[] = {
        {{{10, 10}}},
        {{{100, 20}, {20, 100}, {50, 50}, {50, 50}, {5, 200}, {300, 3}}},
        // A location sheet: one full screen and five water frames trimmed to the lower part.
        {{{1084, 1924}, {1084, 1194}, {1084, 1194}, {1084, 1194}, {1084, 1194}, {1084, 1194}}},
    };
    for (const auto& c : cases) {
        std::vector<art::SheetPacker::Placement> places;
        int w = 0, h = 0;
        ASSERT_TRUE(art::SheetPacker::pack(c.sizes, 4096, places, w, h));
        ASSERT_EQ(places.size(), c.sizes.size());
        EXPECT_LE(w, 4096);
        EXPECT_LE(h, 4096);
        // Both sides of the sheet must be multiples of four, whatever the sizes of the rectangles.
        EXPECT_EQ(w % 4, 0);
        EXPECT_EQ(h % 4, 0);
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_GE(places[i].x, 0);
            EXPECT_GE(places[i].y, 0);
            EXPECT_LE(places[i].x + c.sizes[i].first, w);
            EXPECT_LE(places[i].y + c.sizes[i].second, h);
            for (size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(overlap(places[i], c.sizes[i], places[j], c.sizes[j])) << i << " overlaps " << j;
        }
    }
}

TEST(SheetPacker, SameInputGivesSameOutput) {
    Sizes sizes;
    // A fixed formula gives mixed sizes that are the same in every run; for i = 5 it gives 20 + 5
    // = 25 by 15 + 105 = 120.
    for (int i = 0; i < 60; ++i)
        sizes.push_back({20 + (i * 37) % 180, 15 + (i * 53) % 160});
    std::vector<art::SheetPacker::Placement> a, b;
    int wa = 0, ha = 0, wb = 0, hb = 0;
    ASSERT_TRUE(art::SheetPacker::pack(sizes, 4096, a, wa, ha));
    ASSERT_TRUE(art::SheetPacker::pack(sizes, 4096, b, wb, hb));
    EXPECT_EQ(wa, wb);
    EXPECT_EQ(ha, hb);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
}

TEST(SheetPacker, RefusesWhatCannotFit) {
    std::vector<art::SheetPacker::Placement> places;
    int w = 0, h = 0;
    // A single side beyond the limit is enough to fail, however small the other one is.
    EXPECT_FALSE(art::SheetPacker::pack({{5000, 10}}, 4096, places, w, h));
    // Each square fits alone, but together they cover 20,000,000 texels and a 4096 by 4096 sheet
    // has only 16,777,216.
    Sizes many(20, {1000, 1000});
    EXPECT_FALSE(art::SheetPacker::pack(many, 4096, places, w, h));
}

}  // namespace
