// engine-demo: the engine's drawing and widget features, one panel per example, in a window; or
// `engine-demo --screenshot FILE` draws the scene off screen, writes it to FILE as PNG and exits.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "DemoExample.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/GLView.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

using namespace engine;

namespace {

// Status 2 is kept for bad arguments. Failures further on in main return 1.
int usage() {
    std::fprintf(stderr, "usage: engine-demo [--screenshot FILE] [--size WIDTHxHEIGHT]\n");
    return 2;
}

// Builds the panels: two columns, three rows, each with its caption and its example.
RefPtr<Scene> buildScene(std::vector<std::unique_ptr<demo::DemoExample>>& examples, Size win,
                         std::vector<RefPtr<DrawNode>>& overlays) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(18, 32, 48, 255), win.width, win.height));
    Size panelSize(win.width / 2.f, win.height / 3.f);
    for (size_t i = 0; i < examples.size(); ++i) {
        RefPtr<Node> panel = Node::create();
        // The top 50 units are kept out of the size given to the example, leaving room for the
        // caption. In a 720 x 1280 window a panel is 360 x 426.7 and the example gets 360 x 376.7.
        panel->setContentSize(Size(panelSize.width, panelSize.height - 50.f));
        // The y axis points up, so rows are counted down from the window's height. Example 3 is in
        // column 1, row 1: x = 360, y = 1280 - 2 * 426.7 = 426.7.
        panel->setPosition(float(i % 2) * panelSize.width, win.height - float(i / 2 + 1) * panelSize.height);
        RefPtr<LabelTTF> caption = LabelTTF::create(examples[i]->title(), demo::kDemoFont, 26.f);
        if (caption) {
            caption->setPosition(panelSize.width * 0.5f, panelSize.height - 26.f);
            panel->addChild(caption);
        }
        if (!examples[i]->init(panel.get(), panel->getContentSize())) {
            log("demo: the '%s' example could not be built", examples[i]->title().c_str());
        }
        // Each example gets an overlay, whether or not its init succeeded, so that overlays[i] and
        // examples[i] always belong together. Order 100 puts it above the example's own nodes.
        RefPtr<DrawNode> overlay = DrawNode::create();
        panel->addChild(overlay, 100);
        overlays.push_back(overlay);
        scene->addChild(panel);
    }
    return scene;
}

}  // namespace

