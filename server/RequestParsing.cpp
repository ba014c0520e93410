/*
 * Checks and decodes the text parts of a request: form bodies, e-mail addresses, Base64 and
 * idempotency keys. Malformed input is refused as a whole, with an empty optional or false, and
 * never repaired. parseForm splits the raw body first, then percent-decodes each part and checks
 * the decoded bytes as UTF-8. The functions keep no state between calls.
 */
#include "server/RequestParsing.h"

#include <cctype>
#include <cstdint>

namespace accounts {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decodes form encoding, where '+' stands for a space. The result can hold any byte, so the caller
// has to check it as UTF-8.
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1
            // = 65, the letter A.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool isLocalChar(char c) {
    static constexpr std::string_view kAllowed = "!#$%&'*+/=?^_`{|}~-.";
    return std::isalnum(static_cast<unsigned char>(c)) || kAllowed.find(c) != std::string_view::npos;
}

}  // namespace

// The lead byte tells how many continuation bytes follow and gives the top bits; each continuation
// byte adds six. C3 A9 gives 3 * 64 + 41 = 233.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses a code written in more bytes than it needs, so each character has one spelling:
        // C0 AF would give 0x2F, below the 0x80 that two bytes start at. Surrogates and codes
        // above 0x10FFFF are not characters either.
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::optional<std::map<std::string, std::string>> parseForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    if (body.empty()) {
        return fields;
    }
    std::size_t start = 0;
    // `<=` gives a trailing '&' one more, empty pair, which is refused for lack of '='; "a=1&"
    // therefore fails. After the last pair `start` is size + 1 and the loop ends.
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        // Only the first '=' separates, so "psw=a=b" has the value "a=b". Decoding after the split
        // keeps an encoded "%26" inside its value.
        auto name = percentDecode(pair.substr(0, equals));
        auto value = percentDecode(pair.substr(equals + 1));
        // A repeated name is refused rather than letting one value win; names are compared
        // decoded, so "a" and "%61" are the same.
        if (!name || !value || name->empty() || !isValidUtf8(*name) || !isValidUtf8(*value) ||
            fields.count(*name) != 0) {
            return std::nullopt;
        }
        fields.emplace(std::move(*name), std::move(*value));
        start = end + 1;
    }
    return fields;
}

// Capital letters pass in the local part but not in the domain, so an address should go through
// toLower first.
bool isValidEmail(std::string_view text) {
    if (text.size() > 254) {
        return false;
    }
    const std::size_t at = text.find('@');
    // `at` is also the length of the local part: 1 to 64 characters, with one '@' in the whole
    // text.
    if (at == std::string_view::npos || at == 0 || at > 64 ||
        text.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view local = text.substr(0, at);
    for (char c : local) {
        if (!isLocalChar(c)) {
            return false;
        }
    }
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) {
        return false;
    }
    std::string_view domain = text.substr(at + 1);
    int labels = 0;
    while (true) {
        const std::size_t dot = domain.find('.');
        const std::string_view label = domain.substr(0, dot);
        // Testing for an empty label first keeps front() and back() valid, and also refuses
        // "a@b..c" and a domain ending in a dot.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            if (!(std::islower(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c)) || c == '-')) {
                return false;
            }
        }
        ++labels;
        if (dot == std::string_view::npos) {
            break;
        }
        domain = domain.substr(dot + 1);
    }
    // A single label such as "a@localhost" is not enough.
    return labels >= 2;
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast matters: tolower is undefined for negative char values, which bytes above 0x7F
        // can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Each group of four characters carries 24 bits, less one byte for each '='. "TWE=" gives the two
// bytes "Ma"; empty text gives an empty string.
std::optional<std::string> decodeBase64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t bits = 0;
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only at the end of the last group, at most two.
                if (i + 4 != text.size() || k < 2) {
                    return std::nullopt;
                }
                ++padding;
                // The shift keeps the earlier bits in place, so the bytes below are cut out the
                // same way with or without padding.
                bits <<= 6;
                continue;
            }
            if (padding > 0) {
                return std::nullopt;
            }
            const std::size_t value = kAlphabet.find(c);
            if (value == std::string_view::npos) {
                return std::nullopt;
            }
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<char>((bits >> 16) & 0xFF));
        if (padding < 2) {
            out.push_back(static_cast<char>((bits >> 8) & 0xFF));
        }
        if (padding < 1) {
            out.push_back(static_cast<char>(bits & 0xFF));
        }
    }
    return out;
}

// An empty key is refused here because claimBonus takes an empty string to mean that no key was
// sent.
bool isValidIdempotencyKey(std::string_view key) {
    if (key.empty() || key.size() > 128) {
        return false;
    }
    for (char c : key) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

}  // namespace accounts
