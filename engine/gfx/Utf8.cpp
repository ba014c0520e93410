/*
 * Converts between UTF-8 bytes and code points, working out each sequence length from the lead
 * byte when decoding and from the value's size when encoding.
 */
#include "engine/gfx/Utf8.h"

namespace engine {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 0;
        // Stray continuation bytes and sequences cut off by the end of the text land here, costing
        // one byte each.
        if (n == 0 || i + n > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits: E2 82 AC starts as 2, then becomes 0x82 and finally
        // 0x20AC.
        char32_t code = n == 1 ? lead : lead & (0xFF >> (n + 1));
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char c = static_cast<unsigned char>(text[i + k]);
            ok = ok && (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        out.push_back(ok ? code : char32_t(0xFFFD));
        // After a bad sequence just the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? n : 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& codes) {
    std::string out;
    for (char32_t c : codes) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // For example, 0xE9 becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
