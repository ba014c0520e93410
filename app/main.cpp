// The desktop game's entry point: reads the command line, sets up files, the host and the director, opens
// the window (or runs headless) and runs frames.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/Autoplay.h"
#include "app/DesktopInput.h"
#include "app/InputDriver.h"
#include "app/Options.h"
#include "app/RunStats.h"
#include "app/Script.h"
#include "app/Trace.h"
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
#include "engine/ui/EditBox.h"
#include "game/data/DataPaths.h"
#include "game/fishing/SceneFishing.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameRandom.h"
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
// desktop input; the window leaving and regaining the focus pauses and resumes the game as a phone app is
// paused in the background. False when the window was closed.
bool handleEvent(const SDL_Event& event, app::DesktopInput& input, GameApp* game) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (game && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                         event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
                game->enterBackground();
            } else if (game && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                event.window.event == SDL_WINDOWEVENT_RESTORED)) {
                game->enterForeground();
            }
            break;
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
    files->setAppName(GameApp::kAppName);
    files->setResourceRoot(options.resourcesDir.empty() ? BROOKVANE_DEFAULT_RESOURCES : options.resourcesDir);
    if (!options.dataDir.empty()) {
        if (!files->createDirectory(options.dataDir)) {
            std::fprintf(stderr, "%s: cannot use the data folder %s\n", program.c_str(),
                         options.dataDir.c_str());
            return 1;
        }
        files->setWritablePath(options.dataDir);
    }

    // The script is read before anything starts, so a mistake in it costs no start-up.
    std::unique_ptr<app::ScriptRunner> script;
    bool scriptTakesScreenshots = false;
    if (!options.script.empty()) {
        app::ScriptParseResult parsedScript = app::loadScript(options.script);
        if (!parsedScript.ok()) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), parsedScript.error.c_str());
            return 2;
        }
        for (const app::ScriptCommand& command : parsedScript.commands) {
            scriptTakesScreenshots |= command.kind == app::ScriptCommand::Kind::Screenshot;
        }
        script = std::make_unique<app::ScriptRunner>(std::move(parsedScript.commands));
    }
    std::unique_ptr<app::Trace> trace;
    if (!options.trace.empty()) {
        std::string error;
        trace = app::Trace::open(options.trace, error);
        if (!trace) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        engine::setLogHook([&trace](const std::string& line) { trace->logLine(line); });
    }
    if (!options.autoplayShots.empty() && !files->createDirectory(options.autoplayShots)) {
        std::fprintf(stderr, "%s: cannot use the folder %s\n", program.c_str(),
                     options.autoplayShots.c_str());
        return 1;
    }

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(options.dt);
    const engine::Size frame(float(options.width), float(options.height));

    // A window unless headless; headless runs draw offscreen only when a picture is wanted.
    const bool wantsPictures = options.offscreen || !options.screenshot.empty() || scriptTakesScreenshots ||
                               !options.autoplayShots.empty();
    std::unique_ptr<engine::GLView> view;
    if (!options.headless || wantsPictures) {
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

    // Desktop input always runs: a headless run still needs the phone's accelerometer stream and the
    // script's and the player's touches, keys and gestures.
    const bool windowed = view && !options.headless;
    // Headless with pictures asked for but not --offscreen: only the pictured frames are drawn.
    const bool picturesOnly = view && options.headless && !options.offscreen;
    // Without a window SDL's event layer still holds the keyboard state the desktop input reads; text entry
    // starts off, as it does in a window.
    const bool ownEvents = !SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_StopTextInput();
    }
    app::DesktopInput input;
    if (windowed) {
        input.setWindow(view->getWindow());
        input.openGameControllers();
    }
    app::InputDriver driver(input, windowed ? view->getWindow() : nullptr,
                            [&input](const SDL_Event& event) { handleEvent(event, input, nullptr); });

    std::unique_ptr<app::Autoplay> autoplay;
    if (options.autoplay > 0) {
        app::Autoplay::Config config;
        config.casts = options.autoplay;
        config.loseEvery = options.autoplayLoseEvery;
        config.screenshots = !options.autoplayShots.empty();
        autoplay = std::make_unique<app::Autoplay>(config, driver);
    }

    // The game's events go to the trace and to the built-in player.
    GameEvents& events = GameEvents::get();
    events.stateChanged = [&](const char* name, int value) {
        if (trace) {
            trace->state(name, value);
        }
    };
    events.dialog = [&](const std::string& dialogClass, bool shown) {
        if (trace) {
            trace->dialog(dialogClass, shown);
        }
        if (autoplay) {
            autoplay->onDialog(dialogClass, shown);
        }
    };
    events.caught = [&](const GameEvents::Catch& caught) {
        if (trace) {
            trace->caught(caught);
        }
        if (autoplay) {
            autoplay->onCatch(caught);
        }
    };
    events.lost = [&](int fishId, const std::string& broken) {
        if (trace) {
            trace->lost(fishId, broken);
        }
        if (autoplay) {
            autoplay->onLost(fishId, broken);
        }
    };
    events.warning = [&](const std::string& text) {
        if (trace) {
            trace->warning(text);
        }
    };

    // The game: resources for the screen, language, sound, then the splash, which builds the fishing scene.
    auto game = std::make_unique<GameApp>();
    game->launch();
    director->setAnimationInterval(options.dt);

    auto saveScreenshot = [&](const std::string& path) {
        if (!view) {
            std::fprintf(stderr, "%s: no picture for %s: nothing is drawn\n", program.c_str(), path.c_str());
            return false;
        }
        if (!view->saveScreenshot(path)) {
            std::fprintf(stderr, "%s: cannot write %s\n", program.c_str(), path.c_str());
            return false;
        }
        return true;
    };

    // A window keeps the display's pace; a headless run or a fixed number of frames runs flat out with the
    // fixed frame time.
    const bool paced = !options.headless && options.frames < 0 && !autoplay;
    auto last = std::chrono::steady_clock::now();
    int status = 0;
    double gameTime = 0.0;
    app::RunStats stats;
    std::string summary;
    for (int frameIndex = 0; options.frames < 0 || frameIndex < options.frames; ++frameIndex) {
        if (gStopRequested || director->isEnded()) {
            break;
        }
        if (windowed) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (!handleEvent(event, input, game.get())) {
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
        // A fixed-step run does not let pictures loading in the background take game time: it runs empty
        // frames (dt 0) until they are in, so the same run plays the same on a fast or a slow machine.
        if (!paced) {
            const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (engine::TextureCache::getInstance()->getPendingAsyncCount() > 0 && !gStopRequested &&
                   !director->isEnded() && std::chrono::steady_clock::now() < giveUpAt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                director->setDrawing(!picturesOnly);
                if (view) {
                    view->bindFramebuffer();
                }
                director->mainLoop(0.f);
                if (view && director->isDrawing()) {
                    view->present();
                }
            }
        }
        if (trace) {
            trace->setFrame(std::uint64_t(frameIndex), gameTime);
        }
        // A fixed seed stands for a clock that starts at the seed and runs with the game: every time the
        // game seeds its random numbers from the clock it gets the seed plus the whole game seconds, so a
        // run repeats exactly and still draws anew for each cast.
        if (options.seed >= 0) {
            GameRandom::fixSeed(options.seed + long(gameTime));
        }

        std::vector<std::string> screenshots;
        if (script) {
            for (const app::ScriptCommand* command : script->due(gameTime)) {
                using Kind = app::ScriptCommand::Kind;
                switch (command->kind) {
                    case Kind::Tap:
                        driver.tap(command->x, command->y);
                        break;
                    case Kind::Down:
                        driver.down(command->x, command->y);
                        break;
                    case Kind::Move:
                        driver.move(command->x, command->y);
                        break;
                    case Kind::Up:
                        driver.up(command->x, command->y);
                        break;
                    case Kind::Key:
                        driver.key(command->text);
                        break;
                    case Kind::Accel:
                        driver.holdPose(command->x, command->y, command->z);
                        break;
                    case Kind::Flick:
                        driver.flick();
                        break;
                    case Kind::Jerk:
                        driver.strike();
                        break;
                    case Kind::Screenshot:
                        screenshots.push_back(command->text);
                        break;
                    case Kind::Quit:
                        director->end();
                        break;
                }
            }
        }
        if (autoplay) {
            autoplay->update(gameTime);
            for (const std::string& moment : autoplay->takeScreenshotRequests()) {
                screenshots.push_back(options.autoplayShots + "/" + moment + "-" +
                                      std::to_string(options.width) + "x" + std::to_string(options.height) +
                                      ".png");
            }
            if (autoplay->isFinished() && summary.empty()) {
                // Read while the game data is still open; ending the director takes the scene down.
                summary = autoplay->summary();
                director->end();
            }
        }

        if (!options.screenshot.empty() && frameIndex + 1 == options.frames) {
            screenshots.push_back(options.screenshot);
        }
        // A headless run that only wants pictures draws only the frames it takes them of.
        director->setDrawing(!picturesOnly || !screenshots.empty());

        driver.update();
        input.update(dt);
        const bool fighting =
            SceneFishing::getInstance() && SceneFishing::getInstance()->getState() == ST_ANGLING;
        const auto frameStart = std::chrono::steady_clock::now();
        if (view) {
            view->bindFramebuffer();
        }
        director->mainLoop(dt);
        gameTime += dt;
        for (const std::string& path : screenshots) {
            if (!saveScreenshot(path)) {
                status = 1;
            }
        }
        if (view && director->isDrawing()) {
            view->present();
        }
        if (options.stats) {
            stats.addFrame(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
                fighting);
            stats.markFirstFrame();
        }
    }

    if (autoplay) {
        std::printf("%s\n", summary.empty() ? autoplay->summary().c_str() : summary.c_str());
        std::fflush(stdout);
        if (!autoplay->getFailure().empty()) {
            std::fprintf(stderr, "%s: autoplay stopped: %s\n", program.c_str(),
                         autoplay->getFailure().c_str());
            status = 1;
        } else if (!autoplay->getStoppedEarly().empty()) {
            std::fprintf(stderr, "%s: autoplay stopped after %d of %d casts: %s\n", program.c_str(),
                         autoplay->getCasts(), options.autoplay, autoplay->getStoppedEarly().c_str());
            status = 3;
        } else if (!autoplay->isFinished()) {
            std::fprintf(stderr, "%s: autoplay did not finish its casts\n", program.c_str());
            status = 1;
        }
    }

    if (options.stats) {
        std::fputs(stats.report().c_str(), stdout);
        std::fflush(stdout);
    }
    // The game goes first: it saves the volumes, takes the fishing scene down and closes the game data.
    game.reset();
    director->end();
    director->mainLoop(options.dt);
    GameEvents::reset();
    engine::setLogHook({});
    host::getHost().halt();
    host::setHost(nullptr);
    engine::SettingsStore::resetInstance();
    // Textures go while the GL context still exists.
    engine::Director::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::LabelTTF::purgeCaches();
    view.reset();
    if (ownEvents) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    return status;
}
