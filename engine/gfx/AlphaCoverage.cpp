/*
 * Scans a picture's alpha once into a grid of 8 x 8 cells, then answers questions about texel
 * rectangles from that grid alone. The constructor stores one entry per cell and adds bit masks
 * only for cells that are neither wholly clear nor wholly solid. The queries refuse rectangles
 * that fail inside(), then ask kindWithin() about the cells they touch. pieces() goes further,
 * cutting the rectangle into horizontal bands and joining matching ones downwards.
 */
#include "engine/gfx/AlphaCoverage.h"

#include <algorithm>

namespace engine {

namespace {

// The masks depend on this being 8: 8 x 8 texels fill the 64 bits of a mask, and the code shifts
// by 8 bits per row.
constexpr int kCell = 8;
// Cell rows looked at together when a rectangle is cut into pieces: tall enough to keep the pieces few,
// short enough to follow a shore line.
constexpr int kBandCells = 2;
// Narrower opaque runs are drawn with their see-through neighbours, and narrower gaps drawn over, so a
// ragged edge does not fall apart into slivers.
constexpr int kMinSolidCells = 4;
constexpr int kMinGapCells = 2;

// Sets the bits of columns [lx0, lx1) in rows [ly0, ly1), one byte per row. For example, (2, 1, 5,
// 3) gives 0x1C for a row and 0x1C1C00 in all.
uint64_t regionMask(int lx0, int ly0, int lx1, int ly1) {
    const uint64_t row = ((lx1 >= 8 ? 0xFFull : ((1ull << lx1) - 1)) & ~((1ull << lx0) - 1));
    uint64_t mask = 0;
    for (int y = ly0; y < ly1; ++y) {
        mask |= row << (y * 8);
    }
    return mask;
}

}  // namespace

AlphaCoverage::AlphaCoverage(const Image& image)
    : width_(image.getWidth()),
      height_(image.getHeight()),
      columns_((image.getWidth() + kCell - 1) / kCell),
      rows_((image.getHeight() + kCell - 1) / kCell) {
    // Zero sizes make inside() refuse every rectangle.
    if (image.isEmpty()) {
        width_ = height_ = columns_ = rows_ = 0;
        return;
    }
    cells_.assign(size_t(columns_) * size_t(rows_), 0);
    const uint8_t* pixels = image.getPixels().data();
    std::vector<Masks> row(static_cast<size_t>(columns_));
    for (int cy = 0; cy < rows_; ++cy) {
        std::fill(row.begin(), row.end(), Masks{0, 0});
        const int yEnd = std::min(height_, (cy + 1) * kCell);
        for (int y = cy * kCell; y < yEnd; ++y) {
            const uint8_t* alpha = pixels + size_t(y) * size_t(width_) * 4 + 3;
            const int shift = (y - cy * kCell) * 8;
            for (int x = 0; x < width_; ++x) {
                const uint8_t a = alpha[size_t(x) * 4];
                Masks& m = row[size_t(x / kCell)];
                const uint64_t bit = 1ull << (shift + (x % kCell));
                if (a == 255) {
                    m.solid |= bit;
                }
                if (a != 0) {
                    m.visible |= bit;
                }
            }
        }
        for (int cx = 0; cx < columns_; ++cx) {
            // Texels past the picture's edge count as transparent; rectangles never reach them.
            const uint64_t all = regionMask(0, 0, std::min(kCell, width_ - cx * kCell), yEnd - cy * kCell);
            // In a picture 20 texels wide the third cell has only 4 columns, so `all` is 0x0F per
            // row and the cell can still count as solid.
            const Masks& m = row[size_t(cx)];
            uint32_t& cell = cells_[size_t(cy) * size_t(columns_) + size_t(cx)];
            if ((m.visible & all) == 0) {
                cell = 0;
            } else if ((m.solid & all) == all) {
                cell = 1;
            } else {
                // The index is taken before the push, so it names the entry about to be added.
                cell = 2 + uint32_t(masks_.size());
                masks_.push_back(m);
            }
        }
    }
    masks_.shrink_to_fit();
}

// Requiring positive sizes also means the callers' loops visit at least one cell.
bool AlphaCoverage::inside(int x, int y, int width, int height) const {
    return width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= width_ && y + height <= height_;
}

// The cell must overlap the rectangle. A clear or solid cell answers at once, since any part of it
// is the same; a mixed cell may still be Clear or Solid in the part asked about.
AlphaCoverage::Kind AlphaCoverage::kindWithin(int cx, int cy, int x0, int y0, int x1, int y1) const {
    const uint32_t cell = cells_[size_t(cy) * size_t(columns_) + size_t(cx)];
    if (cell < 2) {
        return cell == 0 ? Clear : Solid;
    }
    const Masks& m = masks_[cell - 2];
    const int left = cx * kCell, top = cy * kCell;
    const uint64_t region = regionMask(std::max(x0 - left, 0), std::max(y0 - top, 0),
                                       std::min(x1 - left, kCell), std::min(y1 - top, kCell));
    if ((m.visible & region) == 0) {
        return Clear;
    }
    return (m.solid & region) == region ? Solid : Mixed;
}

bool AlphaCoverage::isOpaque(int x, int y, int width, int height) const {
    if (!inside(x, y, width, height)) {
        return false;
    }
    for (int cy = y / kCell; cy <= (y + height - 1) / kCell; ++cy) {
        for (int cx = x / kCell; cx <= (x + width - 1) / kCell; ++cx) {
            if (kindWithin(cx, cy, x, y, x + width, y + height) != Solid) {
                return false;
            }
        }
    }
    return true;
}

AlphaCoverage::Fill AlphaCoverage::fillOf(int x, int y, int width, int height) const {
    if (!inside(x, y, width, height)) {
        return Fill::Mixed;
    }
    bool first = true;
    Kind kind = Mixed;
    for (int cy = y / kCell; cy <= (y + height - 1) / kCell; ++cy) {
        for (int cx = x / kCell; cx <= (x + width - 1) / kCell; ++cx) {
            const Kind k = kindWithin(cx, cy, x, y, x + width, y + height);
            if (k == Mixed || (!first && k != kind)) {
                return Fill::Mixed;
            }
            kind = k;
            first = false;
        }
    }
    return kind == Clear ? Fill::Clear : Fill::Opaque;
}

// Each band is classified by cell column, slim runs are turned Mixed, and the remaining runs
// become pieces. These either lengthen the pieces of the band above or replace them in `open`.
std::vector<AlphaCoverage::Piece> AlphaCoverage::pieces(int x, int y, int width, int height,
                                                        size_t maxPieces) const {
    std::vector<Piece> result;
    if (!inside(x, y, width, height)) {
        return result;
    }
    const int x1 = x + width, y1 = y + height;
    const int firstColumn = x / kCell, lastColumn = (x1 - 1) / kCell;
    // The pieces of the band above, still growing downwards while the bands below repeat them.
    std::vector<Piece> open;
    std::vector<Piece> band;
    std::vector<Kind> kinds(size_t(lastColumn - firstColumn + 1));
    // With y = 10 and height 40 the bands are 10-24, 24-40 and 40-50: the first ends on the cell
    // grid, so the later ones start on it.
    for (int bandTop = y; bandTop < y1;) {
        // Bands follow the cell grid so each cell is looked at once per band.
        const int bandBottom = std::min(y1, (bandTop / kCell + kBandCells) * kCell);
        for (int cx = firstColumn; cx <= lastColumn; ++cx) {
            Kind kind = Clear;
            bool first = true;
            for (int cy = bandTop / kCell; cy <= (bandBottom - 1) / kCell; ++cy) {
                const Kind k = kindWithin(cx, cy, x, bandTop, x1, bandBottom);
                kind = first ? k : (k == kind ? kind : Mixed);
                first = false;
            }
            kinds[size_t(cx - firstColumn)] = kind;
        }
        const int count = lastColumn - firstColumn + 1;
        auto runEnd = [&](int from) {
            int end = from + 1;
            while (end < count && kinds[size_t(end)] == kinds[size_t(from)]) {
                ++end;
            }
            return end;
        };
        // With S solid, C clear and M mixed, SSCMSSSS becomes MMMMSSSS, which makes two pieces
        // instead of four runs.
        for (int from = 0; from < count;) {
            const int end = runEnd(from);
            const Kind kind = kinds[size_t(from)];
            const bool slimSolid = kind == Solid && end - from < kMinSolidCells && end - from < count;
            // Gaps at either end stay clear, since leaving them out trims the band without
            // splitting it.
            const bool slimGap = kind == Clear && end - from < kMinGapCells && from > 0 && end < count;
            if (slimSolid || slimGap) {
                std::fill(kinds.begin() + from, kinds.begin() + end, Mixed);
            }
            from = end;
        }
        band.clear();
        for (int cx = firstColumn; cx <= lastColumn;) {
            const Kind kind = kinds[size_t(cx - firstColumn)];
            int end = cx + 1;
            while (end <= lastColumn && kinds[size_t(end - firstColumn)] == kind) {
                ++end;
            }
            if (kind != Clear) {
                // Edge cells can reach past the rectangle, so the piece is clipped to the texels
                // that were actually examined.
                const int left = std::max(x, cx * kCell), right = std::min(x1, end * kCell);
                band.push_back({left, bandTop, right - left, bandBottom - bandTop, kind == Solid});
            }
            cx = end;
        }
        // Heights are not compared, because the first and last bands may be shorter than the
        // others.
        const bool repeats =
            band.size() == open.size() &&
            std::equal(band.begin(), band.end(), open.begin(), [](const Piece& a, const Piece& b) {
                return a.x == b.x && a.width == b.width && a.opaque == b.opaque;
            });
        if (repeats) {
            for (Piece& piece : open) {
                piece.height += bandBottom - bandTop;
            }
        } else {
            // An empty band also replaces `open`, so pieces above a clear band cannot grow across
            // it.
            result.insert(result.end(), open.begin(), open.end());
            open = band;
        }
        // The total never shrinks from band to band, so once it passes the limit the remaining
        // bands cannot change the outcome.
        if (result.size() + open.size() > maxPieces) {
            return {Piece{x, y, width, height, false}};
        }
        bandTop = bandBottom;
    }
    result.insert(result.end(), open.begin(), open.end());
    return result;
}

}  // namespace engine
