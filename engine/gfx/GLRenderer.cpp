/*
 * Draws textured triangles, pictures, cross-fades and nested clip masks through GL, joining
 * successive draws into one 16-bit indexed batch. Draw calls end in append(), which collects
 * vertices while texture, blend mode and sampling stay the same, and flush() uploads and draws
 * what was collected. The batch is drawn with the target, clip and scissor state in force at flush
 * time, so the methods that change that state flush first. Render targets and clip stacks are kept
 * as two parallel stacks whose bottom entry is the frame itself. The constructor needs a current
 * GL context with its entry points loaded, and drawing belongs between beginFrame() and endFrame()
 * or inside a pushed target.
 */
#include "engine/gfx/GLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/gfx/GLFunctions.h"
#include "engine/gfx/Texture2D.h"

namespace engine {

using namespace gl;

namespace {

// Attribute slots shared by all the programs: linkProgram() binds these numbers before linking, so
// vertex pointers can be set without asking each program for its locations.
constexpr GLuint kPosition = 0;
constexpr GLuint kTexCoord = 1;
constexpr GLuint kColor = 2;
constexpr GLuint kTexCoord2 = 3;
// Indices are 16-bit, so one batch holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65535;

// Used by both the plain and the mask program. Positions are in the target's points, and the
// projection set by applyTarget() turns them into clip space.
const char* const kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The vertex colour multiplies the texel, so with the 1x1 white texture the result is the vertex
// colour alone and untextured triangles need no program of their own.
const char* const kFragmentShader = R"(#version 100
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// While a clip mask is drawn, fragments at or below the threshold are dropped so they leave no mark.
const char* const kMaskFragmentShader = R"(#version 100
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) {
        discard;
    }
    gl_FragColor = color;
}
)";

// Two pictures on one quad: `over` at the vertex opacity on `under`, both opaque. The sum is rounded step by
// step as 8-bit blending rounds it (each product x * y / 255 as (x*y + 128 + (x*y >> 8)) >> 8), so the
// pixels equal drawing `under` and then blending `over` on it.
const char* const kCrossFadeVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec2 a_texCoord2;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec2 v_texCoord2;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_texCoord2 = a_texCoord2;
    v_color = a_color;
}
)";

// High precision is asked for where it exists because the products reach 255 * 255 = 65025, which
// mediump need not hold exactly. The floor(c * 255.0 + 0.5) steps turn sampled values back into
// whole 8-bit numbers. Example with under 100, over 200 and opacity 128: product(200, 128) is
// floor((25600 + 128 + 100) / 256) = 100, product(100, 127) is floor((12700 + 128 + 49) / 256) =
// 50, so the pixel becomes 150.
const char* const kCrossFadeFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec2 v_texCoord2;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_texture2;
// x * y / 255 for 8-bit x and y, rounded the way 8-bit blending computes it.
vec3 product(vec3 x, float y) {
    vec3 xy = x * y;
    return floor((xy + 128.0 + floor(xy / 256.0)) / 256.0);
}
void main() {
    vec3 under = floor(texture2D(u_texture, v_texCoord).rgb * 255.0 + 0.5);
    vec3 over = floor(texture2D(u_texture2, v_texCoord2).rgb * 255.0 + 0.5);
    float a = floor(v_color.a * 255.0 + 0.5);
    vec3 sum = product(over, a) + product(under, 255.0 - a);
    gl_FragColor = vec4(min(sum, 255.0) / 255.0, 1.0);
}
)";

// Fences (GL ES 3.0, desktop GL 3.2) are looked up separately: a GL ES 2 driver may not have them.
using SyncHandle = struct __GLsync*;
using FenceSyncFunction = SyncHandle(GL_APIENTRY*)(GLenum condition, GLbitfield flags);
using ClientWaitSyncFunction = GLenum(GL_APIENTRY*)(SyncHandle sync, GLbitfield flags, uint64_t timeout);
using DeleteSyncFunction = void(GL_APIENTRY*)(SyncHandle sync);
// Spelled out here because the GL ES 2.0 header has no fence constants.
constexpr GLenum kSyncGpuCommandsComplete = 0x9117;
constexpr GLbitfield kSyncFlushCommandsBit = 0x1;
// Longer than any frame; a wait that runs out only lets the game go on.
constexpr uint64_t kFrameWaitNanoseconds = 2'000'000'000;
// Frames handed to the GPU and not yet waited for, the one just ended included: with two, one frame stays
// in flight while the next is built and the driver never idles between them.
constexpr size_t kFramesInFlight = 2;

