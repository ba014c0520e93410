#pragma once

#include <string>
#include <vector>

namespace host::desktop {

/// Opens web pages and local files in the user's programs by running a launcher (xdg-open by default)
/// directly, without a shell, with the address as its one argument. Only http, https and file addresses
/// without control characters are accepted, so nothing in an address can become a command or an option.
class UrlOpener {
  public:
    /// `command` is the launcher and its leading arguments; an empty command opens nothing (headless runs).
    explicit UrlOpener(std::vector<std::string> command = {"xdg-open"});

    /// True when `url` is an address the opener accepts.
    static bool isSafeUrl(const std::string& url);
    /// Starts the launcher for `url` and returns at once (the launcher is reaped in the background); false
    /// when the address is refused, there is no launcher or it cannot be started (logged).
    bool open(const std::string& url) const;

  private:
    std::vector<std::string> command_;
};

}  // namespace host::desktop
