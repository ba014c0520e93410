// Shared by every harness: the engine's log would print a line for nearly every bad input and slow the
// run down; the lines still reach the log hook.
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}
