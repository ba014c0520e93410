// The native methods the Java host calls. Each forwards to host::nativeCallbacks(); the void ones run on
// the game's main thread through the installed poster, the ones that answer run at once.

#include <jni.h>

#include "host/Host.h"
#include "host/jni/JniBridge.h"

using host::nativeCallbacks;
using host::jni::postToMainThread;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    host::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tarvo_brookvane_Brookvane_native_1ReportSignInState(JNIEnv*, jclass,
                                                                                    jboolean signedIn,
                                                                                    jboolean inProgress) {
    postToMainThread([signedIn = signedIn != JNI_FALSE, inProgress = inProgress != JNI_FALSE] {
        if (auto& callback = nativeCallbacks().reportSignInState) {
            callback(signedIn, inProgress);
        }
    });
}

JNIEXPORT void JNICALL Java_com_tarvo_brookvane_Brookvane_native_1RequestGiftAccepted(JNIEnv*, jclass,
                                                                                      jint table, jint id) {
    postToMainThread([table, id] {
        if (auto& callback = nativeCallbacks().requestGiftAccepted) {
            callback(table, id);
        }
    });
}

JNIEXPORT void JNICALL Java_com_tarvo_brookvane_Brookvane_native_1RequestGiftSent(JNIEnv*, jclass, jint table,
                                                                                  jint id) {
    postToMainThread([table, id] {
        if (auto& callback = nativeCallbacks().requestGiftSent) {
            callback(table, id);
        }
    });
}

JNIEXPORT jint JNICALL Java_com_tarvo_brookvane_Brookvane_native_1RequestGiftAvaible(JNIEnv*, jclass,
                                                                                     jint table, jint id,
                                                                                     jint count) {
    auto& callback = nativeCallbacks().requestGiftAvaible;
    return callback ? callback(table, id, count) : 0;
}

JNIEXPORT void JNICALL Java_com_tarvo_extentions_ChartboostXBridge_earnedTapPoints(JNIEnv*, jclass,
                                                                                   jint amount) {
    postToMainThread([amount] {
        if (auto& callback = nativeCallbacks().earnedTapPoints) {
            callback(amount);
        }
    });
}

JNIEXPORT void JNICALL Java_com_tarvo_extentions_backup_BackupJNI_restored(JNIEnv*, jclass) {
    postToMainThread([] {
        if (auto& callback = nativeCallbacks().restored) {
            callback();
        }
    });
}

JNIEXPORT void JNICALL Java_com_tarvo_extentions_backup_BackupJNI_failedToRestore(JNIEnv*, jclass) {
    postToMainThread([] {
        if (auto& callback = nativeCallbacks().failedToRestore) {
            callback();
        }
    });
}

JNIEXPORT jstring JNICALL Java_com_tarvo_extentions_backup_BackupJNI_getPath(JNIEnv* env, jclass) {
    auto& callback = nativeCallbacks().getPath;
    return host::jni::newJavaString(env, callback ? callback() : std::string());
}

}  // extern "C"
