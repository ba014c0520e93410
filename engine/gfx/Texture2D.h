#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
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
    mutable unsigned name_ = 0;
    mutable Image image_;
    std::string key_;
};

}  // namespace engine
