#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/gfx/AlphaCoverage.h"
#include "engine/gfx/Image.h"
#include "engine/math/Size.h"

namespace engine {

/// A picture the renderer can draw from. It is decoded on creation so its size is always known; the pixels
/// go to the GPU at once when a GL context is current on this thread, otherwise at the first draw (headless
/// runs with the null renderer never upload and keep the decoded pixels). Create, draw and release
/// textures on the main thread only.
class Texture2D : public Ref {
  public:
    /// A texture of `image`'s pixels; null when the image is empty.
    static RefPtr<Texture2D> createWithImage(Image image);
    /// An uninitialised GPU texture of `width` x `height` pixels for drawing into (render targets).
    /// Null without a GL context.
    static RefPtr<Texture2D> createRenderTarget(int width, int height);

    /// Width and height in pixels.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in points (the engine draws one point per texture pixel).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    /// True when the colour channels are already multiplied by alpha (render targets).
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    /// The GL texture name, 0 while not uploaded.
    unsigned getName() const { return name_; }
    /// Uploads the kept pixels if that has not happened yet. False without a GL context or on a GL error.
    bool ensureUploaded() const;
    /// Smooth (linear, the default) or pixel-exact (nearest) sampling.
    void setAntiAliased(bool smooth);
    bool isAntiAliased() const { return smooth_; }
    /// Binds the texture to the active unit and samples it nearest when `nearest` (whatever its own setting)
    /// or as set otherwise. The renderer samples nearest where a picture is drawn one texel per pixel, which
    /// shows the same texels as smooth sampling at less cost. Needs the texture uploaded.
    void bindSampled(bool nearest) const;
    /// Where the picture is transparent or opaque, taken from its pixels as they are uploaded (empty for
    /// render targets and textures not yet uploaded).
    const AlphaCoverage& getAlphaCoverage() const { return coverage_; }
    /// What the renderer needs to know of one texel rectangle drawn from this texture, worked out from the
    /// coverage once and remembered (for the last few hundred rectangles asked about).
    struct RegionCoverage {
        /// The rectangle cut into pieces that leave out transparent texels (AlphaCoverage::pieces).
        std::vector<AlphaCoverage::Piece> pieces;
        /// True when the rectangle and the texels around it are fully opaque, so even smooth sampling of
        /// a scaled or turned picture only ever reads opaque texels.
        bool opaqueWithBorder = false;
    };
    /// Null when the coverage is unknown (see getAlphaCoverage).
    const RegionCoverage* getRegionCoverage(int x, int y, int width, int height) const;
    /// The cache key this texture is known by ("" when not cached).
    const std::string& getKey() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    /// The pixels kept for a later upload (empty once uploaded).
    const Image& getKeptImage() const { return image_; }

  protected:
    Texture2D() = default;
    ~Texture2D() override;

  private:
    friend struct Creator;
    bool init() { return true; }
    void applyFilter() const;

    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool smooth_ = true;
    mutable bool samplingNearest_ = false;
    mutable unsigned name_ = 0;
    mutable AlphaCoverage coverage_;
    mutable std::unordered_map<uint64_t, RegionCoverage> regions_;
    mutable Image image_;
    std::string key_;
};

}  // namespace engine
