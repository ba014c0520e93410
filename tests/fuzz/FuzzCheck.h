#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the run with a message when a property every input must keep is broken: libFuzzer records the
/// input as a crash, the same as a sanitizer finding.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
