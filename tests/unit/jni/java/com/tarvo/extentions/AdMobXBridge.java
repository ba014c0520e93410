package com.tarvo.extentions;

import com.tarvo.brookvane.CallLog;

/** A stand-in for the host's interstitial advertising. */
public final class AdMobXBridge {
    public static boolean adReady = true;

    private AdMobXBridge() {}

    public static boolean isAdAvaible() {
        CallLog.add("isAdAvaible");
        return adReady;
    }
}
