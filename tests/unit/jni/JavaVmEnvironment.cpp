/*
 * Runs one JVM for the whole test process and offers helpers that call into its Java classes.
 * Static initialisation registers a googletest environment, whose SetUp starts the JVM and has the
 * host class load the bridge library before the first test. The helpers use the stored JNIEnv, so
 * they work only between SetUp and TearDown and on the thread that created the JVM.
 */
#include "JavaVmEnvironment.h"

#include <gtest/gtest.h>

#include <string>

#include "host/jni/JniBridge.h"

namespace brookvane::testing {

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

class JavaVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The option below points into this string, so it has to stay alive until the JVM is
        // created.
        std::string classPath = std::string("-Djava.class.path=") + BROOKVANE_TEST_CLASS_PATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // Checks every JNI call the bridge makes (arguments, exceptions left pending, references).
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the JVM does not know makes its creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);

        // The host class loads the library as the activity does: its class loader then finds the native
        // methods, and the library's JNI_OnLoad runs.
        jclass host = gEnv->FindClass("com/tarvo/brookvane/Brookvane");
        ASSERT_NE(host, nullptr);
        jmethodID load = gEnv->GetStaticMethodID(host, "loadNativeLibrary", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring path = gEnv->NewStringUTF(BROOKVANE_JNI_LIBRARY);
        gEnv->CallStaticVoidMethod(host, load, path);
        // A pending exception forbids most further JNI calls, so it is printed and cleared before
        // the failure is reported.
        if (gEnv->ExceptionCheck()) {
            gEnv->ExceptionDescribe();
            gEnv->ExceptionClear();
            FAIL() << "System.load(" << BROOKVANE_JNI_LIBRARY << ") failed";
        }
        gEnv->DeleteLocalRef(path);
        gEnv->DeleteLocalRef(host);
        // Shows that the library's load hook ran and stored this very JVM.
        ASSERT_EQ(host::jni::getJavaVM(), gVm);
    }
    void TearDown() override {
        // Stays null when the JVM could not be created, and then there is nothing to destroy.
        if (gVm != nullptr) {
            gVm->DestroyJavaVM();
            gVm = nullptr;
            gEnv = nullptr;
        }
    }
};

// googletest takes ownership of the environment and deletes it. The registration has to happen
// before the tests are run, which a namespace-scope initialiser ensures.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

void checkNoException(const char* what) {
    if (gEnv->ExceptionCheck()) {
        gEnv->ExceptionDescribe();
        gEnv->ExceptionClear();
        // Records the failure without leaving the caller, which still has to handle a null class,
        // method or result.
        ADD_FAILURE() << "Java exception in " << what;
    }
}

}  // namespace

JNIEnv* javaEnv() {
    return gEnv;
}

std::string callStaticString(const char* classPath, const char* name) {
    jclass javaClass = gEnv->FindClass(classPath);
    checkNoException(classPath);
    if (javaClass == nullptr) {
        return {};
    }
    jmethodID method = gEnv->GetStaticMethodID(javaClass, name, "()Ljava/lang/String;");
    checkNoException(name);
    std::string text;
    if (method != nullptr) {
        auto result = static_cast<jstring>(gEnv->CallStaticObjectMethod(javaClass, method));
        checkNoException(name);
        text = host::jni::toUtf8(gEnv, result);
        // Local references are released by hand, because this thread does not return to Java,
        // where they would be freed on their own.
        if (result != nullptr) {
            gEnv->DeleteLocalRef(result);
        }
    }
    gEnv->DeleteLocalRef(javaClass);
    return text;
}

void setStaticBoolean(const char* classPath, const char* field, bool value) {
    jclass javaClass = gEnv->FindClass(classPath);
    // A failed ASSERT leaves this helper only; the calling test goes on with the failure recorded.
    ASSERT_NE(javaClass, nullptr) << classPath;
    jfieldID id = gEnv->GetStaticFieldID(javaClass, field, "Z");
    ASSERT_NE(id, nullptr) << field;
    gEnv->SetStaticBooleanField(javaClass, id, value ? JNI_TRUE : JNI_FALSE);
    gEnv->DeleteLocalRef(javaClass);
}

void setStaticInt(const char* classPath, const char* field, int value) {
    jclass javaClass = gEnv->FindClass(classPath);
    ASSERT_NE(javaClass, nullptr) << classPath;
    jfieldID id = gEnv->GetStaticFieldID(javaClass, field, "I");
    ASSERT_NE(id, nullptr) << field;
    gEnv->SetStaticIntField(javaClass, id, value);
    gEnv->DeleteLocalRef(javaClass);
}

std::string takeJavaCalls() {
    return callStaticString("com/tarvo/brookvane/CallLog", "take");
}

}  // namespace brookvane::testing
