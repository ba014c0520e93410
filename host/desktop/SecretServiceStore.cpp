/*
 * Stores secrets in the desktop's Secret Service, one item per key. load(), save() and erase()
 * first ask isAvailable(), which probes the service on the first call and remembers the answer,
 * and then make one blocking libsecret call. They find an item by the shared schema and its "key"
 * attribute. A GError from such a call goes to logError(), which also frees it.
 */
#include "host/desktop/SecretServiceStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace host {

namespace {

// The object is static because callers keep only a pointer to it. The entry with a null name ends
// the attribute list.
const SecretSchema* schema() {
    static const SecretSchema credential = {"org.brookvane.Credential",
                                            SECRET_SCHEMA_NONE,
                                            {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
                                            0,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr};
    return &credential;
}

// Without a session bus libsecret would try to start one through X11; there is nothing to ask then.
bool hasSessionBus() {
    // The address variable wins when it is set and not empty; otherwise the usual socket is looked
    // for, for example /run/user/1000/bus.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime != nullptr && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0;
}

// Takes over the error and frees it, so a caller must not use it afterwards.
void logError(const char* what, GError* error) {
    engine::log("SecretServiceStore: %s failed: %s", what, error != nullptr ? error->message : "unknown");
    if (error != nullptr) {
        g_error_free(error);
    }
}

}  // namespace

SecretServiceStore::SecretServiceStore() = default;

bool SecretServiceStore::isAvailable() {
    // This asks whether an answer is stored, not what it is, so a remembered false is not probed
    // again.
    if (!available_) {
        available_ = false;
        if (hasSessionBus()) {
            GError* error = nullptr;
            SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
            if (service == nullptr) {
                logError("reaching the Secret Service", error);
            } else {
                // Only reaching the service matters here, so the reference is given back at once.
                g_object_unref(service);
                available_ = true;
            }
        }
        if (!*available_) {
            engine::log("SecretServiceStore: no Secret Service; secrets are kept for this run only");
        }
    }
    return *available_;
}

std::optional<std::string> SecretServiceStore::load(const std::string& key) {
    if (!isAvailable()) {
        return std::nullopt;
    }
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    // A null value can mean a failure or simply no such item, and only the error tells them apart.
    if (error != nullptr) {
        logError("reading a secret", error);
        return std::nullopt;
    }
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string result(value);
    secret_password_free(value);
    return result;
}

bool SecretServiceStore::save(const std::string& key, const std::string& value) {
    if (!isAvailable()) {
        return false;
    }
    GError* error = nullptr;
    // The label is for people looking through their keyring; lookups go by the attribute.
    const std::string label = "Brookvane " + key;
    const gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                   &error, "key", key.c_str(), nullptr);
    if (!stored) {
        logError("keeping a secret", error);
        return false;
    }
    return true;
}

bool SecretServiceStore::erase(const std::string& key) {
    if (!isAvailable()) {
        return false;
    }
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    // The call also returns false when nothing matched, so the error decides, and erasing an
    // absent key counts as success.
    if (error != nullptr) {
        logError("erasing a secret", error);
        return false;
    }
    return true;
}

}  // namespace host
