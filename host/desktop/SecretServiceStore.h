#pragma once

#include <optional>
#include <string>

#include "host/SecretStore.h"

namespace host {

/// The desktop's protected store: the freedesktop Secret Service (GNOME Keyring, KWallet) through
/// libsecret, items of the schema "org.brookvane.Credential" with the attribute "key". When no session bus
/// or no Secret Service answers, the store says it is unavailable and keeps nothing. Calls block briefly
/// on the session bus. Errors are logged without the values.
class SecretServiceStore : public SecretStore {
  public:
    SecretServiceStore();

    bool isAvailable() override;
    std::optional<std::string> load(const std::string& key) override;
    bool save(const std::string& key, const std::string& value) override;
    bool erase(const std::string& key) override;

  private:
    // Checked once: a session without a bus does not grow one later.
    std::optional<bool> available_;
};

}  // namespace host
