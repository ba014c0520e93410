#pragma once

#include <memory>
#include <optional>
#include <string>

namespace host {

/// The platform's protected storage for credentials (encrypted at rest, outside the game's files): the
/// desktop's Secret Service, Android's keystore. Values are kept by key name. Main thread only.
class SecretStore {
  public:
    virtual ~SecretStore() = default;

    /// True when the store can be reached now; while false every call fails and nothing is kept.
    virtual bool isAvailable() = 0;
    /// The value of `key`; none when there is none or the store cannot be reached.
    virtual std::optional<std::string> load(const std::string& key) = 0;
    /// Keeps `value` under `key`, replacing an older one; false when it could not be kept.
    virtual bool save(const std::string& key, const std::string& value) = 0;
    /// Forgets `key`; true when no value is left under it.
    virtual bool erase(const std::string& key) = 0;

    /// The store the game uses: the one installed, else a store that is never available (so secrets are
    /// kept for the run only). Borrowed; valid until the next install.
    static SecretStore& get() {
        SecretStore* store = slot().get();
        return store != nullptr ? *store : unavailable();
    }
    /// Installs the platform's store for the run; null puts the unavailable one back.
    static void install(std::unique_ptr<SecretStore> store) { slot() = std::move(store); }

  private:
    class Unavailable;
    static std::unique_ptr<SecretStore>& slot() {
        static std::unique_ptr<SecretStore> installed;
        return installed;
    }
    static SecretStore& unavailable();
};

/// The store of a platform without protected storage: never available, keeps nothing.
class SecretStore::Unavailable : public SecretStore {
  public:
    bool isAvailable() override { return false; }
    std::optional<std::string> load(const std::string&) override { return std::nullopt; }
    bool save(const std::string&, const std::string&) override { return false; }
    bool erase(const std::string&) override { return false; }
};

inline SecretStore& SecretStore::unavailable() {
    static Unavailable none;
    return none;
}

}  // namespace host
