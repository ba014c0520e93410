#include "app/DesktopRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "app/Autoplay.h"
#include "app/DesktopInput.h"
#include "app/DesktopWindow.h"
#include "app/InputDriver.h"
#include "app/ResourceCheck.h"
#include "app/RunStats.h"
#include "app/TerminalText.h"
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
#include "game/data/DataModel.h"
#include "game/data/DataPaths.h"
#include "game/fishing/SceneFishing.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameRandom.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/StateFishing.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/SecretServiceStore.h"

namespace app {

namespace {

const char* const kProgram = "brookvane";

// Game seconds the progress database may take to open after the fishing scene is up (a restore of a
// backup is answered on a later frame).
constexpr double kDataOpenGrace = 2.0;
// Wall seconds a fixed-step run waits for pictures loading in the background before going on.
constexpr int kPictureWaitLimit = 30;

volatile std::sig_atomic_t gStopRequested = 0;

void onStopSignal(int) {
    gStopRequested = 1;
}

// The desktop platform around the game: backups in the data folder, local game services, analytics file.
void installDesktopHost(const Options& options) {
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

// True when the lake takes the cast and strike keys: no dialog is on the fishing scene and no full screen
// (records, shop, quest, ...) is open. The tutorial's dimming holds nothing back: its lessons ask for a cast.
bool lakeTakesGestureKeys() {
    SceneFishing* scene = SceneFishing::getInstance();
    if (!scene || engine::Director::getInstance()->getRunningScene() != scene) {
        return true;
    }
    if (scene->getState() >= ST_ACHIEVEMENT) {
        return false;
    }
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<LayerDialog*>(child.get()) != nullptr) {
            return false;
        }
    }
    return true;
}

// Passes one SDL event on: text and editing keys to a focused edit box first, everything else to the
// desktop input; the window leaving and regaining the focus pauses and resumes the game as a phone app is
// paused in the background. False when the window was closed.
bool handleEvent(const SDL_Event& event, DesktopInput& input, GameApp* game) {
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

int reportCommandLineError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, message.c_str(), kProgram);
    return kExitBadCommand;
}

int printHelpOrVersion(const Options& options) {
    if (options.help) {
        std::fputs(usageText(kProgram).c_str(), stdout);
    } else {
        std::printf("%s %s\n", kProgram, BROOKVANE_VERSION);
    }
    return kExitDone;
}

DesktopRun::DesktopRun(Options options)
    : options_(std::move(options)), stats_(std::make_unique<RunStats>()) {}

DesktopRun::~DesktopRun() {
    tearDown();
}

int DesktopRun::run() {
    if (!prepareFiles() || !prepareInputs() || !openWindow()) {
        return status_;
    }
    startGame();
    loop();
    judge();
    tearDown();
    return status_;
}

bool DesktopRun::fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    if (status_ == kExitDone) {
        status_ = status;
    }
    return false;
}

