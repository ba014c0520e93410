#pragma once

#include <jni.h>

#include <string>

namespace brookvane::testing {

/// The JVM of this test process: started once before the first test with the test host classes on its
/// class path and the bridge library loaded (System.load), destroyed after the last test.
JNIEnv* javaEnv();

/// Calls the static method `name` with signature "()Ljava/lang/String;" of `classPath` and returns its
/// text; fails the test when a Java exception escapes.
std::string callStaticString(const char* classPath, const char* name);
/// Sets a static field of `classPath` to `value` ("Z" and "I" fields).
void setStaticBoolean(const char* classPath, const char* field, bool value);
void setStaticInt(const char* classPath, const char* field, int value);
/// Takes the host classes' call log (one call per line).
std::string takeJavaCalls();

}  // namespace brookvane::testing
