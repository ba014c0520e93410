// The desktop game's entry point: reads the command line, sets up files and the director, and runs frames.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void onStopSignal(int) {
    gStopRequested = 1;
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
    if (!options.headless) {
        std::fprintf(stderr, "%s: this build has no window yet; running headless\n", program.c_str());
    }

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(options.dt);
    director->runWithScene(engine::Scene::create());

    // Without a frame count the game keeps the frame rate of a display; with one it runs flat out.
    const bool paced = options.frames < 0;
    const auto frameTime = std::chrono::duration<double>(options.dt);
    auto nextFrame = std::chrono::steady_clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (gStopRequested || director->isEnded()) {
            break;
        }
        director->mainLoop(options.dt);
        if (paced) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            std::this_thread::sleep_until(nextFrame);
        }
    }

    director->end();
    director->mainLoop(options.dt);
    engine::SettingsStore::resetInstance();
    engine::Director::resetInstance();
    return 0;
}
