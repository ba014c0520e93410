// Input scripts (--script): what parses is a list of commands in time order that a runner plays to the end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ScriptParseResult result = app::parseScript(text, "fuzz.script");
    if (!result.ok()) {
        // Searching backwards from position 0 can match only at the start, so the message has to
        // open with the name given to the parser.
        FUZZ_CHECK(result.error.rfind("fuzz.script:", 0) == 0);
        return 0;
    }
    // Starting from zero makes the first comparison refuse a negative time too; equal times pass.
    double last = 0.0;
    for (const app::ScriptCommand& command : result.commands) {
        FUZZ_CHECK(std::isfinite(command.time) && command.time >= last);
        FUZZ_CHECK(std::isfinite(command.x) && std::isfinite(command.y) && std::isfinite(command.z));
        FUZZ_CHECK(command.line >= 1);
        FUZZ_CHECK(app::scriptCommandName(command.kind) != nullptr);
        last = command.time;
    }
    // Counted before the commands are moved into the runner.
    const size_t count = result.commands.size();
    app::ScriptRunner runner(std::move(result.commands));
    // Two steps split the list: for times 1 and 4 the first call asks for time 2 and the second
    // for the rest. A command lost or handed out twice changes the sum.
    size_t handed = runner.due(last / 2).size();
    handed += runner.due(std::numeric_limits<double>::infinity()).size();
    FUZZ_CHECK(handed == count && runner.finished());
    return 0;
}
