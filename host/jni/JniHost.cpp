/*
 * Carries the game's requests to the Java host through JNI. Each request method names a class
 * path, a method and a signature and passes them with its arguments to call, which does the
 * lookup, the conversion, the invocation and the cleanup. A call that cannot be made, or that
 * throws, ends there as 0, so the request methods need no error handling of their own. install
 * sets up the opposite direction by giving the bridge a poster that queues the host's calls on the
 * director.
 */
#include "host/jni/JniHost.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "host/jni/JniBridge.h"

namespace host::jni {

namespace {

// A host without a method is told once per method; the questions are asked every frame.
void logMissing(const char* classPath, const char* name) {
    // The set is shared by all calling threads, hence the lock. insert reports true only for a new
    // key, and the key holds class and method, so a missing class is logged once for each method
    // asked of it.
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (told.insert(std::string(classPath) + "." + name).second) {
        logLine("%s:jni:%s failed =(", name, name);
    }
}

}  // namespace

// The empty task must be posted after the poster is set; before that it would run at once on the
// loading thread and teach the bridge nothing. The director is fetched when a task is posted, not
// here.
void JniHost::install() {
    host::setHost(std::make_unique<JniHost>());
    setMainThreadPoster([](std::function<void()> task) {
        engine::Director::getInstance()->performInMainThread(std::move(task));
    });
    // The first frame shows the bridge which thread is the game's, so its own calls answer at once.
    postToMainThread([] {});
}

// A skipped call and a real false or zero both return 0, so callers cannot tell them apart.
int JniHost::call(const Method& method, Result result, std::initializer_list<Argument> arguments) {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return 0;
    }
    jclass javaClass = findClass(env, method.classPath);
    if (javaClass == nullptr) {
        logMissing(method.classPath, method.name);
        return 0;
    }
    jmethodID id = env->GetStaticMethodID(javaClass, method.name, method.signature);
    if (id == nullptr) {
        // A failed lookup, also one caused by a wrong signature, leaves a Java exception pending,
        // and most JNI functions must not be called until it is cleared. findClass leaves none, so
        // the branch above has no such step.
        env->ExceptionClear();
        env->DeleteLocalRef(javaClass);
        logMissing(method.classPath, method.name);
        return 0;
    }
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    bool ready = true;
    // JNI reads the values by position and takes their types from the signature, so order and kind
    // must match it. For (IILjava/lang/String;)V the arguments 3, 7 and a text become i = 3, i = 7
    // and l = the Java string.
    for (const Argument& argument : arguments) {
        jvalue value{};
        if (argument.text != nullptr) {
            jstring text = newJavaString(env, *argument.text);
            // One failed string keeps ready false for the rest of the loop: the Java method is not
            // invoked, but the cleanup below still runs.
            ready = ready && text != nullptr;
            locals.push_back(text);
            value.l = text;
        } else {
            value.i = argument.number;
        }
        values.push_back(value);
    }
    int answer = 0;
    if (ready) {
        const jvalue* args = values.empty() ? nullptr : values.data();
        switch (result) {
            case Result::Void:
                env->CallStaticVoidMethodA(javaClass, id, args);
                break;
            case Result::Boolean:
                answer = env->CallStaticBooleanMethodA(javaClass, id, args) ? 1 : 0;
                break;
            case Result::Int:
                answer = env->CallStaticIntMethodA(javaClass, id, args);
                break;
        }
        // After a throw the returned value means nothing, so answer goes back to 0.
        // ExceptionDescribe needs the exception still pending and therefore comes before the
        // clear.
        if (env->ExceptionCheck()) {
            logLine("JniHost: %s.%s threw; the call is ignored", method.classPath, method.name);
            env->ExceptionDescribe();
            env->ExceptionClear();
            answer = 0;
        }
    }
    // A natively attached thread has no returning Java frame to free these references, so without
    // this they would pile up with each call.
    for (jobject local : locals) {
        if (local != nullptr) {
            env->DeleteLocalRef(local);
        }
    }
    env->DeleteLocalRef(javaClass);
    return answer;
}