// Decides from the version string alone. "OpenGL ES 3.2" matches the first pattern and passes,
// "OpenGL ES 2.0" matches it and fails. A desktop string starts with the number, so "4.6.0" falls
// through to the second pattern, where 3.1 is refused and 3.2 accepted. A string that fits neither
// pattern, or a null one, counts as no fences, which merely turns frame pacing off.
bool contextHasFences() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        return false;
    }
    int major = 0, minor = 0;
    if (std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) == 2) {
        return major >= 3;
    }
    if (std::sscanf(version, "%d.%d", &major, &minor) == 2) {
        return major > 3 || (major == 3 && minor >= 2);
    }
    return false;
}

// Interleaved layout read through offsetof in drawCrossFade(): u, v address the lower picture and
// u2, v2 the upper one, while the alpha of color carries the upper picture's opacity.
struct CrossFadeVertex {
    float x, y;
    float u, v;
    float u2, v2;
    Color4B color;
};

// Returns 0 when the build fails, and otherwise leaves the new program current. All four attribute
// names are bound for each program; GL ignores a bound name that the shader does not declare, so
// the plain shaders may lack a_texCoord2.
GLuint linkProgram(const char* fragmentSource, const char* vertexSource = kVertexShader) {
    const GLuint program = buildProgram("GLRenderer", vertexSource, fragmentSource,
                                        {{kPosition, "a_position"},
                                         {kTexCoord, "a_texCoord"},
                                         {kColor, "a_color"},
                                         {kTexCoord2, "a_texCoord2"}});
    if (!program) {
        return 0;
    }
    // glUniform1i writes to the current program, so it has to be made current first. Sampler units
    // are set once here, since uniform values stay with their program.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    // The location is -1 for programs with a single texture, and these skip the second unit.
    if (GLint second = glGetUniformLocation(program, "u_texture2"); second >= 0) {
        glUniform1i(second, 1);
    }
    return program;
}

}  // namespace

// Starts with one placeholder target and one empty clip stack, so that back() on either is valid
// before the first frame. Uniform locations are fetched only for programs that linked; the
// projection and threshold values are uploaded at draw time.
GLRenderer::GLRenderer() : targets_(1, Target{0, Size(), Size(), false}), clipStacks_(1) {
    program_ = linkProgram(kFragmentShader);
    maskProgram_ = linkProgram(kMaskFragmentShader);
    crossFadeProgram_ = linkProgram(kCrossFadeFragmentShader, kCrossFadeVertexShader);
    if (crossFadeProgram_) {
        crossFadeProjectionLocation_ = glGetUniformLocation(crossFadeProgram_, "u_projection");
    }
    if (program_) {
        projectionLocation_ = glGetUniformLocation(program_, "u_projection");
    }
    if (maskProgram_) {
        maskProjectionLocation_ = glGetUniformLocation(maskProgram_, "u_projection");
        maskThresholdLocation_ = glGetUniformLocation(maskProgram_, "u_alphaThreshold");
    }
    if (contextHasFences()) {
        fenceSync_ = reinterpret_cast<void*>(SDL_GL_GetProcAddress("glFenceSync"));
        clientWaitSync_ = reinterpret_cast<void*>(SDL_GL_GetProcAddress("glClientWaitSync"));
        deleteSync_ = reinterpret_cast<void*>(SDL_GL_GetProcAddress("glDeleteSync"));
        // The three functions are used as a set, so one missing pointer clears them all. Later
        // code can then test fenceSync_ alone.
        if (!fenceSync_ || !clientWaitSync_ || !deleteSync_) {
            fenceSync_ = clientWaitSync_ = deleteSync_ = nullptr;
        }
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps. This texture has a single level and would
    // count as incomplete, so a filter without mipmaps must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Room for 1024 quads at four vertices and six indices each; the vectors still grow beyond
    // that when a batch needs it.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

// The GL context must still be current here. Fences get into framesInFlight_ only when all three
// fence functions were found, so deleteSync_ is valid whenever this loop has something to delete.
// GL ignores the name 0, so programs that failed to link need no check.
GLRenderer::~GLRenderer() {
    for (void* fence : framesInFlight_) {
        reinterpret_cast<DeleteSyncFunction>(deleteSync_)(static_cast<SyncHandle>(fence));
    }
    glDeleteProgram(program_);
    glDeleteProgram(maskProgram_);
    glDeleteProgram(crossFadeProgram_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &whiteTexture_);
}

// Resets the target stack, the clip stacks, the counters and any vertices left over from before,
// then clears the frame. The leftovers must go before clear(), because clear() flushes and would
// draw them into the new frame.
void GLRenderer::beginFrame(Size framePixels, Size designSize, Color4F clearColor) {
    GLint framebuffer = 0;
    // The frame's framebuffer is read back rather than assumed to be 0, since on some platforms,
    // iOS for one, the screen is a framebuffer object with another name.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    targets_.assign(1, Target{unsigned(framebuffer), framePixels, designSize, false});
    clipStacks_.assign(1, {});
    inFrame_ = true;
    standalone_ = false;
    drawCalls_ = 0;
    triangles_ = 0;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    prepareState();
    applyTarget(targets_.back());
    // The count belongs to the framebuffer that is bound, so it is read after applyTarget().
    // beginClipMask() uses it to limit how deep clips can nest.
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits_);
    clear(clearColor);
}

// Sets the state that the draw paths rely on without setting it again: no depth test, culling or
// scissor, the three common attribute arrays enabled, and texture unit 0 active. It runs at each
// frame start and when a target is pushed outside a frame, as other GL code may have changed these
// in between.
void GLRenderer::prepareState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);
}

