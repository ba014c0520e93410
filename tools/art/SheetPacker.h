#pragma once

#include <cstddef>
#include <vector>

namespace art {

/// Places rectangles into one texture with a skyline bottom-left packer, trying many texture widths and
/// keeping the smallest area. Deterministic: the same sizes in the same order always give the same result.
class SheetPacker {
  public:
    struct Placement {
        int x = 0, y = 0;
    };

    /// Packs rectangles of the given sizes (gaps included by the caller) into at most maxSide x maxSide.
    /// Returns false when they do not fit; otherwise fills `places` (same order as `sizes`) and the texture
    /// size, rounded up to a multiple of 4.
    static bool pack(const std::vector<std::pair<int, int>>& sizes, int maxSide,
                     std::vector<Placement>& places, int& width, int& height);

  private:
    static bool packWidth(const std::vector<std::pair<int, int>>& sizes,
                          const std::vector<std::size_t>& order, int binWidth, int maxHeight,
                          std::vector<Placement>& places, int& usedHeight);
};

}  // namespace art
