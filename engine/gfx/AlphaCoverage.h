#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"

namespace engine {

/// Where a picture is fully transparent, fully opaque or in between, kept after its pixels have gone to the
/// GPU so the renderer can draw opaque parts without blending and leave transparent parts out. The picture
/// is divided into 8 x 8 cells: a cell is clear, solid or mixed, and a mixed cell keeps one bit per texel
/// for "fully opaque" and one for "not fully transparent", so every answer is exact to the texel. Costs
/// 4 bytes per cell (1/64 of the texture) plus 16 bytes per mixed cell.
class AlphaCoverage {
  public:
    /// A rectangle of texels (x from the left, y from the top) and whether all of it is fully opaque.
    struct Piece {
        int x = 0, y = 0, width = 0, height = 0;
        bool opaque = false;
        bool operator==(const Piece&) const = default;
    };

    AlphaCoverage() = default;
    explicit AlphaCoverage(const Image& image);

    /// True before a picture was scanned (nothing is known).
    bool isEmpty() const { return cells_.empty(); }

    /// True when every texel of the rectangle is fully opaque (false for an empty rectangle or one
    /// reaching outside the picture).
    bool isOpaque(int x, int y, int width, int height) const;

    /// How much of a rectangle shows: every texel fully transparent, every texel fully opaque, or some of
    /// each (also for an empty rectangle or one reaching outside the picture).
    enum class Fill : uint8_t { Clear, Opaque, Mixed };
    Fill fillOf(int x, int y, int width, int height) const;

    /// The rectangle as pieces that leave out fully transparent texels: opaque pieces hold only fully
    /// opaque texels; the others hold the rest of what is visible (they may take in some opaque or
    /// transparent texels too). Pieces never overlap. Empty when nothing in the rectangle is visible, or when
    /// the rectangle reaches outside the picture; more than `maxPieces` pieces give the whole rectangle as
    /// one piece that is not opaque.
    std::vector<Piece> pieces(int x, int y, int width, int height, size_t maxPieces) const;

  private:
    enum Kind : uint8_t { Clear, Mixed, Solid };
    struct Masks {
        uint64_t solid;    // bit (row * 8 + column): the texel is fully opaque
        uint64_t visible;  // the texel is not fully transparent
    };

    // What the part of cell (cx, cy) inside [x0, x1) x [y0, y1) is.
    Kind kindWithin(int cx, int cy, int x0, int y0, int x1, int y1) const;
    bool inside(int x, int y, int width, int height) const;

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // Per cell: 0 clear, 1 solid, 2 + n mixed with masks_[n].
    std::vector<uint32_t> cells_;
    std::vector<Masks> masks_;
};

}  // namespace engine
