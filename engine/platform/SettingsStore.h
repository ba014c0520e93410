#pragma once

#include <map>
#include <string>

namespace engine {

/// The player's stored settings: strings, integers and booleans by key, kept in the file "settings.txt" in
/// the writable folder. Every set writes the file at once, atomically, so nothing is lost when the game
/// stops. A file that cannot be read back (damaged) is moved aside as "settings.txt.damaged-YYYYMMDD-HHMMSS"
/// (never deleted) and the store starts empty, with a logged message. Main-thread only.
///
/// File format: the line "# <app name> settings 1" (the name given to FileUtils::setAppName), then one
/// "key=value" line per entry (sorted by key;
/// '\\', '=' in keys, and line breaks are escaped as "\\\\", "\\=", "\\n", "\\r"), then the line "# end".
class SettingsStore {
  public:
    /// The store, loaded from the writable folder on first use.
    static SettingsStore* getInstance();
    /// Drops the store (for tests); the next getInstance() reads the file again.
    static void resetInstance();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The value, or `defaultValue` when the key is missing.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    /// The value, or `defaultValue` when the key is missing or does not hold an integer.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    /// The value, or `defaultValue` when the key is missing or does not hold "true"/"false".
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    /// Removes a key (no-op when missing).
    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    /// Writes the file if a write failed earlier; true when the file holds every value.
    bool flush();
    /// The file's full path.
    const std::string& getFilePath() const { return path_; }

  private:
    SettingsStore();
    ~SettingsStore() = default;
    void load();
    bool save();
    void set(const std::string& key, std::string value);

    std::string path_;
    std::string header_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

}  // namespace engine
