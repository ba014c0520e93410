/*
 * Opens an SDL window with a GL context and manages which buffer the game draws into and how that
 * picture reaches the window. A frame starts with bindFramebuffer, which picks the target, and
 * ends with present, which calls compose and then flushes or swaps. When setFrameLayout gives the
 * frame a size or place other than the whole drawable, drawing goes to a texture that compose
 * scales into its rectangle between the bars. The flag composed_ ties these together:
 * bindFramebuffer clears it and compose sets it, so readPixels followed by present composes one
 * time per frame.
 */
#include "engine/gfx/GLView.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GLFunctions.h"
#include "engine/gfx/LargeAllocations.h"

namespace engine {

using namespace gl;

namespace {

// Sized formats that GL ES 2 knows through common extensions and desktop GL knows natively.
constexpr GLenum kRGBA8 = 0x8058;
// Packed format: one renderbuffer serves as both the depth and the stencil attachment.
constexpr GLenum kDepth24Stencil8 = 0x88F0;
constexpr GLenum kStencilIndex8 = 0x8D48;

// One context to ask SDL for; gles is copied to gles_ when this kind succeeds.
struct ContextKind {
    int profile;
    int major;
    int minor;
    bool gles;
};
// Tried from first to last for each video driver, so desktop GL is asked for only after the ES
// context has failed.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 2, 0, true},
    {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, false},
};

// Puts the frame's picture into its rectangle of the window: a quad over the whole viewport.
const char* const kComposeVertexShader = R"(#version 100
attribute vec2 a_position;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";
// GLSL ES gives fragment shaders no default float precision, hence the precision line. Alpha is
// forced to 1, so whatever alpha the game left in its frame does not reach the window.
const char* const kComposeFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_frame;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = vec4(texture2D(u_frame, v_texCoord).rgb, 1.0);
}
)";
// Attribute location of a_position. It is bound when the program is built and used again in
// compose, so both must go through this constant.
constexpr GLuint kComposePosition = 0;

// Attaches a stencil buffer of the frame buffer's size: packed with depth where the driver has it.
void attachStencil(GLuint renderbuffer, int width, int height) {
    // The caller must already have bound the frame buffer that is to receive the attachment.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Errors left by earlier calls are drained first; otherwise the check after the storage call
    // could blame the packed format for one of them.
    while (glGetError() != GL_NO_ERROR) {
    }
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, width, height);
    if (glGetError() == GL_NO_ERROR) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    } else {
        // The same renderbuffer gets new storage with stencil alone, so on this path the frame
        // buffer has no depth attachment.
        glRenderbufferStorage(GL_RENDERBUFFER, kStencilIndex8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    }
}

// Copies a driver string. glGetString may return null, which std::string must not be built from,
// so that case becomes an empty string.
std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::unique_ptr<GLView> GLView::create(const GLViewOptions& options) {
    std::unique_ptr<GLView> view(new GLView());
    // On failure the unique_ptr destroys the half-opened view, and the destructor releases
    // whatever open had got as far as making.
    if (!view->open(options)) {
        return nullptr;
    }
    return view;
}

