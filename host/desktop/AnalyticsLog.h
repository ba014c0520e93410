#pragma once

#include <string>

namespace host::desktop {

/// The desktop's analytics service: every reported event is appended as one JSON object per line
/// ("JSON lines") to a file, e.g. {"time":"2024-05-01T10:00:00Z","screen":"IDLE","category":"FISH_LOC",
/// "action":"FISH_CATCH_LOC_2","label":"14","value":0}. Texts are escaped; invalid UTF-8 becomes U+FFFD.
class AnalyticsLog {
  public:
    /// Events go to `path` (the file and its folder are created when the first event comes).
    explicit AnalyticsLog(std::string path);

    /// Appends one event; false when the file cannot be written (logged).
    bool append(const std::string& screen, const std::string& category, const std::string& action,
                const std::string& label, int value) const;
    /// The file written to.
    const std::string& getPath() const { return path_; }

    /// `text` as a JSON string literal with its quotes.
    static std::string jsonString(const std::string& text);

  private:
    std::string path_;
};

}  // namespace host::desktop
