// Frames per second of N moving 32 x 32 sprites from one sheet at 720 x 1280, drawn through the director
// and the GL renderer into an off-screen frame. Run with SDL_VIDEODRIVER=offscreen.
//   bench_gfx_sprites [benchmark flags]  the benchmark: frames as the game presents them (a flush each, no
//                                        wait), so the rate is how fast frames are handed to the driver
//   bench_gfx_sprites --run N            draws N sprites frame after frame for the present-call clock that
//                                        bench/gfx/compare.sh preloads (it times and ends the run)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// N sprites bouncing in the frame, drawn through the director.
class BouncingSprites {
  public:
    BouncingSprites(GLView* view, int count) : view_(view) {
        Director::resetInstance();
        Director* director = Director::getInstance();
        director->setFrameSize(view->getFramePixels());
        director->setDesignSize(view->getFramePixels());
        director->setRenderer(std::make_unique<GLRenderer>());
        scene_ = Scene::create();
        director->runWithScene(scene_);
        frames_ = makeSheetFrames();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(16.f, 704.f), y(16.f, 1264.f), v(-3.f, 3.f);
        for (int i = 0; i < count; ++i) {
            RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frames_[size_t(i) % frames_.size()].get());
            sprite->setPosition(x(random), y(random));
            scene_->addChild(sprite);
            movers_.push_back({sprite.get(), Vec2(v(random), v(random))});
        }
    }
    ~BouncingSprites() {
        scene_ = nullptr;
        Director::resetInstance();
    }

    void frame() {
        for (Mover& m : movers_) {
            Vec2 p = m.sprite->getPosition() + m.velocity;
            if (p.x < 16.f || p.x > 704.f) {
                m.velocity.x = -m.velocity.x;
            }
            if (p.y < 16.f || p.y > 1264.f) {
                m.velocity.y = -m.velocity.y;
            }
            m.sprite->setPosition(p);
        }
        view_->bindFramebuffer();
        Director::getInstance()->mainLoop(1.f / 60.f);
        view_->present();
    }

  private:
    struct Mover {
        Sprite* sprite;
        Vec2 velocity;
    };
    GLView* view_;
    RefPtr<Scene> scene_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    std::vector<Mover> movers_;
};

void BM_SpritesFromOneSheet(benchmark::State& state) {
    GLView* view = benchView();
    if (!view) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    BouncingSprites sprites(view, int(state.range(0)));
    sprites.frame();
    sprites.frame();
    for (auto _ : state) {
        sprites.frame();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = Director::getInstance()->getRenderer().getDrawCallCount();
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

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0) {
        GLView* view = benchView();
        if (!view) {
            std::fprintf(stderr, "bench_gfx_sprites: no GL context (set SDL_VIDEODRIVER=offscreen)\n");
            return 1;
        }
        BouncingSprites sprites(view, std::atoi(argv[2]));
        // The preloaded clock ends the process; a run without it stops after a minute of frames.
        for (int i = 0; i < 3600; ++i) {
            sprites.frame();
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