// Tries each video driver with each context kind until one gives a current context with its
// functions loaded, then settles the drawing size. It may return false with members partly set;
// cleanup is left to the destructor.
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
    // An SDL_VIDEODRIVER that is set but empty counts as no choice.
    if (offscreen_ && (!chosen || !*chosen)) {
        drivers.push_back("offscreen");
    }
    // Null stands for SDL's own selection. The list is thus "offscreen" then null for an
    // off-screen view with no driver chosen, and null alone otherwise.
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
            // SDL reads these attributes when the window and context are created, so they are set
            // before both, and reset first so nothing carries over from the previous attempt.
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
            if (!offscreen_ && options.resizable) {
                flags |= SDL_WINDOW_RESIZABLE;
            }
            if (!offscreen_ && options.fullscreen) {
                flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            }
            const int x = !offscreen_ && options.x ? *options.x : int(SDL_WINDOWPOS_CENTERED);
            const int y = !offscreen_ && options.y ? *options.y : int(SDL_WINDOWPOS_CENTERED);
            window_ = SDL_CreateWindow(options.title.c_str(), x, y, width_, height_, flags);
            // Nothing was created in this attempt, so there is nothing to release before the next
            // kind.
            if (!window_) {
                log("GLView: cannot open a window: %s", SDL_GetError());
                continue;
            }
            context_ = SDL_GL_CreateContext(window_);
            // The order matters: loadFunctions runs only once the context is current, since GL
            // entry points are looked up for a current context.
            if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0 && loadFunctions()) {
                gles_ = kind.gles;
                break;
            }
            log("GLView: no %s %d.%d context: %s", kind.gles ? "GL ES" : "GL", kind.major, kind.minor,
                SDL_GetError());
            // A context may exist even though making it current or loading functions failed. It
            // must be deleted and nulled, because the test after this loop takes a non-null
            // context_ as success.
            if (context_) {
                SDL_GL_DeleteContext(context_);
                context_ = nullptr;
            }
            // The window goes too, as its pixel format was chosen for the attributes of the failed
            // kind.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (context_) {
            break;
        }
        // SDL picks its driver when the subsystem starts, so it must stop before the next driver
        // can be tried. Clearing videoStarted_ keeps the destructor from stopping it a second
        // time.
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
    // The separate buffer keeps the requested size. Otherwise the drawable's real size replaces
    // it: a 720x1280 window on a display with scale 2 gives 1440x2560.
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
    // No frame texture exists yet, so this binds framebuffer_: the buffer just made, or 0, the
    // window's own.
    bindFramebuffer();
    glViewport(0, 0, width_, height_);
    return true;
}

// Builds framebuffer_, which stands in for the window when a hidden window may not own its pixels.
// It stays bound on return; if it is incomplete, its objects are left for the destructor to
// delete.
bool GLView::createOffscreenBuffer(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, kRGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &stencilBuffer_);
    attachStencil(stencilBuffer_, width, height);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLView: off-screen frame buffer %dx%d incomplete (0x%x)", width, height, status);
        return false;
    }
    return true;
}

// Builds the texture-backed buffer the game draws into, replacing any earlier one. Its names are
// frameBuffer_ and frameTexture_; framebuffer_, with a small b, is the final target that compose
// draws to.
bool GLView::createFrameBuffer(int width, int height) {
    deleteFrameBuffer();
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glGenTextures(1, &frameTexture_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2 can sample a texture whose sides are not powers of two only with clamped edges and
    // no mipmaps, and frame sizes are rarely powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null data allocates the texture without filling it; the contents are undefined until
    // something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &frameStencil_);
    attachStencil(frameStencil_, width, height);
    // The status is that of the bound buffer, so it is read before the final target is bound
    // again.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLView: frame buffer %dx%d incomplete (0x%x)", width, height, status);
        deleteFrameBuffer();
        return false;
    }
    return makeComposeProgram();
}

void GLView::deleteFrameBuffer() {
    if (frameBuffer_) {
        glDeleteFramebuffers(1, &frameBuffer_);
        glDeleteTextures(1, &frameTexture_);
        glDeleteRenderbuffers(1, &frameStencil_);
    }
    // A zero frameTexture_ is what makes usesFrameBuffer false, so from here drawing and compose
    // fall back to the direct path.
    frameBuffer_ = frameTexture_ = frameStencil_ = 0;
}

