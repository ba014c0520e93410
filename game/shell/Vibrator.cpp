/*
 * Forwards vibration to the host; the player's setting gates vibrate, while canVibrate reports the
 * host's answer alone.
 */
#include "game/shell/Vibrator.h"

#include "game/data/DataModel.h"
#include "host/Host.h"

void Vibrator::vibrate(int milliseconds) {
    if (DataModel::getDataModel()->getCurrentFisher()->vibrationOn != 0) {
        host::getHost().vibrate(milliseconds);
    }
}

bool Vibrator::canVibrate() {
    return host::getHost().canVibrate();
}
