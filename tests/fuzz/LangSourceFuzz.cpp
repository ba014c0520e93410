// The language compiler's text sources: what parses must compile into a file that the compiler's reader
// and the game both read back as the same strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "game/shell/Lang.h"
#include "tools/langc/LangFile.h"
#include "tools/langc/LangSource.h"
#include "tools/langc/Utf8.h"

// Parses the input, encodes the strings and reads the bytes back through both LangFile and Lang,
// comparing each result with the strings first parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<std::u32string> strings;
    std::vector<langc::LangSource::Error> errors;
    const bool parsed = langc::LangSource::parse(source, strings, errors);
    // Must agree both ways: a failed parse reports at least one error, a successful one none.
    FUZZ_CHECK(parsed == errors.empty());
    if (!parsed) {
        return 0;
    }
    FUZZ_CHECK(strings.size() == size_t(langc::kStringCount));

    std::string bytes, error;
    // Parsed strings may still be refused here, provided the encoder gives a reason.
    if (!langc::LangFile::encode(strings, bytes, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const langc::LangFile::Contents contents = langc::LangFile::decode(bytes);
    FUZZ_CHECK(contents.recordsComplete);
    FUZZ_CHECK(contents.lengthCount == langc::kStringCount);
    FUZZ_CHECK(contents.strings == strings);

    // Loaded only after both early returns, so those paths need no destroy.
    Lang::loadFromData(bytes);
    for (int i = 0; i < Lang::kStringCount; ++i) {
        const std::wstring& game = Lang::getStrWide(i);
        // Widens each wchar_t separately, without joining surrogate pairs.
        FUZZ_CHECK(std::u32string(game.begin(), game.end()) == strings[size_t(i)]);
        FUZZ_CHECK(Lang::getStrUtf8(i) == langc::Utf8::encode(strings[size_t(i)]));
    }
    Lang::destroy();
    return 0;
}
