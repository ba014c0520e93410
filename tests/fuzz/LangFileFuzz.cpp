// Language files as the game reads them (Lang) and as the language compiler's reader sees them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/shell/Lang.h"
#include "tools/langc/LangFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    Lang::loadFromData(bytes);
    for (int i = -1; i <= Lang::kStringCount; ++i) {
        const std::wstring wide = Lang::getStrWide(i);
        const std::string& utf8 = Lang::getStrUtf8(i);
        FUZZ_CHECK(utf8.size() <= 3 * wide.size());
        FUZZ_CHECK(wide.size() <= bytes.size());
    }

    // The compiler's reader promises to read a file exactly as the game does.
    const langc::LangFile::Contents contents = langc::LangFile::decode(bytes);
    FUZZ_CHECK(contents.strings.size() == size_t(langc::kStringCount));
    for (int i = 0; i < Lang::kStringCount; ++i) {
        const std::wstring& game = Lang::getStrWide(i);
        FUZZ_CHECK(std::u32string(game.begin(), game.end()) == contents.strings[size_t(i)]);
    }
    Lang::destroy();
    return 0;
}
