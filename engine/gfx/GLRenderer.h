#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/ScissorPlan.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The OpenGL back end of Renderer: one GLSL ES 1.00 shader set for GL ES 2/3 and desktop GL 2.1+,
/// consecutive draws with the same texture and blend mode merged into one draw call, clipping through the
/// stencil buffer (one bit per nesting level, up to 8) with an alpha-test discard while the mask is drawn,
/// and render targets for drawing into textures. Draws that fall wholly outside the frame are left out. A
/// picture (drawPicture) whose texels are known (Texture2D::getAlphaCoverage) is drawn without blending
/// where it is fully opaque; drawn one texel per pixel on whole pixels it is sampled nearest and cut into
/// opaque pieces drawn without blending and see-through pieces, its transparent texels left out; a large
/// picture drawn otherwise (scaled, turned, dimmed, off whole pixels) is drawn as scissored parts of its one
/// quad, without blending where its pixels read only opaque texels and not at all where they read only
/// transparent ones. The picture is the same byte for byte. Where the context has fences, each finished frame
/// waits for the one before it, so one frame is in flight while the next is built and frames never pile up in
/// the driver. Needs a current GL context (GLView) for its whole life.
class GLRenderer : public Renderer {
  public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// False when the shaders did not compile (logged); such a renderer draws nothing.
    bool isReady() const { return program_ != 0 && maskProgram_ != 0 && crossFadeProgram_ != 0; }

    void beginFrame(Size framePixels, Size designSize, Color4F clear) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override;
    void drawPicture(const Texture2D* texture, BlendMode blend, const Vertex corners[4], const Rect& region,
                     bool rotated) override;
    /// In one pass without blending where both pictures are fully opaque and untinted (the result is
    /// computed as the blending would round it) and setCrossFadeInOnePass allows it, otherwise as two
    /// pictures.
    void drawCrossFade(const Texture2D* underTexture, const Vertex under[4], const Rect& underRegion,
                       const Texture2D* overTexture, const Vertex over[4], const Rect& overRegion) override;
    void beginClipMask(bool inverted, float alphaThreshold) override;
    void beginClipContent() override;
    void endClip() override;
    int getDrawCallCount() const override { return lastDrawCalls_; }
    int getTriangleCount() const override { return lastTriangles_; }

    /// Whether a cross-fade of two opaque pictures is drawn in one pass with its own shader (the default) or
    /// as the lower picture unblended and the upper one blended over it with the plain shader. A software
    /// rasterizer runs plain textured, blended pictures on a fast path that two passes of them outrun the
    /// one pass on; a GPU is quicker with one pass. The picture is the same either way.
    void setCrossFadeInOnePass(bool onePass) { crossFadeInOnePass_ = onePass; }

    /// Sends every pending batch to GL now.
    void flush();
    /// Draws from now on into `framebuffer` (a GL frame buffer name) of `pixels`, showing `points` with the
    /// top row of the picture first in memory, so the result is sampled like a loaded picture. Pairs with
    /// popRenderTarget; nestable. Clips of the outer target do not apply inside.
    void pushRenderTarget(unsigned framebuffer, Size pixels, Size points);
    /// Returns to the target that was active before the matching pushRenderTarget.
    void popRenderTarget();
    /// Clears the current target's colour (and its stencil) to `color`.
    void clear(Color4F color);

  private:
    struct Target {
        unsigned framebuffer;
        Size pixels;
        Size points;
        bool flipY;
    };
    struct Clip {
        uint8_t bit;
        bool inverted;
        float alphaThreshold;
        bool drawingMask;
    };

    // Adds triangles to the batch, starting a new one when texture, blend or sampling differ.
    void append(const Texture2D* texture, BlendMode blend, bool nearest, const Vertex* vertices,
                size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // True when no vertex reaches into the current target, so nothing of the triangles can show.
    bool outsideTarget(const Vertex* vertices, size_t count) const;
    // True when the corners put each texel of a `width` x `height` region on one whole pixel.
    bool texelPerPixel(const Vertex corners[4], int width, int height) const;
    // Draws a large picture (a parallelogram, any turn or scale) as scissored parts of the one quad, so
    // every pixel comes out as the whole quad would draw it: parts whose pixels read only opaque texels
    // without blending (`untinted` pictures only), parts whose pixels read only transparent texels not at
    // all. False when the picture is not such a picture or would not gain (nothing is drawn then).
    bool drawInScissoredParts(const Texture2D* texture, BlendMode blend, bool nearest, bool untinted,
                              const Vertex corners[4]);
    void prepareState();
    // Puts a fence after the frame just ended and waits for the oldest frame's once too many are out.
    void paceFrames();
    void applyTarget(const Target& target);
    void applyClipState();
    void applyBlend(BlendMode blend);
    void useProgram(unsigned program, float alphaThreshold);

    unsigned program_ = 0;
    unsigned maskProgram_ = 0;
    unsigned crossFadeProgram_ = 0;
    int crossFadeProjectionLocation_ = -1;
    int projectionLocation_ = -1;
    int maskProjectionLocation_ = -1;
    int maskThresholdLocation_ = -1;
    unsigned currentProgram_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;
    float projection_[16] = {};

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    const Texture2D* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchNearest_ = false;
    std::vector<Vertex> pieceVertices_;
    std::vector<uint16_t> pieceIndices_;
    // Where drawInScissoredParts cuts a picture.
    ScissorPlanner scissorPlanner_;

    // glFenceSync, glClientWaitSync, glDeleteSync where the context has them, and the fences of the frames
    // not yet waited for, oldest first.
    void* fenceSync_ = nullptr;
    void* clientWaitSync_ = nullptr;
    void* deleteSync_ = nullptr;
    std::vector<void*> framesInFlight_;

    std::vector<Target> targets_;
    std::vector<std::vector<Clip>> clipStacks_;
    bool crossFadeInOnePass_ = true;
    bool inFrame_ = false;
    bool standalone_ = false;
    int stencilBits_ = 0;
    bool warnedNoStencil_ = false;

    int drawCalls_ = 0;
    int triangles_ = 0;
    int lastDrawCalls_ = 0;
    int lastTriangles_ = 0;
};

}  // namespace engine
