/*
 * Connects native threads with the Java VM and with the game's main thread. setJavaVM() comes
 * first: it stores the VM and a class loader that getEnv() and findClass() use from then on. The
 * string functions convert between UTF-8 and Java's UTF-16 and put U+FFFD where the input is
 * malformed. Work for the main thread goes through the poster given to setMainThreadPoster(), and
 * each posted task records its thread, which is how isMainThread() gets its answer.
 */
#include "host/jni/JniBridge.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace host::jni {

namespace {

// These are read without a lock, so setJavaVM() has to finish before other threads use the bridge.
JavaVM* gVm = nullptr;
jobject gClassLoader = nullptr;
jmethodID gLoadClass = nullptr;
pthread_key_t gDetachKey;
std::once_flag gDetachKeyOnce;

std::mutex gPosterMutex;
std::function<void(std::function<void()>)> gPoster;
// The thread that ran the poster's tasks last: the game's main thread.
std::atomic<std::thread::id> gMainThread{};

constexpr const char* kMainClass = "com/tarvo/brookvane/Brookvane";

// Runs when a thread ends whose gDetachKey value is not null, because an attached thread must
// detach before it exits.
void detachThread(void*) {
    if (gVm != nullptr) {
        gVm->DetachCurrentThread();
    }
}

// With an exception pending, most JNI calls are not allowed, so it is cleared before the next one.
void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    // A second call of setJavaVM() must not create a second key, as threads already attached are
    // tied to the first.
    std::call_once(gDetachKeyOnce, [] { pthread_key_create(&gDetachKey, detachThread); });
    gVm = vm;
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return;
    }
    if (gClassLoader != nullptr) {
        env->DeleteGlobalRef(gClassLoader);
        gClassLoader = nullptr;
    }
    // A thread attached from native code finds only system classes with FindClass; the loader of the
    // host's main class, taken here on the loading thread, also finds the host's own classes.
    jclass mainClass = env->FindClass(kMainClass);
    if (mainClass == nullptr) {
        clearException(env);
        return;
    }
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getClassLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    gLoadClass = loaderClass
                     ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                     : nullptr;
    jobject loader = getClassLoader ? env->CallObjectMethod(mainClass, getClassLoader) : nullptr;
    clearException(env);
    // The loader is kept only together with its method, so findClass() needs to test gClassLoader
    // alone.
    if (loader != nullptr && gLoadClass != nullptr) {
        gClassLoader = env->NewGlobalRef(loader);
    }
    // Local references are otherwise freed when a native method returns to Java, which may be much
    // later or, on an attached thread, not before it detaches.
    for (jobject ref : {static_cast<jobject>(loader), static_cast<jobject>(mainClass),
                        static_cast<jobject>(classClass), static_cast<jobject>(loaderClass)}) {
        if (ref != nullptr) {
            env->DeleteLocalRef(ref);
        }
    }
}

JavaVM* getJavaVM() {
    return gVm;
}

