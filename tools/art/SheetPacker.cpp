/*
 * Tries a series of bin widths and keeps the placement whose rounded size has the smallest area.
 * `pack` sorts the rectangle indices once and passes that order to `packWidth` for each width.
 * `packWidth` sets the rectangles one by one onto a skyline, the list of top edges from left to
 * right, and gives up at the first one that finds no place. No state outlives a call; results
 * travel through the reference parameters.
 */
#include "tools/art/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace art {

namespace {
// A stretch of the skyline: from x to x + w the bin is taken up to height y. The list stays sorted
// by x, without gaps, from 0 to binWidth.
struct Segment {
    int x, y, w;
};
// For v >= 0: 5 gives 8 / 4 * 4 = 8, and 8 stays 8.
int roundUp4(int v) {
    return (v + 3) / 4 * 4;
}
}  // namespace

bool SheetPacker::packWidth(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order,
                            int binWidth, int maxHeight, std::vector<Placement>& places, int& usedHeight) {
    std::vector<Segment> skyline{{0, 0, binWidth}};
    places.assign(sizes.size(), Placement());
    usedHeight = 0;
    for (size_t index : order) {
        auto [w, h] = sizes[index];
        if (w > binWidth)
            return false;
        int bestY = -1, bestX = 0;
        size_t bestSeg = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            int x = skyline[i].x;
            // Segments are sorted by x, so once one leaves too little room on the right, the later
            // ones do too.
            if (x + w > binWidth)
                break;
            int y = 0, covered = 0;
            // The rectangle rests on the highest segment below it: with heights 5 and 8, each 10
            // wide, a width of 15 rests at y = 8.
            for (size_t j = i; j < skyline.size() && covered < w; ++j) {
                y = std::max(y, skyline[j].y);
                covered = skyline[j].x + skyline[j].w - x;
            }
            if (y + h > maxHeight)
                continue;
            if (bestY < 0 || y + h < bestY + sizes[index].second || (y + h == bestY + h && x < bestX)) {
                bestY = y;
                bestX = x;
                bestSeg = i;
            }
        }
        if (bestY < 0)
            return false;
        places[index] = {bestX, bestY};
        usedHeight = std::max(usedHeight, bestY + h);
        // Replace the covered part of the skyline by the new top edge.
        Segment top{bestX, bestY + h, w};
        std::vector<Segment> next(skyline.begin(), skyline.begin() + static_cast<long>(bestSeg));
        next.push_back(top);
        // Segments fully under the new edge vanish; a longer one keeps its right part. A segment
        // from 10 to 30 under an edge ending at 18 becomes x = 18, w = 12.
        for (size_t j = bestSeg; j < skyline.size(); ++j) {
            int end = skyline[j].x + skyline[j].w;
            if (end <= bestX + w)
                continue;
            Segment s = skyline[j];
            if (s.x < bestX + w) {
                s.w = end - (bestX + w);
                s.x = bestX + w;
            }
            next.push_back(s);
        }
        // Merge neighbours of equal height so the search stays short.
        skyline.clear();
        for (auto& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y)
                skyline.back().w += s.w;
            else
                skyline.push_back(s);
        }
    }
    return true;
}

bool SheetPacker::pack(const std::vector<std::pair<int, int>>& sizes, int maxSide,
                       std::vector<Placement>& places, int& width, int& height) {
    if (sizes.empty()) {
        places.clear();
        width = height = 4;
        return true;
    }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second)
            return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    long long area = 0;
    int widest = 0;
    for (auto [w, h] : sizes) {
        area += static_cast<long long>(w) * h;
        widest = std::max(widest, w);
    }
    // Starts narrower than a square of the total area, 70 for an area of 10000, but not narrower
    // than the widest rectangle.
    int start = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)) * 0.7));
    start = std::max(4, roundUp4(start));
    long long bestArea = -1;
    std::vector<Placement> trial;
    // The step grows with the width and stays a multiple of 4: 4 at width 128, 16 at width 512.
    for (int binWidth = start; binWidth <= maxSide; binWidth += std::max(4, binWidth / 32 / 4 * 4)) {
        int used = 0;
        if (!packWidth(sizes, order, binWidth, maxSide, trial, used))
            continue;
        int usedWidth = 0;
        for (size_t i = 0; i < sizes.size(); ++i)
            usedWidth = std::max(usedWidth, trial[i].x + sizes[i].first);
        int w = roundUp4(usedWidth), h = roundUp4(used);
        if (w > maxSide || h > maxSide)
            continue;
        long long a = static_cast<long long>(w) * h;
        // `width` and `height` are read only on a tie, so after an earlier success has set them. A
        // tie goes to the shorter longest side.
        if (bestArea < 0 || a < bestArea || (a == bestArea && std::max(w, h) < std::max(width, height))) {
            bestArea = a;
            places = trial;
            width = w;
            height = h;
        }
    }
    return bestArea >= 0;
}

}  // namespace art
