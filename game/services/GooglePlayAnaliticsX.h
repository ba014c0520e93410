#pragma once

#include <string>

/// The host's analytics service.
class GooglePlayAnaliticsX {
  public:
    /// Hands one event, tagged with its screen, to the host (reportAnalitics).
    static void report(const std::string& screen, const std::string& category, const std::string& action,
                       const std::string& label, int value);
};
