package com.tarvo.extentions;

import com.tarvo.brookvane.CallLog;

/** A stand-in for the host's rewarded video: one shown video earns `rewardsPerVideo` rewards. */
public final class UnityAdsJNIBridge {
    public static int rewardsPerVideo = 3;
    private static int earned = 0;

    private UnityAdsJNIBridge() {}

    public static boolean isRewardedReady() {
        CallLog.add("isRewardedReady");
        return true;
    }

    public static void showRewarded() {
        CallLog.add("showRewarded");
        earned += rewardsPerVideo;
    }

    public static int getRewardCountIfAvailable() {
        CallLog.add("getRewardCountIfAvailable");
        int count = earned;
        earned = 0;
        return count;
    }
}
