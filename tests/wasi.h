#ifndef TESTS_WASI_H
#define TESTS_WASI_H

#include <string>
#include <string_view>

#include "child.h"
#include "missing_tool.h"

// The WebAssembly build of the programs (the wasm preset's), run under
// Node's WASI, beside the native build that the other tests run.

// What is missing to run the WebAssembly build, said as what to install or
// build; empty when nothing is.
std::string wasiMissing();

// Ends a test when the WebAssembly build cannot run: skipped, and said so;
// failed under continuous integration, which builds it.
#define SKIP_WITHOUT_WASI()                                                 \
    do {                                                                    \
        const std::string missing = wasiMissing();                          \
        if (!missing.empty()) {                                             \
            if (underCi()) {                                                \
                FAIL() << missing << ", and continuous integration has it"; \
            }                                                               \
            GTEST_SKIP() << missing << " to run this test";                 \
        }                                                                   \
    } while (false)

struct BothRuns {
    RunResult native;
    RunResult wasi;
};

// A page of the native program without what the WebAssembly one does not
// carry, its engine, the run's numbers and arguments for it and its
// policy's leave to compile it: what is left is the page that draws every
// step in advance.
std::string withoutPageEngine(std::string page);

// Runs the native program at `native` and its WebAssembly build, each as
// runChild runs a program, from the root directory, where a file's name
// means the same file to both (the WebAssembly one sees the root as its
// own); the native page as withoutPageEngine leaves it.
BothRuns runBoth(const std::string& native, std::string_view input, const Child::Options& options);

#endif
