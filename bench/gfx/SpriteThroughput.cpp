// Frames per second of N moving 32 x 32 sprites from one sheet at 720 x 1280, drawn through the director
// and the GL renderer into an off-screen frame, each frame finished on the GPU (glFinish) so the time is
// the real cost of the frame. Run with SDL_VIDEODRIVER=offscreen (bench/gfx/compare.sh does).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/GLView.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

GLView* benchView() {
    static std::unique_ptr<GLView> view = [] {
        GLViewOptions options;
        options.width = 720;
        options.height = 1280;
        options.offscreen = true;
        options.title = "sprite throughput";
        return GLView::create(options);
    }();
    return view.get();
}

// A 128 x 128 sheet of sixteen 32 x 32 frames, each a differently coloured disc with a soft edge.
std::vector<RefPtr<SpriteFrame>> makeSheetFrames() {
    Image sheet(128, 128);
    for (int f = 0; f < 16; ++f) {
        int ox = (f % 4) * 32, oy = (f / 4) * 32;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
                float d = dx * dx + dy * dy;
                uint32_t alpha = d < 196.f ? 255u : d < 256.f ? 128u : 0u;
                uint32_t rgb = (uint32_t(40 + f * 13) << 24) | (uint32_t(255 - f * 9) << 16) |
                               (uint32_t(90 + f * 7) << 8);
                sheet.setPixel(ox + x, oy + y, rgb | alpha);
            }
        }
    }
    RefPtr<Texture2D> texture = Texture2D::createWithImage(std::move(sheet));
    // Drawn one texel per pixel, as testsprite2 draws (its default scale quality is nearest).
    texture->setAntiAliased(false);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int f = 0; f < 16; ++f) {
        frames.push_back(
            SpriteFrame::create(texture.get(), Rect(float((f % 4) * 32), float((f / 4) * 32), 32.f, 32.f)));
    }
    return frames;
}

void BM_SpritesFromOneSheet(benchmark::State& state) {
    GLView* view = benchView();
    if (!view) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Director::resetInstance();
    Director* director = Director::getInstance();
    director->setFrameSize(view->getFramePixels());
    director->setDesignSize(view->getFramePixels());
    director->setRenderer(std::make_unique<GLRenderer>());
    RefPtr<Scene> scene = Scene::create();
    director->runWithScene(scene);

    auto frames = makeSheetFrames();
    const int count = int(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(16.f, 704.f), y(16.f, 1264.f), v(-3.f, 3.f);
    struct Mover {
        Sprite* sprite;
        Vec2 velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frames[size_t(i) % frames.size()].get());
        sprite->setPosition(x(random), y(random));
        scene->addChild(sprite);
        movers.push_back({sprite.get(), Vec2(v(random), v(random))});
    }
    auto frame = [&] {
        for (Mover& m : movers) {
            Vec2 p = m.sprite->getPosition() + m.velocity;
            if (p.x < 16.f || p.x > 704.f) {
                m.velocity.x = -m.velocity.x;
            }
            if (p.y < 16.f || p.y > 1264.f) {
                m.velocity.y = -m.velocity.y;
            }
            m.sprite->setPosition(p);
        }
        view->bindFramebuffer();
        director->mainLoop(1.f / 60.f);
        view->present();
    };
    frame();
    frame();
    for (auto _ : state) {
        frame();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = director->getRenderer().getDrawCallCount();
    scene = nullptr;
    Director::resetInstance();
}

BENCHMARK(BM_SpritesFromOneSheet)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
