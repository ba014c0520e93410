/*
 * Looks up a response header by linear scan in arrival order.
 */
#include "engine/network/HttpResponse.h"

#include <strings.h>

namespace engine {

std::string HttpResponse::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    // A header present with an empty value gives this same result.
    return {};
}

}  // namespace engine