// The flush comes first because it still needs the current target and clip stack, and because the
// fence set in paceFrames() must follow the frame's last draw. Targets and clips left open are
// dropped. The counters are copied so that the finished frame's figures stay readable while the
// next frame counts anew.
void GLRenderer::endFrame() {
    flush();
    paceFrames();
    targets_.resize(1);
    clipStacks_.assign(1, {});
    inFrame_ = false;
    glDisable(GL_STENCIL_TEST);
    lastDrawCalls_ = drawCalls_;
    lastTriangles_ = triangles_;
}

// Without fences this does nothing and pacing is left to the driver. With them, frames 1 and 2
// just store their fences; frame 3 finds two stored, waits for frame 1, deletes that fence and
// stores its own, so the list stays at two.
void GLRenderer::paceFrames() {
    if (!fenceSync_) {
        return;
    }
    // This frame goes to the GPU while the oldest one still drawing is waited for: the GPU always has a
    // frame to draw while the next is built, and no more than kFramesInFlight ever queue up in the driver.
    SyncHandle frame = reinterpret_cast<FenceSyncFunction>(fenceSync_)(kSyncGpuCommandsComplete, 0);
    if (framesInFlight_.size() >= kFramesInFlight) {
        auto oldest = static_cast<SyncHandle>(framesInFlight_.front());
        // The flush bit submits queued commands before blocking, so the wait does not depend on
        // work still held back in this context. The result is not looked at: after a timeout the
        // fence is deleted and the game goes on as after a normal wait.
        reinterpret_cast<ClientWaitSyncFunction>(clientWaitSync_)(oldest, kSyncFlushCommandsBit,
                                                                  kFrameWaitNanoseconds);
        reinterpret_cast<DeleteSyncFunction>(deleteSync_)(oldest);
        framesInFlight_.erase(framesInFlight_.begin());
    }
    framesInFlight_.push_back(frame);
}

// Empty input, more vertices than 16-bit indices can address, and triangles wholly outside the
// target are dropped without drawing. Indices count from the caller's first vertex; append()
// shifts them to their place in the batch.
void GLRenderer::drawTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices,
                               size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices ||
        outsideTarget(vertices, vertexCount)) {
        return;
    }
    append(texture, blend, false, vertices, vertexCount, indices, indexCount);
}

// Compares the bounding box of the vertices with the target's size in points. Needs at least one
// vertex, as it starts from vertices[0]. A box that only touches an edge counts as outside, since
// it covers no area there; a rotated shape whose box overlaps the target is kept even if the shape
// itself misses it.
bool GLRenderer::outsideTarget(const Vertex* vertices, size_t count) const {
    float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    const Size& points = targets_.back().points;
    return maxX <= 0.f || maxY <= 0.f || minX >= points.width || minY >= points.height;
}

// Tells whether a picture of width by height texels lands on the pixel grid at exactly its own
// size. With 1920 pixels across 960 points the scale is 2, so a quad 50 points wide covers 100
// pixels and matches a region 100 texels wide.
bool GLRenderer::texelPerPixel(const Vertex corners[4], int width, int height) const {
    const Target& target = targets_.back();
    if (target.points.width <= 0.f || target.points.height <= 0.f) {
        return false;
    }
    const float sx = target.pixels.width / target.points.width;
    const float sy = target.pixels.height / target.points.height;
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = corners[i].x * sx;
        y[i] = corners[i].y * sy;
    }
    // A thousandth of a pixel moves no sample across a texel: the texels shown stay the same.
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    // Corners 0 and 2 share the left edge and 0 and 1 the bottom one, so the first four tests rule
    // out rotation and skew. Sizes are compared without sign, which lets mirrored pictures
    // through. Testing one corner for whole pixels is enough, because the size is already known to
    // be whole.
    return near(x[0], x[2]) && near(x[1], x[3]) && near(y[0], y[1]) && near(y[2], y[3]) &&
           near(std::fabs(x[1] - x[0]), float(width)) && near(std::fabs(y[2] - y[0]), float(height)) &&
           near(x[0], std::round(x[0])) && near(y[0], std::round(y[0]));
}