bool GLView::makeComposeProgram() {
    // The program and quad do not depend on the frame's size, so they are built once and kept
    // until the destructor runs.
    if (composeProgram_) {
        return true;
    }
    const GLuint program = buildProgram("GLView", kComposeVertexShader, kComposeFragmentShader,
                                        {{kComposePosition, "a_position"}});
    if (!program) {
        return false;
    }
    composeProgram_ = program;
    GLint previous = 0;
    // glUniform1i acts on the current program, so this one is made current briefly and the
    // renderer's is put back. The sampler value 0 means texture unit 0, the unit compose binds the
    // frame to.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_frame"), 0);
    glUseProgram(GLuint(previous));

    // Four corners in clip space, shared by two triangles along the diagonal from corner 0 to
    // corner 2. The vertex shader maps -1 to texture coordinate 0 and 1 to 1, so the quad shows
    // the whole frame.
    const float corners[] = {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, 1.f};
    const GLushort triangles[] = {0, 1, 2, 0, 2, 3};
    GLint arrayBuffer = 0, elementBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glGenBuffers(1, &composeVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, composeVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glGenBuffers(1, &composeIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, composeIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangles, triangles, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    return true;
}

bool GLView::setFrameLayout(int frameWidth, int frameHeight, int shownX, int shownY, int shownWidth,
                            int shownHeight, const float barColor[3]) {
    std::copy(barColor, barColor + 3, barColor_);
    // Kept with y from the top; compose turns it over for GL. In a drawable 2400 high, a frame
    // shown at y 100 with height 1920 gets the viewport y 2400 - 100 - 1920 = 380.
    shown_[0] = shownX;
    shown_[1] = shownY;
    shown_[2] = shownWidth;
    shown_[3] = shownHeight;
    // Direct drawing needs an exact match of size and place. A 1080x1920 frame in a 1080x2400
    // drawable fails the test and gets its own buffer.
    const bool fills = frameWidth == width_ && frameHeight == height_ && shownX == 0 && shownY == 0 &&
                       shownWidth == width_ && shownHeight == height_;
    if (fills) {
        deleteFrameBuffer();
    } else if (!usesFrameBuffer() || frameWidth != frameWidth_ || frameHeight != frameHeight_) {
        if (!createFrameBuffer(frameWidth, frameHeight)) {
            return false;
        }
    }
    // Recorded only after success, so getFramePixels goes on reporting the earlier size when the
    // buffer could not be made. A change of rectangle or bar colour alone reuses the existing
    // buffer.
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    return true;
}

bool GLView::updateDrawableSize() {
    // A separate off-screen buffer has a fixed size that the window does not affect.
    if (usesOwnBuffer_ || !window_) {
        return false;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w == width_ && h == height_) {
        return false;
    }
    const bool filled = !usesFrameBuffer();
    width_ = w;
    height_ = h;
    if (filled) {
        // The frame drew straight into the window: it keeps its size in a buffer of its own now.
        frameWidth_ = frameWidth_ > 0 ? frameWidth_ : w;
        frameHeight_ = frameHeight_ > 0 ? frameHeight_ : h;
    }
    return true;
}

void GLView::compose() {
    // Without a frame texture the picture is already in the final target. With composed_ set it
    // has been put there since the last bindFramebuffer.
    if (!usesFrameBuffer() || composed_) {
        return;
    }
    composed_ = true;
    // The renderer's state is left as it was found.
    GLint program = 0, arrayBuffer = 0, elementBuffer = 0, texture = 0, activeTexture = 0, viewport[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The binding query reports the active unit's texture, so the active unit is saved first, then
    // unit 0 is selected and its texture saved.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint blend = 0, stencil = 0, scissor = 0;
    glGetIntegerv(GL_BLEND, &blend);
    glGetIntegerv(GL_STENCIL_TEST, &stencil);
    glGetIntegerv(GL_SCISSOR_TEST, &scissor);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // Scissor and colour mask both limit glClear, so they are opened up before the bars are
    // cleared over the whole drawable.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, width_, height_);
    glClearColor(barColor_[0], barColor_[1], barColor_[2], 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's rows run from the bottom.
    glViewport(shown_[0], height_ - shown_[1] - shown_[3], shown_[2], shown_[3]);
    glUseProgram(composeProgram_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, composeVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, composeIndices_);
    // Only the corner positions are read; the renderer keeps its other vertex arrays switched on.
    glEnableVertexAttribArray(kComposePosition);
    // An enabled array would be read by the draw even though this shader has no use for it. Arrays
    // 1 and 2 are switched on again afterwards without a query, which relies on the renderer
    // keeping them enabled.
    glDisableVertexAttribArray(kComposePosition + 1);
    glDisableVertexAttribArray(kComposePosition + 2);
    // With a buffer bound, the null pointer is an offset of 0 into composeVertices_, and stride 0
    // means the pairs are tightly packed.
    glVertexAttribPointer(kComposePosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glEnableVertexAttribArray(kComposePosition + 1);
    glEnableVertexAttribArray(kComposePosition + 2);

    glUseProgram(GLuint(program));
    // Restored while unit 0 is still active; switching units first would put this texture on the
    // wrong one.
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glActiveTexture(GLenum(activeTexture));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (const auto& [capability, enabled] :
         {std::pair{GLenum(GL_BLEND), blend}, std::pair{GLenum(GL_STENCIL_TEST), stencil},
          std::pair{GLenum(GL_SCISSOR_TEST), scissor}}) {
        if (enabled) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
}

// Releases in reverse order of creation: GL objects while their context is current, then context,
// window and video subsystem. Each stage is guarded, so it also serves a view whose open failed
// partway.
GLView::~GLView() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        deleteFrameBuffer();
        if (composeProgram_) {
            glDeleteProgram(composeProgram_);
            glDeleteBuffers(1, &composeVertices_);
            glDeleteBuffers(1, &composeIndices_);
        }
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
    // Zero means no layout has set a size, and the frame is then as big as the drawable.
    if (frameWidth_ > 0 && frameHeight_ > 0) {
        return Size(float(frameWidth_), float(frameHeight_));
    }
    return Size(float(width_), float(height_));
}

bool GLView::setFullscreen(bool fullscreen) {
    if (!window_ || offscreen_) {
        return false;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("GLView: cannot %s full screen: %s", fullscreen ? "go" : "leave", SDL_GetError());
        return false;
    }
    return true;
}

bool GLView::isFullscreen() const {
    // SDL's desktop full-screen value is made of two bits, one of them shared with ordinary full
    // screen, so the whole mask is compared rather than tested for non-zero.
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool GLView::isSoftwareRasterizer() const {
    // Matches by case-sensitive substring, since the renderer string carries more text around the
    // name.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
        if (rendererName_.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

Size GLView::getDrawablePixels() const {
    return Size(float(width_), float(height_));
}

// Must run before each frame's drawing: compose and readPixels leave framebuffer_ bound, and a
// composed_ still set would make the next compose return early.
void GLView::bindFramebuffer() {
    composed_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, usesFrameBuffer() ? frameBuffer_ : framebuffer_);
}

void GLView::present() {
    compose();
    if (offscreen_) {
        // A swap of SDL's off-screen surface (an EGL pbuffer) does nothing, so without a flush the driver
        // would never be told a frame is complete: a software rasterizer then queues frame after frame of
        // unfinished drawing (well over a gigabyte at 1080x1920) while the game races ahead.
        glFlush();
    }
    // With a separate buffer nothing was drawn to the hidden window, so there is nothing to swap.
    if (!usesOwnBuffer_) {
        SDL_GL_SwapWindow(window_);
    }
}

Image GLView::readPixels() {
    compose();
    Image image(width_, height_);
    // Bound here as well because compose may have returned early with the game's buffer still
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Four bytes per pixel fill the image's width*height*4 bytes exactly. GL delivers the bottom
    // row first, hence the flip that follows.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels().data());
    image.flipVertically();
    return image;
}

bool GLView::saveScreenshot(const std::string& path) {
    return readPixels().savePng(path);
}

}  // namespace engine
