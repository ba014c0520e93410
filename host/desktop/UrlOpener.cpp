/*
 * Checks an address and passes it to a launcher program as the last argument. open() refuses what
 * isSafeUrl() rejects, builds the argument array from command_, spawns the process and leaves a
 * detached thread to wait for its end.
 */
#include "host/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace host::desktop {

UrlOpener::UrlOpener(std::vector<std::string> command) : command_(std::move(command)) {}

bool UrlOpener::isSafeUrl(const std::string& url) {
    static const char* const schemes[] = {"https://", "http://", "file://"};
    bool known = false;
    for (const char* scheme : schemes) {
        known = known || url.compare(0, std::strlen(scheme), scheme) == 0;
    }
    if (!known || url.size() > 4096) {
        return false;
    }
    // Read as unsigned, UTF-8 bytes from 0x80 up are not negative and so do not count as control
    // characters.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::open(const std::string& url) const {
    if (!isSafeUrl(url)) {
        engine::log("UrlOpener: refused to open %s", url.c_str());
        return false;
    }
    if (command_.empty()) {
        engine::log("UrlOpener: no launcher set; not opening %s", url.c_str());
        return false;
    }
    // The array borrows its pointers from command_ and url, which both outlive the spawn call, and
    // must end with null.
    std::vector<char*> argv;
    for (const std::string& part : command_) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(const_cast<char*>(url.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is returned directly, not left in errno.
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine::log("UrlOpener: cannot start %s: %s", argv[0], std::strerror(error));
        return false;
    }
    // The launcher may run for a while (a browser it starts outlives it); reaping it off the main thread
    // keeps the game from leaving a zombie process and from waiting.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then started again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace host::desktop
