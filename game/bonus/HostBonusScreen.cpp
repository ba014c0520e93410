/*
 * Forwards the bonus dialogs' calls to the current ScreenHost, looked up anew each time so that no
 * pointer to a departed scene is kept; without a host there is no scene, the state reads false and
 * switching does nothing.
 */
#include "game/bonus/HostBonusScreen.h"

#include "game/ui/ScreenHost.h"

HostBonusScreen& HostBonusScreen::get() {
    static HostBonusScreen instance;
    return instance;
}

engine::Scene* HostBonusScreen::getScene() {
    ScreenHost* host = ScreenHost::current();
    return host != nullptr ? host->getScreenScene() : nullptr;
}

bool HostBonusScreen::isInBonusState() {
    const ScreenHost* host = ScreenHost::current();
    return host != nullptr && host->getState() == ST_BONUS;
}

void HostBonusScreen::enterBonusState() {
    if (ScreenHost* host = ScreenHost::current()) {
        host->openScreen(ST_BONUS);
    }
}

void HostBonusScreen::leaveBonusState() {
    if (ScreenHost* host = ScreenHost::current()) {
        host->closeScreen(ST_START);
    }
}
