#include "engine/gfx/AlphaCoverage.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

// A picture of `alpha(x, y)` over a grey.
template <typename Alpha>
Image pictureOf(int width, int height, Alpha alpha) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, 0x80808000u | alpha(x, y));
        }
    }
    return image;
}

uint8_t alphaAt(const Image& image, int x, int y) {
    return uint8_t(image.getPixel(x, y) & 0xFF);
}

bool allOpaque(const Image& image, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (alphaAt(image, x, y) != 255) {
                return false;
            }
        }
    }
    return true;
}

// Checks the promises of pieces(): inside the rectangle, no overlap, every visible texel in a piece,
// opaque pieces only of opaque texels.
void expectPiecesHold(const Image& image, const AlphaCoverage& coverage, int x0, int y0, int w, int h) {
    SCOPED_TRACE(testing::Message() << "rectangle " << x0 << "," << y0 << " " << w << "x" << h);
    const auto pieces = coverage.pieces(x0, y0, w, h, 10000);
    std::vector<int> owner(size_t(w * h), -1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        ASSERT_TRUE(p.x >= x0 && p.y >= y0 && p.x + p.width <= x0 + w && p.y + p.height <= y0 + h &&
                    p.width > 0 && p.height > 0)
            << "piece " << i << " outside";
        if (p.opaque) {
            EXPECT_TRUE(allOpaque(image, p.x, p.y, p.width, p.height)) << "piece " << i;
        }
        for (int y = p.y; y < p.y + p.height; ++y) {
            for (int x = p.x; x < p.x + p.width; ++x) {
                int& o = owner[size_t((y - y0) * w + (x - x0))];
                ASSERT_EQ(o, -1) << "pieces " << o << " and " << i << " overlap at " << x << "," << y;
                o = int(i);
            }
        }
    }
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (alphaAt(image, x, y) != 0) {
                ASSERT_NE(owner[size_t((y - y0) * w + (x - x0))], -1) << "visible texel " << x << "," << y;
            }
        }
    }
}

TEST(AlphaCoverage, AnswersExactlyForRectanglesOffTheCellGrid) {
    // Opaque everywhere but a soft column at x = 13 and a clear hole at (30..33, 5..9).
    const Image image = pictureOf(45, 27, [](int x, int y) -> uint32_t {
        if (x == 13) {
            return 200;
        }
        return x >= 30 && x < 34 && y >= 5 && y < 10 ? 0 : 255;
    });
    const AlphaCoverage coverage(image);
    struct Case {
        int x, y, w, h;
        bool opaque;
    };
    const Case cases[] = {
        {0, 0, 13, 27, true},    // up to the soft column
        {0, 0, 14, 27, false},   // takes it in
        {14, 0, 16, 27, true},   // between column and hole
        {14, 0, 17, 6, false},   // one texel of the hole
        {14, 10, 31, 17, true},  // below the hole to the picture's edge
        {34, 3, 11, 9, true},    // right of the hole
        {40, 20, 6, 2, false},   // reaches outside the picture
        {5, 5, 0, 3, false},     // empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coverage.isOpaque(c.x, c.y, c.w, c.h), c.opaque)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(AlphaCoverage, PiecesCoverWhatShowsAndKeepOpaquePiecesOpaque) {
    // Random blobs of every kind of texel, and rectangles at random places and sizes.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<uint8_t> blob(10 * 7);
    for (uint8_t& b : blob) {
        const int k = kind(random);
        b = k < 4 ? 255 : k < 7 ? 0 : uint8_t(1 + k * 20);
    }
    const Image image =
        pictureOf(70, 61, [&](int x, int y) -> uint32_t { return blob[size_t((y / 9) * 10 + x / 7)]; });
    const AlphaCoverage coverage(image);
    std::uniform_int_distribution<int> px(0, 69), py(0, 60);
    for (int i = 0; i < 40; ++i) {
        const int x = px(random), y = py(random);
        const int w = 1 + px(random) % (70 - x), h = 1 + py(random) % (61 - y);
        expectPiecesHold(image, coverage, x, y, w, h);
        EXPECT_EQ(coverage.isOpaque(x, y, w, h), allOpaque(image, x, y, w, h));
    }
}

TEST(AlphaCoverage, AnOpaqueTopAndAClearBottomMakeOneOpaquePieceAndNothingElse) {
    // The ground of a lake picture: sky and trees on top, nothing where the water shows through.
    const Image image = pictureOf(40, 100, [](int, int y) -> uint32_t { return y < 64 ? 255 : 0; });
    const AlphaCoverage coverage(image);
    const auto pieces = coverage.pieces(0, 0, 40, 100, 100);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (AlphaCoverage::Piece{0, 0, 40, 64, true}));
    EXPECT_TRUE(coverage.pieces(0, 64, 40, 36, 100).empty());
    // Too many pieces wanted: the whole rectangle as one see-through piece.
    EXPECT_EQ(coverage.pieces(0, 0, 40, 100, 0), (std::vector<AlphaCoverage::Piece>{{0, 0, 40, 100, false}}));
}

}  // namespace
}  // namespace engine