void JniHost::gameServicesSignIn() {
    call({kBrookvaneClass, "gameServicesSignIn", "()V"}, Result::Void);
}

void JniHost::gameServicesSignOut() {
    call({kBrookvaneClass, "gameServicesSignOut", "()V"}, Result::Void);
}

void JniHost::showAchievements() {
    call({kBrookvaneClass, "showAchievements", "()V"}, Result::Void);
}

void JniHost::showAllLeaderboards() {
    call({kBrookvaneClass, "showAllLeaderboards", "()V"}, Result::Void);
}

void JniHost::showInbox() {
    call({kBrookvaneClass, "showInbox", "()V"}, Result::Void);
}

void JniHost::showLeaderboard(int leaderboard) {
    call({kBrookvaneClass, "showLeaderboard", "(I)V"}, Result::Void, {leaderboard});
}

void JniHost::unlockAchievement(int achievement) {
    call({kBrookvaneClass, "unlockAchievement", "(I)V"}, Result::Void, {achievement});
}

void JniHost::updateLeaderboard(int leaderboard, int score) {
    call({kBrookvaneClass, "updateLeaderboard", "(II)V"}, Result::Void, {leaderboard, score});
}

void JniHost::updateAchievement(int achievement, int steps) {
    call({kBrookvaneClass, "updateAchievement", "(II)V"}, Result::Void, {achievement, steps});
}

void JniHost::makeRequestGift(int table, int id, const std::string& message) {
    call({kBrookvaneClass, "makeRequestGift", "(IILjava/lang/String;)V"}, Result::Void, {table, id, message});
}

void JniHost::makeRequestWish(int table, int id, const std::string& message) {
    call({kBrookvaneClass, "makeRequestWish", "(IILjava/lang/String;)V"}, Result::Void, {table, id, message});
}

// The Z in the signature and Result::Boolean must agree, because the result kind picks the JNI
// function that reads the answer.
bool JniHost::isAdAvaible() {
    return call({kAdMobClass, "isAdAvaible", "()Z"}, Result::Boolean) != 0;
}

void JniHost::vibrate(int milliseconds) {
    call({kBrookvaneClass, "vibrate", "(I)V"}, Result::Void, {milliseconds});
}

bool JniHost::canVibrate() {
    return call({kBrookvaneClass, "canVibrate", "()Z"}, Result::Boolean) != 0;
}

void JniHost::openPrivacyPolicy() {
    call({kOpenUrlClass, "open_privacy_policy", "()V"}, Result::Void);
}

bool JniHost::isRewardedReady() {
    return call({kUnityAdsClass, "isRewardedReady", "()Z"}, Result::Boolean) != 0;
}

void JniHost::showRewarded() {
    call({kUnityAdsClass, "showRewarded", "()V"}, Result::Void);
}

int JniHost::getRewardCountIfAvailable() {
    return call({kUnityAdsClass, "getRewardCountIfAvailable", "()I"}, Result::Int);
}

// For category shop, action buy, label rod, screen main and value 3, Java receives main, shop,
// buy, rod, 3. Four of the five are strings, so a swapped pair would still match the signature and
// go unnoticed.
void JniHost::reportAnalitics(const std::string& category, const std::string& action,
                              const std::string& label, const std::string& screen, int value) {
    // The Java side takes the screen first.
    call({kBrookvaneClass, "reportAnalitics",
          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
         Result::Void, {screen, category, action, label, value});
}

// Returns without an outcome; the same Java class has the native entries restored and
// failedToRestore, which run the game's callbacks on its main thread.
void JniHost::tryToRestore() {
    call({kBackupClass, "jniTryToRestore", "()V"}, Result::Void);
}

void JniHost::tryToBackup() {
    call({kBackupClass, "jniTryToBackup", "()V"}, Result::Void);
}

void JniHost::halt() {
    call({kBackupClass, "jniHalt", "()V"}, Result::Void);
}

}  // namespace host::jni
