package com.tarvo.brookvane;

/** A stand-in for the host's browser launcher. */
public final class OpenURL {
    private OpenURL() {}

    public static void open_privacy_policy() { CallLog.add("open_privacy_policy"); }
}