// Picks the cheapest way to draw one quad with the same result. With known coverage and one texel
// per pixel it is split into pieces; otherwise a picture that is opaque including its border is
// drawn whole without blending; otherwise straight-alpha pictures try scissored parts; what
// remains becomes one ordinary quad. The corners run bottom-left, bottom-right, top-left,
// top-right for an upright picture.
void GLRenderer::drawPicture(const Texture2D* texture, BlendMode blend, const Vertex corners[4],
                             const Rect& region, bool rotated) {
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    if (outsideTarget(corners, 4)) {
        return;
    }
    const Clip* clip = clipStacks_.back().empty() ? nullptr : &clipStacks_.back().back();
    const int x = int(region.origin.x), y = int(region.origin.y);
    const int width = int(region.size.width), height = int(region.size.height);
    // Coverage is looked up by whole texels, so a region with a fractional origin or size cannot
    // use it.
    const bool whole = float(x) == region.origin.x && float(y) == region.origin.y &&
                       float(width) == region.size.width && float(height) == region.size.height;
    // Only alpha is tested: a colour tint leaves an opaque texel opaque, while any opacity below
    // 255 makes it need blending.
    bool untinted = true;
    for (int i = 0; i < 4; ++i) {
        untinted = untinted && corners[i].color.a == 255;
    }
    // Drawn upright one texel per pixel, every pixel centre falls on a texel centre: nearest sampling reads
    // the very texel smooth sampling would.
    const bool texelPerPixelUpright = texture && whole && !rotated && texelPerPixel(corners, width, height);
    // Only straight-alpha pictures at full opacity come out the same when opaque texels are not blended.
    const Texture2D::RegionCoverage* coverage =
        texture && blend == BlendMode::Alpha && untinted && whole && !(clip && clip->drawingMask)
            ? texture->getRegionCoverage(x, y, width, height)
            : nullptr;
    if (!coverage || !texelPerPixelUpright) {
        if (coverage && coverage->opaqueWithBorder) {
            append(texture, BlendMode::Opaque, false, corners, 4, kQuad, 6);
            return;
        }
        // Transparent texels stay transparent at any opacity, so a dimmed picture may leave them out too.
        const bool straightAlpha = texture && blend == BlendMode::Alpha && !(clip && clip->drawingMask) &&
                                   !texture->getAlphaCoverage().isEmpty();
        // drawInScissoredParts() returns false when it has drawn nothing and the whole quad is
        // still to be drawn, so the two ways never draw the picture twice.
        if (!straightAlpha ||
            !drawInScissoredParts(texture, blend, texelPerPixelUpright, untinted, corners)) {
            append(texture, blend, texelPerPixelUpright, corners, 4, kQuad, 6);
        }
        return;
    }
    // One texel per pixel: each pixel shows exactly one texel, so a piece of fully opaque texels needs no
    // blending and a fully transparent texel changes nothing. Corner 2 is the region's top-left texel.
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const Vertex& origin = corners[2];
    // Steps in points for one texel to the right and one texel down, taken from the corners, so
    // mirrored pictures work with the same formula. With corner 2 at (200, 400), corner 3 at x 300
    // and corner 0 at y 350, a 100 by 50 region gives a right step of 1 in x and a down step of -1
    // in y.
    const float rightX = (corners[3].x - origin.x) / float(width),
                rightY = (corners[3].y - origin.y) / float(width);
    const float downX = (corners[0].x - origin.x) / float(height),
                downY = (corners[0].y - origin.y) / float(height);
    // Opaque pieces go first, then the others with the caller's blend mode. Grouping them this way
    // costs at most two appends per picture, however many pieces it has.
    for (bool opaque : {true, false}) {
        pieceVertices_.clear();
        pieceIndices_.clear();
        for (const AlphaCoverage::Piece& piece : coverage->pieces) {
            if (piece.opaque != opaque) {
                continue;
            }
            // Each piece adds four vertices, and its six indices count from this base within
            // pieceVertices_; append() adds the batch's own offset later.
            const uint16_t base = uint16_t(pieceVertices_.size());
            const int columns[2] = {piece.x, piece.x + piece.width};
            const int rows[2] = {piece.y + piece.height, piece.y};  // bottom first, as the corners go
            for (int row : rows) {
                for (int column : columns) {
                    // Piece coordinates are texels of the whole texture, so the region's origin is
                    // subtracted for the position but not for u and v. In a region starting at
                    // (10, 20), a piece at column 30, row 20 has tx = 20 and ty = 0; with the
                    // origin at (200, 400) and a right step of 1 its top-left vertex lies at (220,
                    // 400).
                    const float tx = float(column - x), ty = float(row - y);
                    Vertex v = origin;
                    v.x = origin.x + tx * rightX + ty * downX;
                    v.y = origin.y + tx * rightY + ty * downY;
                    v.u = float(column) / tw;
                    v.v = float(row) / th;
                    pieceVertices_.push_back(v);
                }
            }
            for (uint16_t index : kQuad) {
                pieceIndices_.push_back(uint16_t(base + index));
            }
        }
        if (!pieceIndices_.empty()) {
            append(texture, opaque ? BlendMode::Opaque : blend, true, pieceVertices_.data(),
                   pieceVertices_.size(), pieceIndices_.data(), pieceIndices_.size());
        }
    }
}

