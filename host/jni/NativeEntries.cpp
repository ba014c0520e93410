// The native methods the Java host calls. Each forwards to host::nativeCallbacks() on the game's main
// thread: the void ones are queued for the next frame, the ones that answer wait for the main thread (at
// most kAnswerWait, so a paused game cannot hold up the host) and answer without it when it does not come.

#include <jni.h>

#include <mutex>
#include <string>

#include "host/Host.h"
#include "host/jni/JniBridge.h"
#include "host/jni/JniHost.h"

using host::nativeCallbacks;
using host::jni::askMainThread;
using host::jni::postToMainThread;

namespace {

// The progress file's path as the game last gave it: the answer while the game cannot be asked (its
// folder does not change during a run).
std::mutex gPathMutex;
std::string gLastPath;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    host::jni::setJavaVM(vm);
    host::jni::JniHost::install();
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
    // A gift that cannot be checked is not offered.
    return askMainThread<int>(
        [table, id, count] {
            auto& callback = nativeCallbacks().requestGiftAvaible;
            return callback ? callback(table, id, count) : 0;
        },
        0, "native_RequestGiftAvaible");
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
    std::string lastPath;
    {
        std::lock_guard lock(gPathMutex);
        lastPath = gLastPath;
    }
    const std::string path = askMainThread<std::string>(
        [] {
            auto& callback = nativeCallbacks().getPath;
            std::string answer = callback ? callback() : std::string();
            if (!answer.empty()) {
                std::lock_guard lock(gPathMutex);
                gLastPath = answer;
            }
            return answer;
        },
        lastPath, "getPath");
    return host::jni::newJavaString(env, path);
}

}  // extern "C"
