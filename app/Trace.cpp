/*
 * Writes game events as lines of JSON to a stream that is either borrowed or owned. The event
 * methods build their own fields as text and pass them to write(), which puts the current frame
 * and time in front and sends the line out. setFrame() should therefore run before a frame's
 * events, which otherwise carry the previous frame's values. Log lines take a detour through
 * isErrorLine(), which lets through only those that sound like failures. A mutex guards the
 * stream, the frame and the time.
 */
#include "app/Trace.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

namespace app {

namespace {

// Entries must be lower case, since isErrorLine() lowers only the line. They match anywhere, even
// within a longer word: "error" also finds "Errors".
const std::string_view kErrorWords[] = {
    "error",         "failed",     "cannot",         "could not",  "not found",
    "not open",      "is missing", "damaged",        "incomplete", "does not compile",
    "does not link", "not usable", "no sheet frame",
};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        // `minimum` is the smallest code point that needs this many bytes; anything below it is
        // overlong. E0 80 80 decodes to 0, under 0x800, and is refused.
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not valid UTF-8.
    if (codePoint < minimum || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::unique_ptr<Trace> Trace::open(const std::string& path, std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = "cannot write the trace " + path;
        return nullptr;
    }
    // The trace keeps a pointer to the stream itself. Moving the unique_ptr afterwards hands over
    // ownership without moving the stream, so out_ stays valid for as long as owned_ lives.
    auto trace = std::make_unique<Trace>(*file);
    trace->owned_ = std::move(file);
    return trace;
}

void Trace::setFrame(std::uint64_t frame, double gameTime) {
    // Both values change under one lock, so an event from another thread cannot pair the new frame
    // with the old time.
    std::lock_guard lock(mutex_);
    frame_ = frame;
    gameTime_ = gameTime;
}

// `fields` must be empty or start with a comma, as it follows the type directly. The mutex is not
// recursive, so callers must not hold it.
void Trace::write(const char* type, const std::string& fields) {
    std::lock_guard lock(mutex_);
    char head[96];
    std::snprintf(head, sizeof head,
                  "{\"frame\":%llu,\"t\":%.4f,\"type\":", static_cast<unsigned long long>(frame_), gameTime_);
    *out_ << head << quote(type) << fields << "}\n";
    out_->flush();
}

void Trace::state(const char* stateName, int value) {
    // A null name is written as an empty string.
    write("state", ",\"state\":" + quote(stateName ? stateName : "") + ",\"value\":" + std::to_string(value));
}

void Trace::dialog(const std::string& dialogClass, bool shown) {
    write("dialog",
          ",\"class\":" + quote(dialogClass) + ",\"action\":" + (shown ? "\"shown\"" : "\"closed\""));
}

void Trace::chosen(const GameEvents::Choice& c) {
    // Numbers and booleans need no escaping and go in bare; text fields elsewhere pass through
    // quote().
    write("chosen", ",\"fish\":" + std::to_string(c.fishId) + ",\"bait\":" + std::to_string(c.baitId) +
                        ",\"loc\":" + std::to_string(c.locationId) +
                        ",\"item\":" + (c.collectionItem ? "true" : "false"));
}

void Trace::caught(const GameEvents::Catch& c) {
    write("catch", ",\"fish\":" + std::to_string(c.fishId) + ",\"weight\":" + std::to_string(c.weight) +
                       ",\"size\":" + std::to_string(c.size) + ",\"silver\":" + std::to_string(c.silver) +
                       ",\"experience\":" + std::to_string(c.experience) +
                       ",\"stars\":" + std::to_string(c.stars) + ",\"bait\":" + std::to_string(c.baitId) +
                       ",\"loc\":" + std::to_string(c.locationId) + ",\"item\":" + (c.collectionItem ? "true" : "false"));
}

void Trace::lost(const GameEvents::Loss& l) {
    write("lost", ",\"fish\":" + std::to_string(l.fishId) + ",\"weight\":" + std::to_string(l.weight) +
                      ",\"bait\":" + std::to_string(l.baitId) +
                      ",\"loc\":" + std::to_string(l.locationId) + ",\"item\":" +
                      (l.collectionItem ? "true" : "false") + ",\"broken\":" + quote(l.broken));
}

void Trace::warning(const std::string& text) {
    write("warning", ",\"text\":" + quote(text));
}

void Trace::error(const std::string& line) {
    write("error", ",\"text\":" + quote(line));
}

void Trace::logLine(const std::string& line) {
    // The filter runs before the lock is taken, so ordinary log lines never wait for the stream.
    if (isErrorLine(line)) {
        error(line);
    }
}

bool Trace::isErrorLine(std::string_view line) {
    const std::string lower = lowerCase(line);
    for (std::string_view word : kErrorWords) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Copies plain ASCII and valid UTF-8 as they are and escapes the rest, so the result never
// contains a raw line break that would split an event over two lines.
std::string Trace::quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                // These three bytes are U+FFFD in UTF-8. One replaces each bad byte, so two stray
                // bytes give two marks and the scan picks up again at the next byte.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace app