// Draws the whole quad once per planned part, with the scissor limiting each pass to that part.
// Vertices and texture coordinates are the same in each pass, so a pixel gets the same
// interpolated values as in a single draw. Returns false, with nothing drawn, when the target has
// no size or the planner gives no plan.
bool GLRenderer::drawInScissoredParts(const Texture2D* texture, BlendMode blend, bool nearest, bool untinted,
                                      const Vertex corners[4]) {
    const Target& target = targets_.back();
    if (target.points.width <= 0.f || target.points.height <= 0.f) {
        return false;
    }
    const float sx = target.pixels.width / target.points.width;
    const float sy = target.pixels.height / target.points.height;
    // GL window coordinates (y from the bottom row of the target), where scissors and pixel centres live.
    WindowQuad quad;
    const double texWidth = texture->getPixelsWide(), texHeight = texture->getPixelsHigh();
    for (int i = 0; i < 4; ++i) {
        quad.x[i] = double(corners[i].x) * sx;
        // Must agree with the projection in applyTarget(). In a flipped target 600 pixels high, at
        // one pixel per point, y = 100 lies in window row 500; in an unflipped one it lies in row
        // 100.
        quad.y[i] = target.flipY ? double(target.pixels.height) - double(corners[i].y) * sy
                                 : double(corners[i].y) * sy;
        quad.u[i] = double(corners[i].u) * texWidth;
        quad.v[i] = double(corners[i].v) * texHeight;
    }
    const std::vector<ScissorPart>* parts =
        scissorPlanner_.plan(quad, texture->getAlphaCoverage(), int(texWidth), int(texHeight), untinted,
                             int(target.pixels.width), int(target.pixels.height));
    if (!parts) {
        return false;
    }
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    // The scissor applies when a batch is drawn, not when it is collected, so earlier geometry has
    // to leave before the test is switched on.
    flush();
    glEnable(GL_SCISSOR_TEST);
    for (bool opaque : {true, false}) {
        for (const ScissorPart& part : *parts) {
            if (part.opaque == opaque) {
                glScissor(part.x, part.y, part.width, part.height);
                append(texture, opaque ? BlendMode::Opaque : blend, nearest, corners, 4, kQuad, 6);
                // Parts with the same texture and blend mode would otherwise join one batch and
                // all be cut by the last scissor. For the same reason the final part is drawn
                // before the test is switched off.
                flush();
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

// Shows `over` at its opacity on top of `under`, in one draw call where that gives the same
// pixels. The shader writes opaque output, so both pictures must be opaque wherever they are
// sampled, cover the same quad and carry no tint. Cases that do not fit go to the base class
// version through twoPictures().
void GLRenderer::drawCrossFade(const Texture2D* underTexture, const Vertex under[4], const Rect& underRegion,
                               const Texture2D* overTexture, const Vertex over[4], const Rect& overRegion) {
    if (outsideTarget(under, 4)) {
        return;
    }
    auto twoPictures = [&] {
        Renderer::drawCrossFade(underTexture, under, underRegion, overTexture, over, overRegion);
    };
    const Clip* clip = clipStacks_.back().empty() ? nullptr : &clipStacks_.back().back();
    if (!underTexture || !overTexture || (clip && clip->drawingMask) || underRegion.size != overRegion.size) {
        twoPictures();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const Color4B& a = under[i].color;
        const Color4B& b = over[i].color;
        // The lower picture must be pure white at full opacity and the upper one white with the
        // same alpha at all four corners, because the shader uses only that alpha and ignores the
        // vertex colour.
        if (under[i].x != over[i].x || under[i].y != over[i].y || a != Color4B(255, 255, 255, 255) ||
            b.r != 255 || b.g != 255 || b.b != 255 || b.a != over[0].color.a) {
            twoPictures();
            return;
        }
    }
    const uint8_t mix = over[0].color.a;
    // At zero opacity only the lower picture shows, so the upper one need not be opaque for this
    // shortcut, and the test comes before the opacity checks.
    if (mix == 0) {
        drawPicture(underTexture, BlendMode::Alpha, under, underRegion, false);
        return;
    }
    const int width = int(underRegion.size.width), height = int(underRegion.size.height);
    const bool texelPerPixelUpright = texelPerPixel(under, width, height);
    // Captures the lower region's width and height, which hold for both regions since unequal
    // sizes were turned away above. Regions off the texel grid count as not opaque.
    auto opaque = [&](const Texture2D* texture, const Rect& region) {
        const int x = int(region.origin.x), y = int(region.origin.y);
        if (float(x) != region.origin.x || float(y) != region.origin.y || float(width) != region.size.width ||
            float(height) != region.size.height) {
            return false;
        }
        const Texture2D::RegionCoverage* coverage = texture->getRegionCoverage(x, y, width, height);
        // Smooth sampling of a picture that is not drawn one texel per pixel reads the texels around it too.
        return coverage &&
               (coverage->opaqueWithBorder ||
                (texelPerPixelUpright && texture->getAlphaCoverage().isOpaque(x, y, width, height)));
    };
    if (!opaque(underTexture, underRegion) || !opaque(overTexture, overRegion)) {
        twoPictures();
        return;
    }
    // Valid only after both pictures proved opaque: a transparent texel in the upper one would let
    // the lower one show through.
    if (mix == 255) {
        // The opaque picture on top hides the one below.
        drawPicture(overTexture, BlendMode::Alpha, over, overRegion, false);
        return;
    }
    if (!crossFadeInOnePass_) {
        twoPictures();
        return;
    }
    // If either texture cannot be uploaded, nothing is drawn, and the batch collected so far stays
    // pending.
    if (!underTexture->ensureUploaded() || !overTexture->ensureUploaded()) {
        return;
    }
    // This quad bypasses the batch, so whatever was queued before it must be drawn first to keep
    // the drawing order.
    flush();
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    CrossFadeVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {under[i].x, under[i].y, under[i].u, under[i].v, over[i].u, over[i].v, over[i].color};
    }
    glUseProgram(crossFadeProgram_);
    currentProgram_ = crossFadeProgram_;
    glUniformMatrix4fv(crossFadeProjectionLocation_, 1, GL_FALSE, projection_);
    // The upper picture goes on unit 1 and the lower on unit 0, matching the sampler values set in
    // linkProgram(). Unit 0 is bound last so that it stays active, as flush() binds its textures
    // without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    overTexture->bindSampled(texelPerPixelUpright);
    glActiveTexture(GL_TEXTURE0);
    underTexture->bindSampled(texelPerPixelUpright);
    applyBlend(BlendMode::Opaque);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof vertices), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof kQuad), kQuad, GL_STREAM_DRAW);
    // Enabled for this one draw and disabled right after. Left on, later batches would still fetch
    // this attribute with the cross-fade layout from a buffer that by then holds plain vertices.
    glEnableVertexAttribArray(kTexCoord2);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(CrossFadeVertex),
                          reinterpret_cast<const void*>(offsetof(CrossFadeVertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(CrossFadeVertex),
                          reinterpret_cast<const void*>(offsetof(CrossFadeVertex, u)));
    glVertexAttribPointer(kTexCoord2, 2, GL_FLOAT, GL_FALSE, sizeof(CrossFadeVertex),
                          reinterpret_cast<const void*>(offsetof(CrossFadeVertex, u2)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CrossFadeVertex),
                          reinterpret_cast<const void*>(offsetof(CrossFadeVertex, color)));
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glDisableVertexAttribArray(kTexCoord2);
    ++drawCalls_;
    triangles_ += 2;
    // The next batch binds its own texture on unit 0; the flush after it finds no batch of ours.
    batchTexture_ = nullptr;
}

// Adds triangles to the current batch, first flushing if texture, blend mode or sampling differ or
// the vertices would no longer fit. With 65533 vertices queued, four more would make 65537, over
// the limit of 65535, so the batch is drawn and a new one begins. Callers must pass no more than
// the limit themselves.
void GLRenderer::append(const Texture2D* texture, BlendMode blend, bool nearest, const Vertex* vertices,
                        size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (texture != batchTexture_ || blend != batchBlend_ || nearest != batchNearest_ ||
        vertices_.size() + vertexCount > kMaxBatchVertices) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
        batchNearest_ = nearest;
    }
    size_t base = vertices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (blend == BlendMode::Premultiplied) {
        // Premultiplied pictures need premultiplied tints: opacity must darken the colour too.
        for (size_t i = base; i < vertices_.size(); ++i) {
            // Integer scaling of the tint: a red of 200 at alpha 128 becomes 200 * 128 / 255 =
            // 100. Alpha itself stays as it was. This changes the batch's copy, not the caller's
            // vertices.
            Color4B& c = vertices_[i].color;
            c.r = uint8_t(c.r * c.a / 255);
            c.g = uint8_t(c.g * c.a / 255);
            c.b = uint8_t(c.b * c.a / 255);
        }
    }
    for (size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(uint16_t(base + indices[i]));
    }
    // Triangles are counted when queued, draw calls when flushed.
    triangles_ += int(indexCount / 3);
}

