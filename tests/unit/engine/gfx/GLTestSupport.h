#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/GLView.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine::test {

/// One off-screen GL view for the whole test program (opening and closing SDL video per test is slow).
inline GLView* sharedView() {
    static std::unique_ptr<GLView> view = [] {
        GLViewOptions options;
        options.width = 64;
        options.height = 64;
        options.offscreen = true;
        options.title = "gfx tests";
        return GLView::create(options);
    }();
    return view.get();
}

/// Channels of a pixel read back.
struct Rgba {
    int r, g, b, a;
};

inline Rgba rgbaOf(uint32_t pixel) {
    return {int(pixel >> 24), int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
}

/// A picture filled with one colour (0xRRGGBBAA).
inline Image solidImage(int w, int h, uint32_t rgba) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, rgba);
        }
    }
    return image;
}

/// A fresh director with the GL renderer on the shared 64 x 64 view, design size = frame size.
class GLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view = sharedView();
        ASSERT_NE(view, nullptr) << "no GL context: run under scripts/lib/display-env";
        Director::resetInstance();
        auto gl = std::make_unique<GLRenderer>();
        ASSERT_TRUE(gl->isReady());
        renderer = gl.get();
        Director::getInstance()->setFrameSize(view->getFramePixels());
        Director::getInstance()->setDesignSize(view->getFramePixels());
        Director::getInstance()->setRenderer(std::move(gl));
        root = Node::create();
    }
    void TearDown() override {
        root = nullptr;
        Director::resetInstance();
    }

    /// Draws `root` into the view on a black background and reads the frame back.
    Image drawRoot() {
        view->bindFramebuffer();
        Size frame = view->getFramePixels();
        renderer->beginFrame(frame, frame, Color4F(0.f, 0.f, 0.f, 1.f));
        root->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        return view->readPixels();
    }

    /// The pixel at scene point (x, y) (origin lower left, y up).
    static Rgba at(const Image& image, int x, int y) {
        return rgbaOf(image.getPixel(x, image.getHeight() - 1 - y));
    }

    GLView* view = nullptr;
    GLRenderer* renderer = nullptr;
    RefPtr<Node> root;
};

/// EXPECTs that a pixel is within `tolerance` of a colour, naming the point on failure.
#define EXPECT_RGB_NEAR(image, x, y, R, G, B, tolerance)                               \
    do {                                                                               \
        auto px_ = at(image, x, y);                                                    \
        EXPECT_NEAR(px_.r, R, tolerance) << "red at (" << (x) << ", " << (y) << ")";   \
        EXPECT_NEAR(px_.g, G, tolerance) << "green at (" << (x) << ", " << (y) << ")"; \
        EXPECT_NEAR(px_.b, B, tolerance) << "blue at (" << (x) << ", " << (y) << ")";  \
    } while (0)

/// A temporary folder removed with the object.
class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/brookvane-gfx-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace engine::test
