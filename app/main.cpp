// The desktop game's entry point: the command line, then one run of the game (app/DesktopRun.h).
#include "app/DesktopRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.ok()) {
        return app::reportCommandLineError(parsed.error);
    }
    if (parsed.options.help || parsed.options.version) {
        return app::printHelpOrVersion(parsed.options);
    }
    app::DesktopRun run(parsed.options);
    return run.run();
}