// Draws the batch and empties it, keeping both vectors' capacity for reuse. The batch's texture,
// blend mode and sampling are kept, so an append() with the same three goes on without another
// flush. Calling it with nothing queued is harmless.
void GLRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    GLuint textureName = whiteTexture_;
    if (batchTexture_) {
        // A texture that cannot be uploaded gives the name 0, and the batch is then discarded
        // undrawn rather than shown with a wrong texture.
        textureName = batchTexture_->ensureUploaded() ? batchTexture_->getName() : 0;
    }
    if (textureName != 0) {
        const Clip* clip = clipStacks_.back().empty() ? nullptr : &clipStacks_.back().back();
        // The discarding program is needed only while a mask is drawn. A threshold of 1 or more
        // means the mask's whole geometry counts, transparent texels included, so the plain
        // program is used.
        if (clip && clip->drawingMask && clip->alphaThreshold < 1.f) {
            useProgram(maskProgram_, clip->alphaThreshold);
        } else {
            useProgram(program_, 0.f);
        }
        if (batchTexture_) {
            batchTexture_->bindSampled(batchNearest_);
        } else {
            glBindTexture(GL_TEXTURE_2D, textureName);
        }
        applyBlend(batchBlend_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        // glBufferData replaces the whole store for each batch, which lets the driver hand out
        // fresh memory instead of waiting for a draw still reading the old one.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

// Uniforms belong to a program, so the projection is sent to the chosen one at each use; after a
// target change the other program may still hold the old matrix.
void GLRenderer::useProgram(unsigned program, float alphaThreshold) {
    glUseProgram(program);
    currentProgram_ = program;
    if (program == maskProgram_) {
        glUniformMatrix4fv(maskProjectionLocation_, 1, GL_FALSE, projection_);
        glUniform1f(maskThresholdLocation_, alphaThreshold);
    } else {
        glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection_);
    }
}

// The first two factors act on colour, the last two on alpha. Alpha multiplies the source colour
// by its own alpha, while Premultiplied takes it as it is because that multiplication has already
// been done.
void GLRenderer::applyBlend(BlendMode blend) {
    // Destination alpha is accumulated the premultiplied way in every mode, so render targets come out
    // premultiplied and can be drawn again with BlendMode::Premultiplied.
    switch (blend) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Light is added to the colour while the destination's alpha is kept unchanged.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }
}

// Binds the framebuffer, sets the viewport in pixels and builds the projection from points, so a
// target may have more pixels than points. The matrix is only stored here and reaches a program at
// the next draw. Queued triangles must be flushed beforehand or they would land in the new target.
void GLRenderer::applyTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, GLsizei(target.pixels.width), GLsizei(target.pixels.height));
    // An empty target is treated as one point in size, which avoids dividing by zero in the
    // matrix.
    float w = target.points.width > 0.f ? target.points.width : 1.f;
    float h = target.points.height > 0.f ? target.points.height : 1.f;
    // Unflipped, y = 0 maps to -1, the bottom of clip space, and y = h to 1. Flipped, y = 0 maps
    // to 1 and y = h to -1, so a texture target's first row holds the top of the picture.
    float ySign = target.flipY ? -1.f : 1.f;
    // Column-major orthographic projection of (0,0)-(w,h) onto clip space.
    float m[16] = {2.f / w, 0, 0, 0, 0, ySign * 2.f / h, 0, 0, 0, 0, -1, 0, -1, -ySign, 0, 1};
    std::copy(m, m + 16, projection_);
    currentProgram_ = 0;
}

