/*
 * Rewrites arbitrary bytes as text that a terminal shows without acting on it. escapeForTerminal()
 * walks the input, copying whole UTF-8 characters that utf8Length() accepts and turning control
 * characters and stray bytes into visible escapes. quoteForTerminal() builds on it and adds the
 * quotes.
 */
#include "app/TerminalText.h"

#include <cstdint>
#include <cstdio>

namespace app {

namespace {

// Length of the valid UTF-8 character starting at text[at] that is no C1 control, or 0.
size_t utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(at);
    size_t length = 0;
    std::uint32_t code = 0;
    // 0x80 to 0xC1 cannot start a character: they are continuation bytes or would begin an
    // overlong two-byte form. That is why the overlong test below covers lengths 3 and 4 only.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C1 controls are valid UTF-8 but still control characters: C2 9B decodes to 0x9B, which some
    // terminals take as the start of a control sequence.
    const bool c1Control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || c1Control || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

void appendHex(std::string& out, std::uint8_t byte) {
    // Room for the backslash, the x, two digits and the terminating zero.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

}  // namespace

std::string escapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const std::uint8_t byte = std::uint8_t(text[i]);
        if (byte >= 0x80) {
            if (const size_t length = utf8Length(text, i)) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                // Only one byte is escaped before the scan goes on, so a good character after a
                // broken one survives: E2 28 becomes \xE2 followed by "(".
                appendHex(out, byte);
                ++i;
            }
            continue;
        }
        switch (byte) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            // Doubled so that a backslash and an "n" in the input cannot be confused with an
            // escaped newline.
            case '\\':
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    appendHex(out, byte);
                } else {
                    out += char(byte);
                }
                break;
        }
        ++i;
    }
    return out;
}

std::string quoteForTerminal(std::string_view text) {
    std::string out = "\"";
    // Quotes are escaped after the other characters; the other way round, the backslash added here
    // would itself be doubled.
    for (char c : escapeForTerminal(text)) {
        if (c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace app