// Sets up the view, the director, the generated pictures and the scene in that order, then polls
// input and draws until the director ends or the screenshot is taken. OpenGL needs a context, so
// the view comes before the renderer, and the pictures must exist before the examples look for
// them.
int main(int argc, char** argv) {
    std::string screenshot;
    int width = 720, height = 1280;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails the i + 1 test and ends up at usage().
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            // Both numbers must be read: "720x1280" gives 2 conversions, "720" only 1, which is
            // refused.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                return usage();
            }
        } else {
            return usage();
        }
    }

    GLViewOptions options;
    options.width = width;
    options.height = height;
    options.title = "Brookvane engine demo";
    options.offscreen = !screenshot.empty();
    std::unique_ptr<GLView> view = GLView::create(options);
    if (!view) {
        std::fprintf(stderr, "engine-demo: no GL window could be opened\n");
        return 1;
    }
    Director* director = Director::getInstance();
    // The frame size is in real pixels, the design size in the units asked for. The two may differ
    // on a high-density display.
    director->setFrameSize(view->getFramePixels());
    director->setDesignSize(Size(float(width), float(height)));
    director->setRenderer(std::make_unique<GLRenderer>());

    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal. On failure it returns null, which becomes the empty string tested below.
    char pattern[] = "/tmp/engine-demo-XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string assets = made ? made : "";
    if (assets.empty() || !demo::makeDemoAssets(assets, demo::kDemoFont)) {
        std::fprintf(stderr, "engine-demo: cannot make the demo's pictures\n");
        return 1;
    }

    auto examples = demo::makeExamples(assets);
    std::vector<RefPtr<DrawNode>> overlays;
    RefPtr<Scene> scene = buildScene(examples, director->getWinSize(), overlays);
    // The lambda holds references to examples and overlays, so both must stay in place for as long
    // as the scene runs.
    scene->schedule(
        [&](float dt) {
            for (size_t i = 0; i < examples.size(); ++i) {
                examples[i]->update(dt);
                // Without clearing, the shapes of earlier frames would pile up in the overlay.
                overlays[i]->clear();
                Size size = overlays[i]->getParent()->getContentSize();
                overlays[i]->setLineWidth(2.f);
                // A border 4 units inside the panel. The content is 50 lower than the panel, so
                // height + 46 ends 4 below the panel's top.
                overlays[i]->drawRect(Vec2(4.f, 4.f), Vec2(size.width - 4.f, size.height + 46.f),
                                      Color4F(1.f, 1.f, 1.f, 0.25f));
                examples[i]->draw(*overlays[i]);
            }
        },
        "examples");
    director->runWithScene(scene);

    int status = 0;
    // Taken after the setup, so the time spent loading does not count towards the first step.
    uint64_t last = SDL_GetTicks64();
    bool mouseDown = false;
    for (int frame = 0; !director->isEnded(); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            int winW = 1, winH = 1;
            SDL_GetWindowSize(view->getWindow(), &winW, &winH);
            // Mouse positions come in window units and are scaled to frame pixels before the
            // director converts them. In a window 720 wide with a frame of 1440 pixels, x = 100
            // becomes 200.
            auto scenePoint = [&](int x, int y) {
                Size frameSize = view->getFramePixels();
                Vec2 pixel(float(x) * frameSize.width / float(winW),
                           float(y) * frameSize.height / float(winH));
                return director->convertToGL(pixel);
            };
            switch (event.type) {
                case SDL_QUIT:
                    director->end();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        // Remembers the left button so that motion is passed on only during a
                        // drag. The mouse acts as a single finger, so press, move and release all
                        // use touch id 0.
                        mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
                        director->getEventDispatcher().dispatchTouch(
                            mouseDown ? EventTouch::EventCode::BEGAN : EventTouch::EventCode::ENDED, 0,
                            scenePoint(event.button.x, event.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown) {
                        director->getEventDispatcher().dispatchTouch(
                            EventTouch::EventCode::MOVED, 0, scenePoint(event.motion.x, event.motion.y));
                    }
                    break;
                case SDL_TEXTINPUT:
                    EditBox::insertTextInFocused(event.text.text);
                    break;
                case SDL_KEYDOWN:
                    // The focused edit box is offered the key first. Escape ends the demo only if
                    // the box did not take it.
                    if (!EditBox::handleKeyInFocused(event.key.keysym.sym) &&
                        event.key.keysym.sym == SDLK_ESCAPE) {
                        director->end();
                    }
                    break;
                default:
                    break;
            }
        }
        uint64_t now = SDL_GetTicks64();
        // Screenshots advance by a fixed 1/60 second, so the animation reaches the same point
        // however fast the machine is.
        float dt = screenshot.empty() ? float(now - last) / 1000.f : 1.f / 60.f;
        last = now;
        view->bindFramebuffer();
        // The cap keeps a stall from making the animation jump: after a pause of 2 seconds the
        // scene moves on by 0.1.
        director->mainLoop(std::min(dt, 0.1f));
        // Frame numbers start at 0, so the picture is taken after 31 steps, about half a second
        // into the animation.
        if (!screenshot.empty() && frame >= 30) {
            status = view->saveScreenshot(screenshot) ? 0 : 1;
            if (status == 0) {
                std::printf("engine-demo: wrote %s\n", screenshot.c_str());
            }
            break;
        }
        view->present();
    }

    // No frame runs after the loop, so the vectors used by the scheduled lambda can now be
    // emptied. The caches go after the nodes and the director that may use their textures, and all
    // of it happens while the view still exists, since that is destroyed only when main returns.
    scene = nullptr;
    overlays.clear();
    examples.clear();
    Director::resetInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    LabelTTF::purgeCaches();
    // The path is not empty here, because main returned earlier if no folder could be made.
    std::filesystem::remove_all(assets);
    return status;
}