// Redirects drawing to another framebuffer until the matching popRenderTarget(). The new target
// gets its own empty clip stack, so clips open on the outer target do not cut what is drawn into
// it. Works inside a frame and outside one.
void GLRenderer::pushRenderTarget(unsigned framebuffer, Size pixels, Size points) {
    flush();
    if (!inFrame_ && !standalone_) {
        // Drawing into a texture outside a frame: remember what to return to.
        GLint bound = 0, viewport[4] = {};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGetIntegerv(GL_VIEWPORT, viewport);
        Size size{float(viewport[2]), float(viewport[3])};
        // The bottom entry describes the framebuffer and viewport found, so the last pop restores
        // them by applying it like any other target. Only the size is known here, so pixels and
        // points are equal.
        targets_.assign(1, Target{unsigned(bound), size, size, false});
        clipStacks_.assign(1, {});
        standalone_ = true;
        prepareState();
    }
    targets_.push_back({framebuffer, pixels, points, true});
    clipStacks_.emplace_back();
    applyTarget(targets_.back());
    // Each framebuffer can have a different stencil depth, so the count is read again after
    // binding, here and in popRenderTarget().
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits_);
    applyClipState();
}

// The bottom entry is not popped; an unmatched call is logged and ignored. The flush must precede
// the pops, as the queued triangles belong to the target being left. Applying the clip state again
// brings back the clips still open on the outer target.
void GLRenderer::popRenderTarget() {
    if (targets_.size() <= 1) {
        log("GLRenderer: popRenderTarget without a matching push");
        return;
    }
    flush();
    targets_.pop_back();
    clipStacks_.pop_back();
    applyTarget(targets_.back());
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits_);
    applyClipState();
    if (standalone_ && targets_.size() == 1) {
        standalone_ = false;
    }
}

