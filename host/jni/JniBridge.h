#pragma once

#include <jni.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace host::jni {

/// Installs the Java VM the bridge calls into (JNI_OnLoad does this when the host loads the library).
/// Also remembers the class loader of the host's main class, so classes are found from any thread.
void setJavaVM(JavaVM* vm);
/// The installed VM, or null.
JavaVM* getJavaVM();
/// The JNI environment of the calling thread, attaching the thread to the VM when needed (it is detached
/// when the thread ends); null when there is no VM.
JNIEnv* getEnv();

/// The class at `classPath` ("com/tarvo/brookvane/Brookvane") as a local reference the caller deletes, or
/// null (with no Java exception pending) when it cannot be found.
jclass findClass(JNIEnv* env, const char* classPath);

/// A Java string holding the UTF-8 `text` (invalid bytes become U+FFFD); a local reference.
jstring newJavaString(JNIEnv* env, std::string_view text);
/// The UTF-8 text of a Java string; empty for null.
std::string toUtf8(JNIEnv* env, jstring text);

/// Where the host-to-game entries run. The Java host calls them on its own threads while the game expects
/// them on its main thread: the poster queues a call for the game's next frame (JniHost::install installs
/// the director's queue). Without a poster the entries run on the calling thread. Any thread.
void setMainThreadPoster(std::function<void(std::function<void()>)> poster);
/// Queues `task` through the installed poster, or runs it at once when there is none. Any thread.
void postToMainThread(std::function<void()> task);
/// True on the thread that has run the tasks of the installed poster (the game's main thread); false on
/// every thread until the first of them has run.
bool isMainThread();

/// How long an entry that answers the host waits for the game's main thread before it answers without it.
inline constexpr std::chrono::milliseconds kAnswerWait{1000};
/// Runs `task` on the game's main thread and waits for it: at once when called there or when no poster is
/// installed, else through the poster for at most kAnswerWait. False (logged with `what`) when the game did
/// not get to it in time; the task is then dropped and never runs.
bool runOnMainThreadAndWait(std::function<void()> task, const char* what);
/// The answer of `question` asked on the game's main thread (runOnMainThreadAndWait), or `fallback` when the
/// game did not answer in time.
template <typename T>
T askMainThread(std::function<T()> question, T fallback, const char* what) {
    auto answer = std::make_shared<T>(fallback);
    if (!runOnMainThreadAndWait([answer, question = std::move(question)] { *answer = question(); }, what)) {
        return fallback;
    }
    return *answer;
}

/// Writes one line to the platform's log (stderr on the desktop).
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host::jni
