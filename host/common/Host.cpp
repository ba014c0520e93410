#include "host/Host.h"

#include "host/common/NullHost.h"

namespace host {

namespace {

std::unique_ptr<Host>& hostSlot() {
    static std::unique_ptr<Host> slot = std::make_unique<NullHost>();
    return slot;
}

}  // namespace

Host& getHost() {
    return *hostSlot();
}

void setHost(std::unique_ptr<Host> host) {
    // The old host is destroyed after the new one is in place, so a destructor that still reaches for
    // getHost() finds a live host.
    std::unique_ptr<Host> old = std::move(hostSlot());
    hostSlot() = host ? std::move(host) : std::make_unique<NullHost>();
    old.reset();
}

NativeCallbacks& nativeCallbacks() {
    static NativeCallbacks callbacks;
    return callbacks;
}

}  // namespace host
