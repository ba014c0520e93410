package com.tarvo.brookvane;

import com.tarvo.extentions.ChartboostXBridge;
import com.tarvo.extentions.backup.BackupJNI;

/** A stand-in for the host activity: records the game's calls and plays the host's side of the callbacks. */
public final class Brookvane {
    public static boolean vibratorPresent = true;
    public static boolean failVibratorQuery = false;

    private Brookvane() {}

    /** Loads the game's native library for this class's loader, as the activity does at start. */
    public static void loadNativeLibrary(String path) {
        System.load(path);
    }

    public static void gameServicesSignIn() { CallLog.add("gameServicesSignIn"); }
    public static void gameServicesSignOut() { CallLog.add("gameServicesSignOut"); }
    public static void showAchievements() { CallLog.add("showAchievements"); }
    public static void showAllLeaderboards() { CallLog.add("showAllLeaderboards"); }
    public static void showInbox() { CallLog.add("showInbox"); }
    public static void showLeaderboard(int board) { CallLog.add("showLeaderboard " + board); }
    public static void unlockAchievement(int achievement) { CallLog.add("unlockAchievement " + achievement); }
    public static void updateLeaderboard(int board, int score) {
        CallLog.add("updateLeaderboard " + board + " " + score);
    }
    public static void updateAchievement(int achievement, int steps) {
        CallLog.add("updateAchievement " + achievement + " " + steps);
    }
    public static void makeRequestGift(int table, int id, String text) {
        CallLog.add("makeRequestGift " + table + " " + id + " " + text + " (" + text.length() + " units)");
    }
    public static void makeRequestWish(int table, int id, String text) {
        CallLog.add("makeRequestWish " + table + " " + id + " " + text);
    }
    public static void vibrate(int milliseconds) { CallLog.add("vibrate " + milliseconds); }
    public static boolean canVibrate() {
        if (failVibratorQuery) {
            throw new IllegalStateException("vibrator service gone");
        }
        CallLog.add("canVibrate");
        return vibratorPresent;
    }
    public static void reportAnalitics(String screen, String category, String action, String label, int value) {
        CallLog.add("reportAnalitics " + screen + "|" + category + "|" + action + "|" + label + "|" + value);
    }

    public static native void native_ReportSignInState(boolean signedIn, boolean inProgress);
    public static native void native_RequestGiftAccepted(int table, int id);
    public static native void native_RequestGiftSent(int table, int id);
    public static native int native_RequestGiftAvaible(int table, int id, int n);

    /** Calls every native entry the way the host does and returns what the answering ones gave. */
    public static String playHostCallbacks() {
        native_ReportSignInState(true, false);
        native_RequestGiftAccepted(3, 7);
        native_RequestGiftSent(4, 2);
        int available = native_RequestGiftAvaible(5, 9, 1);
        ChartboostXBridge.earnedTapPoints(25);
        BackupJNI.restored();
        BackupJNI.failedToRestore();
        String path = BackupJNI.getPath();
        return "available=" + available + " path=" + path + " (" + path.length() + " units)";
    }

    private static Thread hostThread;
    private static String hostThreadAnswer;

    /** Starts the host's calls on a thread of its own and returns at once; see takeHostThreadAnswer. */
    public static String startHostCallbacksOnThread() {
        hostThreadAnswer = null;
        hostThread = new Thread(() -> {
            String answer = playHostCallbacks();
            synchronized (Brookvane.class) {
                hostThreadAnswer = answer;
            }
        }, "host-ui");
        hostThread.start();
        return "started";
    }

    /** What the thread started by startHostCallbacksOnThread got back; empty while it still runs. */
    public static synchronized String takeHostThreadAnswer() {
        return hostThreadAnswer == null ? "" : hostThreadAnswer;
    }

    /** The same from a thread of the host's own, as the Android UI thread would, waiting for it. */
    public static String playHostCallbacksOnThread() throws InterruptedException {
        final String[] answer = new String[1];
        Thread thread = new Thread(() -> answer[0] = playHostCallbacks(), "host-ui");
        thread.start();
        thread.join();
        return answer[0];
    }
}
