/*
 * Lets nodes be drawn into a texture, which a child sprite then shows in the scene. init builds a
 * frame buffer from the texture and a stencil buffer; begin and end push and pop it as the target
 * of the Director's GL renderer. drawing_ marks an open pair, and clear and render are complete
 * pairs of their own, so they do nothing while one is open. newImage reads the pixels back into
 * memory.
 */
#include "engine/gfx/RenderTexture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/gfx/GLFunctions.h"
#include "engine/gfx/GLRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

using namespace gl;

namespace {
// Storage formats for the renderbuffer; init tries the packed one first.
constexpr GLenum kDepth24Stencil8 = 0x88F0;
constexpr GLenum kStencilIndex8 = 0x8D48;
}  // namespace

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    return createWithInit<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (!Node::init()) {
        return false;
    }
    texture_ = Texture2D::createRenderTarget(width, height);
    if (!texture_) {
        log("RenderTexture: no GL context for a %dx%d render texture", width, height);
        return false;
    }
    // The frame buffer bound by the caller is put back on success and failure alike, so later
    // drawing goes where it did before.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    glGenRenderbuffers(1, &stencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer_);
    // Empties the queue of older errors, so that the check after glRenderbufferStorage reports
    // that call alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, width, height);
    if (glGetError() == GL_NO_ERROR) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    } else {
        // Where the packed format is refused, a stencil-only buffer takes its place and there is
        // no depth attachment.
        glRenderbufferStorage(GL_RENDERBUFFER, kStencilIndex8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // New storage has undefined contents, so it starts as transparent black with a zero
        // stencil. The mask is opened first because glClear obeys it.
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClearStencil(0);
        glStencilMask(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: frame buffer %dx%d incomplete (0x%x)", width, height, status);
        // The GL names stay in their fields, so the destructor still deletes them.
        return false;
    }
    Size size = texture_->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() {
    // GL calls need a current context and loaded entry points; at shutdown either may be gone, and
    // then the deletes are skipped.
    if (SDL_GL_GetCurrentContext() && functionsLoaded()) {
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (stencilBuffer_) {
            glDeleteRenderbuffers(1, &stencilBuffer_);
        }
    }
}

// Null when there is no Director or its renderer is not a GLRenderer. It is looked up on each call
// instead of being stored.
GLRenderer* RenderTexture::renderer() const {
    Director* director = Director::peekInstance();
    return director ? dynamic_cast<GLRenderer*>(&director->getRenderer()) : nullptr;
}

// Each call that returns true needs one end, or the renderer keeps drawing into this texture.
// Pairs on the same object do not nest: a second begin returns false and leaves the first open.
bool RenderTexture::begin() {
    GLRenderer* gl = renderer();
    if (!gl || drawing_) {
        return false;
    }
    Size size = texture_->getContentSize();
    gl->pushRenderTarget(framebuffer_, size, size);
    drawing_ = true;
    return true;
}

bool RenderTexture::beginWithClear(const Color4F& color) {
    if (!begin()) {
        return false;
    }
    // No null check is needed, as begin has just found the renderer.
    renderer()->clear(color);
    return true;
}

void RenderTexture::end() {
    // Without an open begin nothing is popped, so a stray call cannot remove another object's
    // target.
    if (!drawing_) {
        return;
    }
    if (GLRenderer* gl = renderer()) {
        gl->popRenderTarget();
    }
    drawing_ = false;
}

void RenderTexture::clear(const Color4F& color) {
    if (beginWithClear(color)) {
        end();
    }
}

bool RenderTexture::render(Node* node) {
    if (!node || !begin()) {
        return false;
    }
    // The identity transform leaves out the node's parents: only its own transform places it in
    // the texture.
    node->visit(*renderer(), AffineTransform::identity());
    end();
    return true;
}

Image RenderTexture::newImage() const {
    if (!SDL_GL_GetCurrentContext()) {
        return {};
    }
    // Sends queued drawing to GL first, so that the pixels include it. The binding is queried
    // after this, so the one restored is whatever the flush left.
    if (GLRenderer* gl = renderer()) {
        gl->flush();
    }
    Image image(texture_->getPixelsWide(), texture_->getPixelsHigh());
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Packs rows without padding, matching a buffer of width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The texture holds its top row first (see GLRenderer::pushRenderTarget), as a loaded picture does.
    glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                 image.getPixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return image;
}

// Reads the pixels through newImage, so it needs a current GL context too.
bool RenderTexture::saveToFile(const std::string& path) const {
    return newImage().savePng(path);
}

}  // namespace engine
