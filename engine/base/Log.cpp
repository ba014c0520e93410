/*
 * Formats a printf-style message into one line and passes it to stderr and an optional hook. The
 * mutex, hook and stderr switch are function-local statics, so they are built on first use and
 * also serve a log call made while other globals are being initialised.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& logHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool& logToStderr() {
    static bool enabled = true;
    return enabled;
}

}  // namespace

void log(const char* format, ...) {
    if (!format) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy because a va_list cannot be read twice: "ab%d" with
    // 7 gives 3, so the buffer takes 4 bytes.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }

    std::lock_guard<std::mutex> lock(logMutex());
    if (logToStderr()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (logHook()) {
        logHook()(line);
    }
}

void setLogHook(std::function<void(const std::string& line)> hook) {
    std::lock_guard<std::mutex> lock(logMutex());
    logHook() = std::move(hook);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex());
    logToStderr() = enabled;
}

}  // namespace engine
