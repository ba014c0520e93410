#pragma once

#include <jni.h>

#include <functional>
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

/// Where the void host-to-game entries are run. The Java host calls them on its own threads while the game
/// expects them on its main thread; the app installs a function that queues the call for the next frame.
/// Without one, the entries run on the calling thread. The entries that return a value always run at once.
void setMainThreadPoster(std::function<void(std::function<void()>)> poster);
/// Runs `task` through the installed poster, or at once when there is none.
void postToMainThread(std::function<void()> task);

/// Writes one line to the platform's log (stderr on the desktop).
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host::jni
