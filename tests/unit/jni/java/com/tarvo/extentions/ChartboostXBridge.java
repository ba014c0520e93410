package com.tarvo.extentions;

/** The advertiser's offer wall: reports gold the player earned. */
public final class ChartboostXBridge {
    private ChartboostXBridge() {}

    public static native void earnedTapPoints(int amount);
}
