#include "engine/gfx/ScissorPlan.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pictures of at least this many pixels are cut, in tiles of this many pixels a side, into no more than
// this many parts (each is a draw); opaque runs narrower than kMinOpaqueTiles beside see-through ones are
// drawn blended with them.
constexpr int64_t kMinScissoredPixels = 40000;
constexpr int kScissorTile = 32;
constexpr size_t kMaxScissoredParts = 24;
constexpr int kMinOpaqueTiles = 2;

}  // namespace

const std::vector<ScissorPart>* ScissorPlanner::plan(const WindowQuad& quad, const AlphaCoverage& coverage,
                                                     int textureWidth, int textureHeight, bool untinted,
                                                     int frameWidth, int frameHeight) {
    const double* wx = quad.x;
    const double* wy = quad.y;
    // The quad must be a parallelogram with its texture laid on evenly: then a window point maps to the
    // picture by one affine map, p = corner 0 + a * (corner 1 - corner 0) + b * (corner 2 - corner 0).
    const double ax = wx[1] - wx[0], ay = wy[1] - wy[0], bx = wx[2] - wx[0], by = wy[2] - wy[0];
    const double determinant = ax * by - ay * bx;
    auto near = [](double p, double q) { return std::fabs(p - q) < 1e-3; };
    auto tu = [&](int i) { return quad.u[i]; };
    auto tv = [&](int i) { return quad.v[i]; };
    if (std::fabs(determinant) < 1.0 || !near(wx[3], wx[1] + bx) || !near(wy[3], wy[1] + by) ||
        !near(tu(3), tu(1) + tu(2) - tu(0)) || !near(tv(3), tv(1) + tv(2) - tv(0))) {
        return nullptr;
    }
    const double minX = std::min({wx[0], wx[1], wx[2], wx[3]}), maxX = std::max({wx[0], wx[1], wx[2], wx[3]});
    const double minY = std::min({wy[0], wy[1], wy[2], wy[3]}), maxY = std::max({wy[0], wy[1], wy[2], wy[3]});
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(frameWidth, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(frameHeight, int(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0 || int64_t(x1 - x0) * (y1 - y0) < kMinScissoredPixels) {
        return nullptr;
    }
    // The quad's own coordinates (a, b), 0..1 inside, of a window point.
    auto quadAt = [&](double px, double py, double& a, double& b) {
        const double dx = px - wx[0], dy = py - wy[0];
        a = (dx * by - dy * bx) / determinant;
        b = (ax * dy - ay * dx) / determinant;
    };
    // What the pixels with centres in [left, right] x [bottom, top] read: the texels smooth sampling takes
    // around each sample point, widened by a hair against rounding and clamped to the edge as the texture
    // is; Clear as well when no such pixel lies in the quad.
    const int texW = textureWidth, texH = textureHeight;
    auto fillOfPixels = [&](double left, double right, double bottom, double top) {
        constexpr double kHair = 1e-2;
        double minA = 1e30, maxA = -1e30, minB = 1e30, maxB = -1e30;
        double minU = 1e30, maxU = -1e30, minV = 1e30, maxV = -1e30;
        for (double px : {left, right}) {
            for (double py : {bottom, top}) {
                double a = 0, b = 0;
                quadAt(px, py, a, b);
                minA = std::min(minA, a), maxA = std::max(maxA, a);
                minB = std::min(minB, b), maxB = std::max(maxB, b);
                const double u = tu(0) + a * (tu(1) - tu(0)) + b * (tu(2) - tu(0));
                const double v = tv(0) + a * (tv(1) - tv(0)) + b * (tv(2) - tv(0));
                minU = std::min(minU, u), maxU = std::max(maxU, u);
                minV = std::min(minV, v), maxV = std::max(maxV, v);
            }
        }
        if (maxA < -kHair || minA > 1.0 + kHair || maxB < -kHair || minB > 1.0 + kHair) {
            return AlphaCoverage::Fill::Clear;
        }
        const int fx0 = std::clamp(int(std::floor(minU - 0.5 - kHair)), 0, texW - 1);
        const int fx1 = std::clamp(int(std::floor(maxU - 0.5 + kHair)) + 1, 0, texW - 1);
        const int fy0 = std::clamp(int(std::floor(minV - 0.5 - kHair)), 0, texH - 1);
        const int fy1 = std::clamp(int(std::floor(maxV - 0.5 + kHair)) + 1, 0, texH - 1);
        const AlphaCoverage::Fill fill = coverage.fillOf(fx0, fy0, fx1 - fx0 + 1, fy1 - fy0 + 1);
        // Opaque texels show opaque only at full opacity.
        return fill == AlphaCoverage::Fill::Opaque && !untinted ? AlphaCoverage::Fill::Mixed : fill;
    };
    // Tiles on a fixed grid of the window, so part edges fall where the rasterizer's own tiles do.
    const int firstColumn = x0 / kScissorTile, lastColumn = (x1 - 1) / kScissorTile;
    const int firstRow = y0 / kScissorTile, lastRow = (y1 - 1) / kScissorTile;
    const int columns = lastColumn - firstColumn + 1, rows = lastRow - firstRow + 1;
    tileFills_.assign(size_t(columns) * size_t(rows), 0);
    bool anyClear = false, anyOpaque = false;
    for (int row = 0; row < rows; ++row) {
        const int bottom = std::max(y0, (firstRow + row) * kScissorTile);
        const int top = std::min(y1, (firstRow + row + 1) * kScissorTile);
        for (int column = 0; column < columns; ++column) {
            const int left = std::max(x0, (firstColumn + column) * kScissorTile);
            const int right = std::min(x1, (firstColumn + column + 1) * kScissorTile);
            const AlphaCoverage::Fill fill = fillOfPixels(left + 0.5, right - 0.5, bottom + 0.5, top - 0.5);
            tileFills_[size_t(row) * size_t(columns) + size_t(column)] = uint8_t(fill);
            anyClear = anyClear || fill == AlphaCoverage::Fill::Clear;
            anyOpaque = anyOpaque || fill == AlphaCoverage::Fill::Opaque;
        }
    }
    if (!anyClear && !anyOpaque) {
        return nullptr;
    }
    // Tile rows go together in bands (a band's column is clear or opaque only where all its tiles are),
    // taller bands until the parts are few enough to be worth their draws.
    for (int bandRows = 1; bandRows <= 2 * rows; bandRows *= 2) {
        scissorParts_.clear();
        openParts_.clear();
        for (int bandTop = 0; bandTop < rows; bandTop += bandRows) {
            const int bandEnd = std::min(rows, bandTop + bandRows);
            const int lower = std::max(y0, (firstRow + bandTop) * kScissorTile);
            const int upper = std::min(y1, (firstRow + bandEnd) * kScissorTile);
            bandParts_.clear();
            for (int column = 0; column < columns;) {
                auto fillAt = [&](int c) {
                    const uint8_t fill = tileFills_[size_t(bandTop) * size_t(columns) + size_t(c)];
                    for (int row = bandTop + 1; row < bandEnd; ++row) {
                        if (tileFills_[size_t(row) * size_t(columns) + size_t(c)] != fill) {
                            return uint8_t(AlphaCoverage::Fill::Mixed);
                        }
                    }
                    return fill;
                };
                const uint8_t fill = fillAt(column);
                int end = column + 1;
                while (end < columns && fillAt(end) == fill) {
                    ++end;
                }
                const int left = std::max(x0, (firstColumn + column) * kScissorTile);
                const int right = std::min(x1, (firstColumn + end) * kScissorTile);
                // A run's opaque flag: clear runs are kept as parts too until the slim ones are merged.
                bandParts_.push_back(
                    {left, lower, right - left, upper - lower, fill == uint8_t(AlphaCoverage::Fill::Opaque)});
                if (fill == uint8_t(AlphaCoverage::Fill::Clear)) {
                    bandParts_.back().height = 0;
                }
                column = end;
            }
            // An opaque run too slim to be worth a draw of its own beside a see-through one is drawn with
            // it; then neighbouring see-through runs become one part and clear runs are dropped.
            for (size_t i = 0; i < bandParts_.size(); ++i) {
                ScissorPart& part = bandParts_[i];
                auto blendedAt = [&](size_t j) {
                    return j < bandParts_.size() && bandParts_[j].height > 0 && !bandParts_[j].opaque;
                };
                if (part.opaque && part.width < kMinOpaqueTiles * kScissorTile &&
                    (blendedAt(i - 1) || blendedAt(i + 1))) {
                    part.opaque = false;
                }
            }
            size_t kept = 0;
            for (size_t i = 0; i < bandParts_.size(); ++i) {
                const ScissorPart part = bandParts_[i];
                if (part.height == 0) {
                    continue;
                }
                if (kept > 0 && !part.opaque && !bandParts_[kept - 1].opaque &&
                    bandParts_[kept - 1].x + bandParts_[kept - 1].width == part.x) {
                    bandParts_[kept - 1].width += part.width;
                } else {
                    bandParts_[kept++] = part;
                }
            }
            bandParts_.resize(kept);
            const bool repeats =
                bandParts_.size() == openParts_.size() &&
                std::equal(bandParts_.begin(), bandParts_.end(), openParts_.begin(),
                           [](const ScissorPart& a, const ScissorPart& b) {
                               return a.x == b.x && a.width == b.width && a.opaque == b.opaque;
                           });
            if (repeats) {
                for (ScissorPart& part : openParts_) {
                    part.height += upper - lower;
                }
            } else {
                scissorParts_.insert(scissorParts_.end(), openParts_.begin(), openParts_.end());
                openParts_ = bandParts_;
            }
        }
        scissorParts_.insert(scissorParts_.end(), openParts_.begin(), openParts_.end());
        if (scissorParts_.size() <= kMaxScissoredParts) {
            break;
        }
    }
    if (scissorParts_.size() > kMaxScissoredParts) {
        return nullptr;
    }
    return &scissorParts_;
}

}  // namespace engine
