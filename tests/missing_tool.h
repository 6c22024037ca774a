#ifndef TESTS_MISSING_TOOL_H
#define TESTS_MISSING_TOOL_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Whether the tests run under continuous integration, which installs every
// tool that a test needs, so that a test left without one fails there.
inline bool underCi() {
    const char* const ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// Ends a test that needs the tool `what` (from the Debian package
// `package`), which is not installed: skipped, and said so; failed under
// continuous integration.
#define SKIP_WITHOUT_TOOL(what, package)                                              \
    do {                                                                              \
        if (underCi()) {                                                              \
            FAIL() << (what) << " is not installed (Debian's " << (package)           \
                   << "), and continuous integration installs it";                    \
        }                                                                             \
        GTEST_SKIP() << (what) << " is not installed: install Debian's " << (package) \
                     << " to run "                                                    \
                     << "this test";                                                  \
    } while (false)

#endif
