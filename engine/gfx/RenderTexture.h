#pragma once

#include <string>

#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class GLRenderer;

/// A texture that nodes can be drawn into, shown by its own sprite (a child, anchored at the centre of the
/// render texture). Drawing goes to the GL renderer installed in the director; with any other renderer
/// (headless runs) nothing is drawn and begin() returns false. Main thread only.
class RenderTexture : public Node {
  public:
    /// A `width` x `height` pixel target (with a stencil buffer, so clipping works inside). Null without GL.
    static RefPtr<RenderTexture> create(int width, int height);
    virtual bool init(int width, int height);

    /// Starts drawing into the texture (keeping what is there); pairs with end(). False without GL.
    bool begin();
    /// begin() after clearing to `color`.
    bool beginWithClear(const Color4F& color);
    /// Ends drawing into the texture; later draws go where they went before begin().
    void end();
    /// Clears to `color` at once.
    void clear(const Color4F& color);
    /// Draws `node`'s subtree into the texture in the texture's own space (origin at its lower left).
    /// Returns false without GL.
    bool render(Node* node);

    /// The sprite showing the texture; borrowed.
    Sprite* getSprite() const { return sprite_.get(); }
    /// The texture drawn into; borrowed.
    Texture2D* getTexture() const { return texture_.get(); }
    /// The texture's pixels, rows from the top (empty without GL).
    Image newImage() const;
    /// Writes the texture as a PNG file; false when it cannot be read or written.
    bool saveToFile(const std::string& path) const;

  protected:
    RenderTexture() = default;
    ~RenderTexture() override;
    friend struct Creator;

  private:
    GLRenderer* renderer() const;

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    unsigned framebuffer_ = 0;
    unsigned stencilBuffer_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