// The language, the resources and the data folder: everything the game reads or writes must be usable
// before a window opens, so a wrong folder is told at once instead of as a game that cannot play.
bool DesktopRun::prepareFiles() {
    if (!options_.language.empty()) {
        std::optional<engine::LanguageType> language = engine::Device::parseLanguage(options_.language);
        if (!language) {
            return fail(kExitBadCommand, "unknown language " + quoteForTerminal(options_.language));
        }
        engine::Device::setLanguageOverride(*language);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAppName(GameApp::kAppName);
    std::error_code noExecutable;
    const std::string resources =
        !options_.resourcesDir.empty()
            ? options_.resourcesDir
            : findResources(std::filesystem::read_symlink("/proc/self/exe", noExecutable).string(),
                            BROOKVANE_DEFAULT_RESOURCES);
    if (std::string why = checkResources(resources); !why.empty()) {
        return fail(kExitUnusable, why);
    }
    files->setResourceRoot(resources);
    const std::string data = options_.dataDir.empty() ? files->getWritablePath() : options_.dataDir;
    if (std::string why = checkDataFolder(data); !why.empty()) {
        return fail(kExitUnusable, why);
    }
    if (!options_.dataDir.empty()) {
        files->setWritablePath(options_.dataDir);
    }
    return true;
}

// The script is read before anything starts, so a mistake in it costs no start-up; so are the trace and
// the player's picture folder.
bool DesktopRun::prepareInputs() {
    if (!options_.script.empty()) {
        ScriptParseResult parsed = loadScript(options_.script);
        if (!parsed.ok()) {
            return fail(kExitBadCommand, parsed.error);
        }
        for (const ScriptCommand& command : parsed.commands) {
            scriptTakesScreenshots_ |= command.kind == ScriptCommand::Kind::Screenshot;
        }
        script_ = std::make_unique<ScriptRunner>(std::move(parsed.commands));
    }
    if (!options_.trace.empty()) {
        std::string error;
        trace_ = Trace::open(options_.trace, error);
        if (!trace_) {
            return fail(kExitUnusable, error);
        }
        engine::setLogHook([trace = trace_.get()](const std::string& line) { trace->logLine(line); });
    }
    if (!options_.autoplayShots.empty() &&
        !engine::FileUtils::getInstance()->createDirectory(options_.autoplayShots)) {
        return fail(kExitUnusable, "cannot use the folder " + escapeForTerminal(options_.autoplayShots));
    }
    return true;
}

// A window unless headless; headless runs draw offscreen only when a picture is wanted. The game's frame
// is portrait: a window of another shape shows it scaled and centred between bars.
bool DesktopRun::openWindow() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(options_.dt);
    const bool wantsPictures = options_.offscreen || !options_.screenshot.empty() ||
                               scriptTakesScreenshots_ || !options_.autoplayShots.empty();
    PixelSize frame = DesktopWindow::framePixelsFor(options_.width, options_.height);
    if (!options_.headless || wantsPictures) {
        DesktopWindow::Setup setup;
        setup.width = options_.width;
        setup.height = options_.height;
        setup.sizeGiven = options_.sizeGiven;
        setup.offscreen = options_.headless;
        setup.renderScale =
            DesktopWindow::chooseRenderScale(options_.renderScale, *engine::SettingsStore::getInstance());
        std::string error;
        window_ = DesktopWindow::open(setup, engine::SettingsStore::getInstance(), error);
        if (!window_) {
            return fail(kExitUnusable, error);
        }
        frame = window_->getFrame();
        auto renderer = std::make_unique<engine::GLRenderer>();
        renderer->setCrossFadeInOnePass(!window_->getView().isSoftwareRasterizer());
        director->setRenderer(std::move(renderer));
    }
    director->setFrameSize(engine::Size(float(frame.width), float(frame.height)));
    director->setDesignSize(engine::Size(float(frame.width), float(frame.height)));
    if (window_) {
        const PixelSize drawn = window_->getRenderPixels();
        director->setRenderPixels(engine::Size(float(drawn.width), float(drawn.height)));
    }
    windowed_ = window_ && !options_.headless;
    // Headless with pictures asked for but not --offscreen: only the pictured frames are drawn.
    picturesOnly_ = window_ && options_.headless && !options_.offscreen;
    return true;
}

// The host, the input, the built-in player, the game's events, then the game itself: resources for the
// screen, language, sound and the splash, which builds the fishing scene.
void DesktopRun::startGame() {
    installDesktopHost(options_);
    // Without a window SDL's event layer still holds the keyboard state the desktop input reads; text entry
    // starts off, as it does in a window.
    ownEvents_ = !SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_StopTextInput();
    }
    // Desktop input always runs: a headless run still needs the phone's accelerometer stream and the
    // script's and the player's touches, keys and gestures.
    input_ = std::make_unique<DesktopInput>();
    SDL_Window* window = windowed_ ? window_->getView().getWindow() : nullptr;
    if (windowed_) {
        input_->setWindow(window);
        input_->setFrameFit(window_->getFit());
        window_->setFitListener([input = input_.get()](const FrameFit& fit) { input->setFrameFit(fit); });
        input_->openGameControllers();
    }
    input_->setGestureKeysOpen(lakeTakesGestureKeys);
    DesktopInput& input = *input_;
    // The script's and the player's keys reach the window first, as a person's do.
    DesktopWindow* windowed = windowed_ ? window_.get() : nullptr;
    driver_ = std::make_unique<InputDriver>(input, window, [&input, windowed](const SDL_Event& event) {
        if (!windowed || !windowed->handleEvent(event)) {
            handleEvent(event, input, nullptr);
        }
    });
    if (options_.autoplay > 0) {
        Autoplay::Config config;
        config.casts = options_.autoplay;
        config.loseEvery = options_.autoplayLoseEvery;
        config.screenshots = !options_.autoplayShots.empty();
        config.skill = options_.autoplaySkill;
        config.upgrade = options_.autoplayUpgrade;
        config.skillSeed =
            static_cast<std::uint32_t>(options_.seed >= 0 ? options_.seed : std::time(nullptr));
        autoplay_ = std::make_unique<Autoplay>(config, *driver_);
    }
    connectEvents();

    // The desktop keyring keeps the account token and a remembered password. Headless runs (tests, tools)
    // keep no secrets: they never sign in, and they must not wait on a session bus.
    if (!options_.headless) {
        host::SecretStore::install(std::make_unique<host::SecretServiceStore>());
    }
    game_ = std::make_unique<GameApp>();
    game_->launch();
    engine::Director::getInstance()->setAnimationInterval(options_.dt);
    // A window keeps the display's pace; a headless run or a fixed number of frames runs flat out with the
    // fixed frame time.
    paced_ = !options_.headless && options_.frames < 0 && !autoplay_;
}

