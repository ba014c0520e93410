// The command line: the input is the arguments, one per line. Whatever is passed, parsing gives options
// within their ranges or an error message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"brookvane"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(char(data[i]));
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    argv.push_back(nullptr);

    const app::ParseResult result = app::parseOptions(int(words.size()), argv.data());
    if (!result.ok()) {
        return 0;
    }
    const app::Options& o = result.options;
    FUZZ_CHECK(o.frames >= -1);
    FUZZ_CHECK(o.dt > 0.f);
    FUZZ_CHECK(o.width > 0 && o.height > 0 && o.width <= 8192 && o.height <= 8192);
    FUZZ_CHECK(o.autoplay >= 0 && o.autoplayLoseEvery >= 0);
    if (o.help) {
        FUZZ_CHECK(!app::usageText("brookvane").empty());
    }
    return 0;
}
