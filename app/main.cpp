// The desktop game's entry point: reads the command line, sets up files, the host and the director, opens
// the window (or runs headless) and runs frames.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "app/DesktopInput.h"
#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/GLView.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "game/data/DataPaths.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "host/desktop/DesktopHost.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void onStopSignal(int) {
    gStopRequested = 1;
}

// The desktop platform around the game: backups in the data folder, local game services, analytics file.
void installDesktopHost(const app::Options& options) {
    host::desktop::DesktopHost::Config config;
    config.dataFolder = engine::FileUtils::getInstance()->getWritablePath();
    config.backup.folder = config.dataFolder + gszBackupFolder;
    config.backup.prefix = gszBackupPrefix;
    config.backup.suffix = gszBackupSuffix;
    if (options.headless) {
        config.openCommand.clear();  // a headless run never opens a browser
    }
    host::setHost(std::make_unique<host::desktop::DesktopHost>(std::move(config)));
    GooglePlayGameServices::installCallbacks();
    gaInstallDataModelHooks();
}

// Passes one SDL event on: text and editing keys to a focused edit box first, everything else to the
// desktop input. False when the window was closed.
bool handleEvent(const SDL_Event& event, app::DesktopInput& input) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_TEXTINPUT:
            engine::EditBox::insertTextInFocused(event.text.text);
            return true;
        case SDL_KEYDOWN:
            if (engine::EditBox::handleKeyInFocused(event.key.keysym.sym)) {
                return true;
            }
            break;
        default:
            break;
    }
    input.handleEvent(event);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = "brookvane";
    app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), parsed.error.c_str(),
                     program.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usageText(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", program.c_str(), BROOKVANE_VERSION);
        return 0;
    }
    if (!options.language.empty()) {
        std::optional<engine::LanguageType> language = engine::Device::parseLanguage(options.language);
        if (!language) {
            std::fprintf(stderr, "%s: unknown language \"%s\"\n", program.c_str(), options.language.c_str());
            return 2;
        }
        engine::Device::setLanguageOverride(*language);
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(options.resourcesDir.empty() ? BROOKVANE_DEFAULT_RESOURCES : options.resourcesDir);
    if (!options.dataDir.empty()) {
        if (!files->createDirectory(options.dataDir)) {
            std::fprintf(stderr, "%s: cannot use the data folder %s\n", program.c_str(),
                         options.dataDir.c_str());
            return 1;
        }
        files->setWritablePath(options.dataDir);
    }

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(options.dt);
    const engine::Size frame(float(options.width), float(options.height));

    // A window unless headless; headless runs draw offscreen only when a screenshot is wanted.
    std::unique_ptr<engine::GLView> view;
    if (!options.headless || !options.screenshot.empty()) {
        engine::GLViewOptions viewOptions;
        viewOptions.width = options.width;
        viewOptions.height = options.height;
        viewOptions.offscreen = options.headless;
        view = engine::GLView::create(viewOptions);
        if (!view) {
            std::fprintf(stderr, "%s: no OpenGL window could be opened (try --headless)\n", program.c_str());
            return 1;
        }
        director->setFrameSize(view->getFramePixels());
        director->setRenderer(std::make_unique<engine::GLRenderer>());
    } else {
        director->setFrameSize(frame);
    }
    director->setDesignSize(frame);
    installDesktopHost(options);

    std::unique_ptr<app::DesktopInput> input;
    if (view && !options.headless) {
        input = std::make_unique<app::DesktopInput>();
        input->setWindow(view->getWindow());
        input->openGameControllers();
    }

    director->runWithScene(engine::Scene::create());

    // A window keeps the display's pace; a headless run or a fixed number of frames runs flat out with the
    // fixed frame time.
    const bool paced = !options.headless && options.frames < 0;
    auto last = std::chrono::steady_clock::now();
    int status = 0;
    for (int frameIndex = 0; options.frames < 0 || frameIndex < options.frames; ++frameIndex) {
        if (gStopRequested || director->isEnded()) {
            break;
        }
        if (input) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (!handleEvent(event, *input)) {
                    director->end();
                }
            }
        }
        float dt = options.dt;
        if (paced) {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        if (input) {
            input->update(dt);
        }
        if (view) {
            view->bindFramebuffer();
        }
        director->mainLoop(dt);
        if (view) {
            if (!options.screenshot.empty() && frameIndex + 1 == options.frames) {
                if (!view->saveScreenshot(options.screenshot)) {
                    std::fprintf(stderr, "%s: cannot write %s\n", program.c_str(), options.screenshot.c_str());
                    status = 1;
                }
            }
            view->present();
        }
    }

    director->end();
    director->mainLoop(options.dt);
    input.reset();
    host::getHost().halt();
    host::setHost(nullptr);
    engine::SettingsStore::resetInstance();
    // Textures go while the GL context still exists.
    engine::Director::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::LabelTTF::purgeCaches();
    view.reset();
    return status;
}