// The game's events go to the trace and to the built-in player.
void DesktopRun::connectEvents() {
    GameEvents& events = GameEvents::get();
    Trace* trace = trace_.get();
    Autoplay* autoplay = autoplay_.get();
    events.stateChanged = [trace](const char* name, int value) {
        if (trace) {
            trace->state(name, value);
        }
    };
    events.dialog = [trace, autoplay](const std::string& dialogClass, bool shown) {
        if (trace) {
            trace->dialog(dialogClass, shown);
        }
        if (autoplay) {
            autoplay->onDialog(dialogClass, shown);
        }
    };
    events.chosen = [trace](const GameEvents::Choice& chosen) {
        if (trace) {
            trace->chosen(chosen);
        }
    };
    events.caught = [trace, autoplay](const GameEvents::Catch& caught) {
        if (trace) {
            trace->caught(caught);
        }
        if (autoplay) {
            autoplay->onCatch(caught);
        }
    };
    events.lost = [trace, autoplay](const GameEvents::Loss& lost) {
        if (trace) {
            trace->lost(lost);
        }
        if (autoplay) {
            autoplay->onLost(lost);
        }
    };
    events.warning = [trace](const std::string& text) {
        if (trace) {
            trace->warning(text);
        }
    };
}

void DesktopRun::loop() {
    engine::Director* director = engine::Director::getInstance();
    auto last = std::chrono::steady_clock::now();
    for (int frameIndex = 0; options_.frames < 0 || frameIndex < options_.frames; ++frameIndex) {
        if (gStopRequested || director->isEnded()) {
            break;
        }
        if (windowed_) {
            pollWindowEvents();
        }
        float dt = options_.dt;
        if (paced_) {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        } else {
            waitForPictures();
        }
        runFrame(frameIndex, dt);
    }
}

void DesktopRun::pollWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (window_->handleEvent(event)) {
            continue;
        }
        if (!handleEvent(event, *input_, game_.get())) {
            engine::Director::getInstance()->end();
        }
    }
}

// A fixed-step run does not let pictures loading in the background take game time: it runs empty frames
// (dt 0) until they are in, so the same run plays the same on a fast or a slow machine.
void DesktopRun::waitForPictures() {
    engine::Director* director = engine::Director::getInstance();
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(kPictureWaitLimit);
    while (engine::TextureCache::getInstance()->getPendingAsyncCount() > 0 && !gStopRequested &&
           !director->isEnded() && std::chrono::steady_clock::now() < giveUpAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director->setDrawing(!picturesOnly_);
        if (window_) {
            window_->getView().bindFramebuffer();
        }
        director->mainLoop(0.f);
        if (window_ && director->isDrawing()) {
            window_->getView().present();
        }
    }
}

void DesktopRun::runFrame(int frameIndex, float dt) {
    engine::Director* director = engine::Director::getInstance();
    if (trace_) {
        trace_->setFrame(std::uint64_t(frameIndex), gameTime_);
    }
    // A fixed seed stands for a clock that starts at the seed and runs with the game: every time the game
    // seeds its random numbers from the clock it gets the seed plus the whole game seconds, so a run
    // repeats exactly and still draws anew for each cast.
    if (options_.seed >= 0) {
        GameRandom::fixSeed(options_.seed + long(gameTime_));
    }
    screenshots_.clear();
    if (script_) {
        for (const ScriptCommand* command : script_->due(gameTime_)) {
            runScriptCommand(*command, *this);
        }
    }
    if (autoplay_) {
        autoplay_->update(gameTime_);
        for (const std::string& moment : autoplay_->takeScreenshotRequests()) {
            screenshots_.push_back(options_.autoplayShots + "/" + moment + "-" +
                                   std::to_string(options_.width) + "x" + std::to_string(options_.height) +
                                   ".png");
        }
        if (autoplay_->isFinished() && summary_.empty()) {
            // Read while the game data is still open; ending the director takes the scene down.
            summary_ = autoplay_->summary();
            director->end();
        }
    }
    watchGame();
    if (!options_.screenshot.empty() && frameIndex + 1 == options_.frames) {
        screenshots_.push_back(options_.screenshot);
    }
    // A headless run that only wants pictures draws only the frames it takes them of.
    director->setDrawing(!picturesOnly_ || !screenshots_.empty());

    driver_->update();
    input_->update(dt);
    const bool fighting =
        SceneFishing::getInstance() && SceneFishing::getInstance()->getState() == ST_ANGLING;
    const auto frameStart = std::chrono::steady_clock::now();
    if (window_) {
        window_->getView().bindFramebuffer();
    }
    director->mainLoop(dt);
    gameTime_ += dt;
    for (const std::string& path : screenshots_) {
        if (!saveScreenshot(path)) {
            status_ = kExitUnusable;
        }
    }
    if (window_ && director->isDrawing()) {
        window_->getView().present();
    }
    if (options_.stats) {
        stats_->addFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
                         fighting);
        stats_->markFirstFrame();
    }
}