JNIEnv* getEnv() {
    if (gVm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    if (gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return nullptr;
    }
    // Only threads attached here get a value, so a thread that Java started is not detached by the
    // key. The value itself is not read; it just has to be non-null for detachThread() to run.
    pthread_setspecific(gDetachKey, env);
    return env;
}

jclass findClass(JNIEnv* env, const char* classPath) {
    jclass found = env->FindClass(classPath);
    if (found != nullptr) {
        return found;
    }
    clearException(env);
    if (gClassLoader == nullptr) {
        return nullptr;
    }
    // loadClass wants dots where FindClass wants slashes: "java/lang/String" becomes
    // "java.lang.String".
    std::string dotted = classPath;
    for (char& c : dotted) {
        if (c == '/') {
            c = '.';
        }
    }
    jstring name = env->NewStringUTF(dotted.c_str());
    if (name == nullptr) {
        clearException(env);
        return nullptr;
    }
    auto loaded = static_cast<jclass>(env->CallObjectMethod(gClassLoader, gLoadClass, name));
    env->DeleteLocalRef(name);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return loaded;
}

jstring newJavaString(JNIEnv* env, std::string_view text) {
    // Java strings are UTF-16; NewStringUTF expects a modified UTF-8 that differs for characters beyond
    // U+FFFF and for zero bytes, so the text is converted here.
    std::u16string units;
    // No sequence yields more units than it has bytes, so this is always enough room.
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // start a character. 0xC0 and 0xC1 could only begin overlong forms, and from 0xF5 on the
        // code would pass U+10FFFF.
        int extra = lead < 0x80   ? 0
                    : lead < 0xC2 ? -1
                    : lead < 0xE0 ? 1
                    : lead < 0xF0 ? 2
                    : lead < 0xF5 ? 3
                                  : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        size_t next = i + 1;
        for (int k = 0; k < extra; ++k, ++next) {
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                extra = -1;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        // Surrogates, codes that are too large and overlong forms are refused too. Reading resumes
        // one byte after the lead, so the bytes E2 82 41 become two U+FFFD and then "A".
        if (extra < 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
            (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)) {
            code = 0xFFFD;
            next = i + 1;
        }
        // Codes beyond U+FFFF take a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper ten
        // bits give 0xD83D and its lower ten 0xDE00.
        if (code >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i = next;
    }
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (result == nullptr) {
        clearException(env);
    }
    return result;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        clearException(env);
        return out;
    }
    for (jsize i = 0; i < length; ++i) {
        char32_t code = units[i];
        // A high surrogate followed by a low one is joined, so D83D DE00 becomes U+1F600 and the
        // second unit is skipped. A surrogate without its partner becomes U+FFFD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // Six bits go into each continuation byte: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    env->ReleaseStringChars(text, units);
    return out;
}

void setMainThreadPoster(std::function<void(std::function<void()>)> poster) {
    std::lock_guard lock(gPosterMutex);
    gPoster = std::move(poster);
    // The default id belongs to no running thread, so isMainThread() is false everywhere until the
    // new poster has run a task.
    gMainThread.store(std::thread::id());
}

namespace {

std::function<void(std::function<void()>)> currentPoster() {
    // A copy is returned so that the poster runs without the lock held and may itself call
    // setMainThreadPoster().
    std::lock_guard lock(gPosterMutex);
    return gPoster;
}

// Queues `task`, noting the thread it runs on as the main thread.
void post(const std::function<void(std::function<void()>)>& poster, std::function<void()> task) {
    poster([task = std::move(task)] {
        gMainThread.store(std::this_thread::get_id());
        task();
    });
}

}  // namespace

void postToMainThread(std::function<void()> task) {
    std::function<void(std::function<void()>)> poster = currentPoster();
    if (poster) {
        post(poster, std::move(task));
    } else {
        // Without a poster the task runs at once on the calling thread.
        task();
    }
}

bool isMainThread() {
    return gMainThread.load() == std::this_thread::get_id();
}

bool runOnMainThreadAndWait(std::function<void()> task, const char* what) {
    std::function<void(std::function<void()>)> poster = currentPoster();
    // The main thread must not wait for a task queued to itself, which could not start until the
    // wait ended.
    if (!poster || isMainThread()) {
        task();
        return true;
    }
    struct Wait {
        std::mutex mutex;
        std::condition_variable doneChanged;
        bool done = false;
        bool abandoned = false;
    };
    // Shared with the queued task, which may run after this function has timed out and returned.
    auto wait = std::make_shared<Wait>();
    post(poster, [wait, task = std::move(task)] {
        {
            std::lock_guard lock(wait->mutex);
            // Only a task that has not begun is dropped. One already running when the wait ends
            // goes on to its end, so whatever it captures must outlive this call.
            if (wait->abandoned) {
                return;
            }
        }
        task();
        {
            std::lock_guard lock(wait->mutex);
            wait->done = true;
        }
        wait->doneChanged.notify_all();
    });
    std::unique_lock lock(wait->mutex);
    // The predicate covers a task that finishes before the wait begins, as well as wakeups without
    // a cause.
    if (wait->doneChanged.wait_for(lock, kAnswerWait, [&] { return wait->done; })) {
        return true;
    }
    // A game that is paused or busy must not hold up the host's thread; the late task does nothing.
    wait->abandoned = true;
    // Logging needs no lock, and a late task can check the flag meanwhile.
    lock.unlock();
    logLine("%s: the game did not answer within %lld ms; answering without it", what,
            static_cast<long long>(kAnswerWait.count()));
    return false;
}

// Takes printf formats, so the arguments must match. The newline is added here for stderr; callers
// leave it out.
void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
#ifdef __ANDROID__
    __android_log_vprint(ANDROID_LOG_DEBUG, "Brookvane", format, args);
#else
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
#endif
    va_end(args);
}

}  // namespace host::jni
