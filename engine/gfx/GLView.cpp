#include "engine/gfx/GLView.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GLFunctions.h"
#include "engine/gfx/LargeAllocations.h"

namespace engine {

using namespace gl;

namespace {

// Sized formats that GL ES 2 knows through common extensions and desktop GL knows natively.
constexpr GLenum kRGBA8 = 0x8058;
constexpr GLenum kDepth24Stencil8 = 0x88F0;
constexpr GLenum kStencilIndex8 = 0x8D48;

struct ContextKind {
    int profile;
    int major;
    int minor;
    bool gles;
};
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 2, 0, true},
    {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, false},
};

std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::unique_ptr<GLView> GLView::create(const GLViewOptions& options) {
    std::unique_ptr<GLView> view(new GLView());
    if (!view->open(options)) {
        return nullptr;
    }
    return view;
}

bool GLView::open(const GLViewOptions& options) {
    width_ = options.width;
    height_ = options.height;
    offscreen_ = options.offscreen;
    // Before the driver starts: its textures and frame buffers are the biggest buffers the game holds.
    keepLargeAllocationsSeparate();

    // Off screen with no driver chosen by the caller, SDL's offscreen driver (EGL, no X server) comes first;
    // the platform's own driver (a hidden window, e.g. on Xvfb) is the fallback.
    std::vector<const char*> drivers;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (offscreen_ && (!chosen || !*chosen)) {
        drivers.push_back("offscreen");
    }
    drivers.push_back(nullptr);

    for (const char* driver : drivers) {
        if (driver) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        } else {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("GLView: video driver %s unavailable: %s", driver ? driver : "(default)", SDL_GetError());
            continue;
        }
        videoStarted_ = true;
        for (const ContextKind& kind : kContextKinds) {
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
            flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width_, height_, flags);
            if (!window_) {
                log("GLView: cannot open a window: %s", SDL_GetError());
                continue;
            }
            context_ = SDL_GL_CreateContext(window_);
            if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0 && loadFunctions()) {
                gles_ = kind.gles;
                break;
            }
            log("GLView: no %s %d.%d context: %s", kind.gles ? "GL ES" : "GL", kind.major, kind.minor,
                SDL_GetError());
            if (context_) {
                SDL_GL_DeleteContext(context_);
                context_ = nullptr;
            }
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (context_) {
            break;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!context_) {
        log("GLView: no GL context could be made; set SDL_VIDEODRIVER or run under a display");
        return false;
    }

    rendererName_ = glString(GL_RENDERER);
    versionName_ = glString(GL_VERSION);
    log("GLView: %s on %s (%s driver%s)", versionName_.c_str(), rendererName_.c_str(),
        SDL_GetCurrentVideoDriver(), offscreen_ ? ", off screen" : "");
    // SDL's offscreen driver draws into an EGL pbuffer of the window's size that nothing shows, so it is used
    // directly; a hidden window on a display may not own its pixels, so it gets a frame buffer of its own.
    usesOwnBuffer_ = offscreen_ && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0;
    if (usesOwnBuffer_) {
        if (!createOffscreenBuffer(width_, height_)) {
            return false;
        }
    } else {
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        width_ = w;
        height_ = h;
    }
    bindFramebuffer();
    glViewport(0, 0, width_, height_);
    return true;
}

bool GLView::createOffscreenBuffer(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, kRGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &stencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer_);
    while (glGetError() != GL_NO_ERROR) {
    }
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, width, height);
    if (glGetError() == GL_NO_ERROR) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, kStencilIndex8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLView: off-screen frame buffer %dx%d incomplete (0x%x)", width, height, status);
        return false;
    }
    return true;
}

GLView::~GLView() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(1, &colorBuffer_);
            glDeleteRenderbuffers(1, &stencilBuffer_);
        }
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Size GLView::getFramePixels() const {
    return Size(float(width_), float(height_));
}

void GLView::bindFramebuffer() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GLView::present() {
    if (offscreen_) {
        // A swap of SDL's off-screen surface (an EGL pbuffer) does nothing, so without a flush the driver
        // would never be told a frame is complete: a software rasterizer then queues frame after frame of
        // unfinished drawing (well over a gigabyte at 1080x1920) while the game races ahead.
        glFlush();
    }
    if (!usesOwnBuffer_) {
        SDL_GL_SwapWindow(window_);
    }
}

Image GLView::readPixels() const {
    Image image(width_, height_);
    bindFramebuffer();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels().data());
    image.flipVertically();
    return image;
}

bool GLView::saveScreenshot(const std::string& path) const {
    return readPixels().savePng(path);
}

}  // namespace engine
