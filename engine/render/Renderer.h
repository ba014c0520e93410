#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"

namespace engine {

class Texture2D;

/// One corner of a drawn triangle. Positions are in world points (the scene's coordinate system, origin at
/// the lower left of the window, y up); texture coordinates are 0..1 with v = 0 at the top row of the image;
/// the colour multiplies the texel (or is the fill colour when there is no texture) and is not premultiplied.
struct Vertex {
    float x = 0.f, y = 0.f;
    float u = 0.f, v = 0.f;
    Color4B color;
};

/// How a draw is blended over what is already there.
enum class BlendMode : uint8_t {
    Alpha,          ///< src*a + dst*(1-a): ordinary pictures with straight alpha
    Premultiplied,  ///< src + dst*(1-a): pictures whose colour is already multiplied by alpha
    Additive,       ///< src*a + dst: glows and sparkles
    Opaque,         ///< src: no blending
};

/// The drawing back end the scene graph draws into. Nodes hand it already-transformed triangles; a back end
/// may batch consecutive draws that share texture and blend mode. Drawing never changes game state.
/// Implementations: NullRenderer (counts, draws nothing) and the OpenGL renderer of the gfx module.
class Renderer {
  public:
    virtual ~Renderer() = default;

    /// Starts a frame: the window is `framePixels` pixels, showing `designSize` points, cleared to `clear`.
    virtual void beginFrame(Size framePixels, Size designSize, Color4F clear) = 0;
    /// Ends the frame and flushes every pending batch.
    virtual void endFrame() = 0;

    /// Draws indexed triangles. `texture` may be null for untextured fills. The arrays need only live for the
    /// duration of the call.
    virtual void drawTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices,
                               size_t vertexCount, const uint16_t* indices, size_t indexCount) = 0;

    /// Draws one picture: the texel rectangle `region` of `texture` (texture pixels as stored, x from the
    /// left, y from the top; a picture stored turned has its region turned too) on the quad `corners`, given
    /// bottom-left, bottom-right, top-left, top-right of the upright picture with their texture coordinates
    /// (Sprite::getQuad). The picture is the same as drawTriangles would draw of the two triangles; a back
    /// end may leave out what cannot show (off the frame, transparent texels) and draw opaque texels without
    /// blending.
    virtual void drawPicture(const Texture2D* texture, BlendMode blend, const Vertex corners[4],
                             const Rect& region, bool rotated) {
        static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, blend, corners, 4, indices, 6);
    }

    /// Draws picture `over` at the opacity of its corners' colour over picture `under`, both upright on the
    /// same quad (corners and regions as drawPicture takes them): the same as drawPicture of `under` and then
    /// of `over`, straight alpha, which a back end may do in one pass (a cross-fade of two frames).
    virtual void drawCrossFade(const Texture2D* underTexture, const Vertex under[4], const Rect& underRegion,
                               const Texture2D* overTexture, const Vertex over[4], const Rect& overRegion) {
        drawPicture(underTexture, BlendMode::Alpha, under, underRegion, false);
        drawPicture(overTexture, BlendMode::Alpha, over, overRegion, false);
    }

    /// Clipping, nestable. Between beginClipMask and beginClipContent, draws only write the clip mask: a
    /// fragment counts as inside when its alpha is above `alphaThreshold` (1 or more keeps whole triangles).
    /// Between beginClipContent and endClip, draws appear only inside the mask, or only outside it when
    /// `inverted`.
    virtual void beginClipMask(bool inverted, float alphaThreshold) = 0;
    virtual void beginClipContent() = 0;
    virtual void endClip() = 0;

    /// Draw calls issued to the back end in the last finished frame (after batching).
    virtual int getDrawCallCount() const = 0;
    /// Triangles submitted in the last finished frame.
    virtual int getTriangleCount() const = 0;
};

}  // namespace engine
