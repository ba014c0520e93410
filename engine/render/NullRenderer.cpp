/*
 * Counts submitted draws and triangles per frame and tracks clip nesting, without drawing; the
 * counts become readable through the getters once endFrame() has run.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(Size framePixels, Size designSize, Color4F clear) {
    drawCalls_ = 0;
    triangles_ = 0;
}

void NullRenderer::endFrame() {
    // Publishes the finished frame's totals, so getters called during a frame still report the
    // previous one.
    lastDrawCalls_ = drawCalls_;
    lastTriangles_ = triangles_;
    ++frames_;
}

void NullRenderer::drawTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices,
                                 size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    ++drawCalls_;
    // Three indices make one triangle: the 6 indices of drawPicture() add 2.
    triangles_ += static_cast<int>(indexCount / 3);
    if (vertexCount > 0) {
        lastColor_ = vertices[0].color;
    }
}

void NullRenderer::beginClipMask(bool inverted, float alphaThreshold) {
    ++clipDepth_;
}

void NullRenderer::beginClipContent() {}

void NullRenderer::endClip() {
    if (clipDepth_ > 0) {
        --clipDepth_;
    }
}

}  // namespace engine