// Wipes the current target's colour, stencil and depth. Triangles already queued are drawn first,
// so they are wiped as well instead of appearing on top of the cleared target.
void GLRenderer::clear(Color4F color) {
    flush();
    // glClear obeys the write masks, and applyClipState() leaves the stencil mask at 0 outside
    // mask drawing. Both masks are therefore opened here and put back by applyClipState() at the
    // end.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(0);
    // Depth is cleared with the stencil although nothing tests it: a packed depth-stencil buffer cleared
    // whole is a fast clear, a stencil-only clear makes software rasterizers load and store it per tile.
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    applyClipState();
}

// Opens a clip level; what is drawn next marks the stencil instead of the picture. The calls go
// beginClipMask(), mask drawing, beginClipContent(), content drawing, endClip(), and they may
// nest.
void GLRenderer::beginClipMask(bool inverted, float alphaThreshold) {
    flush();
    std::vector<Clip>& clips = clipStacks_.back();
    if (stencilBits_ <= 0 && !warnedNoStencil_) {
        log("GLRenderer: the frame buffer has no stencil bits; clipping is not applied");
        warnedNoStencil_ = true;
    }
    uint8_t bit = 0;
    // Each level owns one stencil bit: the outermost has 1, the next 2, the third 4, up to eight
    // levels or as many as the buffer has bits. A level beyond that gets bit 0.
    if (clips.size() < 8 && int(clips.size()) < stencilBits_) {
        bit = uint8_t(1u << clips.size());
    } else if (stencilBits_ > 0) {
        log("GLRenderer: clips nested deeper than %d levels are not applied", std::min(stencilBits_, 8));
    }
    // Pushed even with bit 0, so that each endClip() still meets its own level. Such a level adds
    // nothing to the mask or reference in applyClipState(), and its content is cut by the outer
    // levels alone.
    clips.push_back({bit, inverted, alphaThreshold, true});
    if (bit != 0) {
        // Only this level's bit is cleared: the outer masks stay as they are.
        glStencilMask(bit);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    applyClipState();
}

// Ends mask drawing for the innermost level and starts its content. The flush must come before
// drawingMask changes, since flush() picks the program from it and the mask's triangles must still
// go to the stencil.
void GLRenderer::beginClipContent() {
    flush();
    std::vector<Clip>& clips = clipStacks_.back();
    if (clips.empty()) {
        log("GLRenderer: beginClipContent without beginClipMask");
        return;
    }
    clips.back().drawingMask = false;
    applyClipState();
}

// Closes the innermost level. Its marks stay in the stencil buffer but are no longer tested, and
// the next mask at that depth clears the bit before drawing.
void GLRenderer::endClip() {
    flush();
    std::vector<Clip>& clips = clipStacks_.back();
    if (clips.empty()) {
        log("GLRenderer: endClip without beginClipMask");
        return;
    }
    clips.pop_back();
    applyClipState();
}

// Derives the whole stencil and colour mask state from the current target's clip stack, so it can
// be called after any change without knowing the state before. Pending triangles must be flushed
// by the caller.
void GLRenderer::applyClipState() {
    const std::vector<Clip>& clips = clipStacks_.back();
    if (clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const Clip& top = clips.back();
    if (top.drawingMask) {
        // Mask geometry writes no colour. Every fragment that survives the shader sets this
        // level's bit, and glStencilMask keeps the outer levels' bits unchanged. GL_ALWAYS ignores
        // the outer clips here; they take effect when content is tested against all the bits
        // together.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(top.bit);
        glStencilFunc(GL_ALWAYS, top.bit, top.bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    // Content shows where every enclosing level agrees: inside normal masks, outside inverted ones.
    GLuint ref = 0, mask = 0;
    // Example: an outer normal clip with bit 1 and an inner inverted one with bit 2 give mask 3
    // and ref 1, so content shows where the first bit is set and the second is not. If no level
    // has a bit, the mask is 0 and the test passes everywhere.
    for (const Clip& clip : clips) {
        mask |= clip.bit;
        if (!clip.inverted) {
            ref |= clip.bit;
        }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Content only reads the stencil; writing to it would damage the masks still in use.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace engine
