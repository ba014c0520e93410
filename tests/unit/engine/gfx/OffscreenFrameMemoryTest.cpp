#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/GLView.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"

namespace engine::test {
namespace {

// Resident memory of this process in MB, from the kernel's own count.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// An off-screen view the size of a big phone's screen, where every unfinished frame costs the most.
TEST(OffscreenFrameMemory, PresentedFramesDoNotPileUpInTheDriver) {
    GLViewOptions options;
    options.width = 1080;
    options.height = 1920;
    options.offscreen = true;
    options.title = "frame memory";
    std::unique_ptr<GLView> view = GLView::create(options);
    ASSERT_NE(view, nullptr) << "no GL context: run under scripts/lib/display-env";
    GLRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    Image picture(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture.setPixel(x, y, (x + y) % 2 ? 0xFF8040C0u : 0x2060FFFFu);
        }
    }
    RefPtr<Texture2D> texture = Texture2D::createWithImage(std::move(picture));
    ASSERT_NE(texture, nullptr);

    const Size frame = view->getFramePixels();
    // Screen-filling layers, as a scene of background, water and dialogs draws them.
    const Color4B white(255, 255, 255, 200);
    const Vertex quad[4] = {{0.f, 0.f, 0.f, 1.f, white},
                            {frame.width, 0.f, 1.f, 1.f, white},
                            {0.f, frame.height, 0.f, 0.f, white},
                            {frame.width, frame.height, 1.f, 0.f, white}};
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    auto drawFrames = [&](int count, bool present = true) {
        for (int i = 0; i < count; ++i) {
            view->bindFramebuffer();
            renderer.beginFrame(frame, frame, Color4F(0.f, 0.f, 0.f, 1.f));
            for (int layer = 0; layer < 3; ++layer) {
                // Alternating blend modes keep each layer a draw call of its own.
                renderer.drawTriangles(texture.get(), layer % 2 ? BlendMode::Alpha : BlendMode::Additive,
                                       quad, 4, indices, 6);
            }
            renderer.endFrame();
            if (present) {
                view->present();
            }
        }
    };
    drawFrames(60);  // the driver's start-up (shaders, its first scene buffers) is not measured
    const double before = residentMegabytes();
    drawFrames(120);
    const double growth = residentMegabytes() - before;
    // Finished frames leave almost nothing behind (2 to 5 MB here); frames the driver is never told are
    // complete pile up, about 16 MB over this many, and over a gigabyte in a game's minute of play.
    EXPECT_LT(growth, 12.0) << "resident memory grew by " << growth << " MB over 120 frames";

    // Without a present (nothing flushes), the renderer's own pacing keeps at most one frame in flight.
    drawFrames(20, false);
    const double beforeUnpresented = residentMegabytes();
    drawFrames(120, false);
    const double unpresentedGrowth = residentMegabytes() - beforeUnpresented;
    EXPECT_LT(unpresentedGrowth, 12.0) << "resident memory grew by " << unpresentedGrowth
                                       << " MB over 120 frames never presented";
}

}  // namespace
}  // namespace engine::test
