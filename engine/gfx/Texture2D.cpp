/*
 * Turns decoded pixels into a GL texture and keeps the facts the renderer asks for afterwards. A
 * new texture holds its image until an upload succeeds; the upload then derives the alpha coverage
 * from those pixels and frees them, so region queries have answers from that point on. Render
 * targets get their GL name at creation and have no coverage. The filter last sent to GL is
 * remembered, which lets a bind skip redundant parameter calls.
 */
#include "engine/gfx/Texture2D.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/GLFunctions.h"

namespace engine {

using namespace gl;

namespace {

bool glReady() {
    return functionsLoaded() && SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace

RefPtr<Texture2D> Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) {
        return nullptr;
    }
    RefPtr<Texture2D> texture = createWithInit<Texture2D>();
    // The size is read before the image is moved away.
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    texture->image_ = std::move(image);
    if (glReady()) {
        texture->ensureUploaded();
    }
    return texture;
}

RefPtr<Texture2D> Texture2D::createRenderTarget(int width, int height) {
    if (!glReady() || width <= 0 || height <= 0) {
        return nullptr;
    }
    RefPtr<Texture2D> texture = createWithInit<Texture2D>();
    texture->width_ = width;
    texture->height_ = height;
    texture->premultiplied_ = true;
    glGenTextures(1, &texture->name_);
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    texture->applyFilter();
    return texture;
}

Texture2D::~Texture2D() {
    if (name_ != 0 && glReady()) {
        glDeleteTextures(1, &name_);
    }
}

bool Texture2D::ensureUploaded() const {
    if (name_ != 0) {
        return true;
    }
    if (!glReady() || image_.isEmpty()) {
        return false;
    }
    // Drains errors left by earlier GL calls, so that the check after the upload reports this
    // upload alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image_.getPixels().data());
    applyFilter();
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("Texture2D: upload of %dx%d '%s' failed (GL error 0x%x)", width_, height_, key_.c_str(), error);
        // The image is kept on failure, so a later call tries the upload again.
        glDeleteTextures(1, &name_);
        name_ = 0;
        return false;
    }
    // Must come before the clear, since the coverage is computed from the kept pixels.
    coverage_ = AlphaCoverage(image_);
    image_.clear();
    return true;
}

void Texture2D::setAntiAliased(bool smooth) {
    smooth_ = smooth;
    if (name_ != 0 && glReady()) {
        glBindTexture(GL_TEXTURE_2D, name_);
        applyFilter();
    }
}

const Texture2D::RegionCoverage* Texture2D::getRegionCoverage(int x, int y, int width, int height) const {
    if (coverage_.isEmpty() || width <= 0 || height <= 0 || x < 0 || y < 0 || width > 0xFFFF ||
        height > 0xFFFF || x > 0xFFFF || y > 0xFFFF) {
        return nullptr;
    }
    // Packs four 16-bit fields, which is why larger values are refused above: x 2, y 1, width 3,
    // height 4 give 0x0002000100030004.
    const uint64_t key = uint64_t(x) << 48 | uint64_t(y) << 32 | uint64_t(width) << 16 | uint64_t(height);
    if (auto found = regions_.find(key); found != regions_.end()) {
        return &found->second;
    }
    // Pictures whose rectangle changes every frame (a bar filling up) must not grow the table for ever.
    constexpr size_t kRemembered = 256;
    constexpr size_t kMaxPieces = 512;
    if (regions_.size() >= kRemembered) {
        // This frees every stored entry, so a pointer returned earlier is good only until a later
        // call gets here.
        regions_.clear();
    }
    RegionCoverage& region = regions_[key];
    region.pieces = coverage_.pieces(x, y, width, height, kMaxPieces);
    // Grows the rectangle by one texel per side, clamped to the texture: 10x10 at (0, 0) in a
    // 64x64 texture checks 11x11 from (0, 0).
    const int left = std::max(0, x - 1), top = std::max(0, y - 1);
    const int right = std::min(width_, x + width + 1), bottom = std::min(height_, y + height + 1);
    region.opaqueWithBorder = coverage_.isOpaque(left, top, right - left, bottom - top);
    return &region;
}

void Texture2D::bindSampled(bool nearest) const {
    glBindTexture(GL_TEXTURE_2D, name_);
    const bool wantNearest = nearest || !smooth_;
    if (wantNearest != samplingNearest_) {
        const GLint filter = wantNearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        samplingNearest_ = wantNearest;
    }
}

// Acts on the bound texture, so callers bind first. Without the minifying filter set here, GL's
// default would expect mipmaps, and none are uploaded.
void Texture2D::applyFilter() const {
    samplingNearest_ = !smooth_;
    GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
