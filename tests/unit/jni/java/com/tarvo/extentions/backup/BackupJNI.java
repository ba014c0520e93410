package com.tarvo.extentions.backup;

import com.tarvo.brookvane.CallLog;

/** A stand-in for the host's backup service. */
public final class BackupJNI {
    private BackupJNI() {}

    public static void jniTryToRestore() { CallLog.add("jniTryToRestore"); }
    public static void jniTryToBackup() { CallLog.add("jniTryToBackup"); }
    public static void jniHalt() { CallLog.add("jniHalt"); }

    public static native void restored();
    public static native void failedToRestore();
    public static native String getPath();
}
