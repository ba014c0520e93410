/*
 * Holds one borrowed host pointer; uninstall() compares first, so a departing host cannot remove
 * its successor.
 */
#include "game/ui/ScreenHost.h"

namespace {

ScreenHost* installedHost = nullptr;

}  // namespace

ScreenHost* ScreenHost::current() {
    return installedHost;
}

void ScreenHost::install(ScreenHost* host) {
    installedHost = host;
}

void ScreenHost::uninstall(ScreenHost* host) {
    if (installedHost == host) {
        installedHost = nullptr;
    }
}
