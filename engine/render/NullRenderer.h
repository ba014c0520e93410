#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// A renderer that draws nothing and counts what it is given: every drawTriangles call is one draw call
/// (no batching). For tests and headless runs.
class NullRenderer : public Renderer {
  public:
    void beginFrame(Size framePixels, Size designSize, Color4F clear) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override;
    void beginClipMask(bool inverted, float alphaThreshold) override;
    void beginClipContent() override;
    void endClip() override;
    int getDrawCallCount() const override { return lastDrawCalls_; }
    int getTriangleCount() const override { return lastTriangles_; }

    /// Frames finished so far.
    int getFrameCount() const { return frames_; }
    /// The last vertex colour drawn (for tests of what a node would draw).
    Color4B getLastColor() const { return lastColor_; }
    /// The clip depth now (0 outside any clip).
    int getClipDepth() const { return clipDepth_; }

  private:
    int drawCalls_ = 0, triangles_ = 0;
    int lastDrawCalls_ = 0, lastTriangles_ = 0;
    int frames_ = 0;
    int clipDepth_ = 0;
    Color4B lastColor_;
};

}  // namespace engine