// Once the lake is shown the game must have opened its progress database: a game that cannot keep
// progress is no game to play on, and the player would only see empty tackle.
void DesktopRun::watchGame() {
    if (dataChecked_ || !SceneFishing::getInstance()) {
        return;
    }
    if (sceneSeenAt_ < 0) {
        sceneSeenAt_ = gameTime_;
    }
    std::string why;
    if (DataModel::getDataModel()->isOpen()) {
        why = checkProgressFile(DataModel::GetSecondDBPath());
    } else if (gameTime_ - sceneSeenAt_ > kDataOpenGrace) {
        why = "the progress database in " +
              escapeForTerminal(engine::FileUtils::getInstance()->getWritablePath()) + " could not be opened";
    } else {
        return;
    }
    dataChecked_ = true;
    if (!why.empty()) {
        fail(kExitUnusable, why);
        engine::Director::getInstance()->end();
    }
}

bool DesktopRun::saveScreenshot(const std::string& path) {
    if (!window_) {
        std::fprintf(stderr, "%s: no picture for %s: nothing is drawn\n", kProgram,
                     escapeForTerminal(path).c_str());
        return false;
    }
    if (!window_->getView().saveScreenshot(path)) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, escapeForTerminal(path).c_str());
        return false;
    }
    return true;
}

// The built-in player's summary and verdict, and the figures asked for.
void DesktopRun::judge() {
    if (autoplay_) {
        std::printf("%s\n", summary_.empty() ? autoplay_->summary().c_str() : summary_.c_str());
        std::fflush(stdout);
        if (!autoplay_->getFailure().empty()) {
            fail(kExitUnusable, "autoplay stopped: " + autoplay_->getFailure());
        } else if (!autoplay_->getStoppedEarly().empty()) {
            fail(kExitOutOfTackle, "autoplay stopped after " + std::to_string(autoplay_->getCasts()) +
                                       " of " + std::to_string(options_.autoplay) +
                                       " casts: " + autoplay_->getStoppedEarly());
        } else if (!autoplay_->isFinished() && status_ == kExitDone) {
            fail(kExitUnusable, "autoplay did not finish its casts");
        }
    }
    if (options_.stats) {
        std::fputs(stats_->report().c_str(), stdout);
        std::fflush(stdout);
    }
}

// The game goes first: it saves the volumes, takes the fishing scene down and closes the game data. Then
// the host, the settings, the director and the caches, while the GL context still exists for the textures.
void DesktopRun::tearDown() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    if (!game_) {
        // Stopped before the game started: nothing of it to take down.
        engine::setLogHook({});
        window_.reset();
        return;
    }
    if (windowed_) {
        window_->keepState(*engine::SettingsStore::getInstance());
    }
    engine::Director* director = engine::Director::getInstance();
    game_.reset();
    host::SecretStore::install(nullptr);
    director->end();
    director->mainLoop(options_.dt);
    GameEvents::reset();
    engine::setLogHook({});
    host::getHost().halt();
    host::setHost(nullptr);
    engine::SettingsStore::resetInstance();
    engine::Director::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::LabelTTF::purgeCaches();
    autoplay_.reset();
    driver_.reset();
    input_.reset();
    window_.reset();
    if (ownEvents_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

void DesktopRun::tap(float fx, float fy) {
    driver_->tap(fx, fy);
}
void DesktopRun::down(float fx, float fy) {
    driver_->down(fx, fy);
}
void DesktopRun::move(float fx, float fy) {
    driver_->move(fx, fy);
}
void DesktopRun::up(float fx, float fy) {
    driver_->up(fx, fy);
}
void DesktopRun::key(const std::string& name) {
    driver_->key(name);
}
void DesktopRun::holdPose(float x, float y, float z) {
    driver_->holdPose(x, y, z);
}
void DesktopRun::flick() {
    driver_->flick();
}
void DesktopRun::jerk() {
    driver_->strike();
}
void DesktopRun::focus(bool focused) {
    // The same event a window gets, through the same handler, so the game pauses as it would for real.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    handleEvent(event, *input_, game_.get());
}
void DesktopRun::screenshot(const std::string& path) {
    screenshots_.push_back(path);
}
void DesktopRun::quit() {
    engine::Director::getInstance()->end();
}

}  // namespace app
