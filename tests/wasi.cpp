#include "wasi.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "programs.h"

namespace {

const std::string node = "/usr/bin/node";

// The WebAssembly build of the native program at `native`.
std::string wasiProgram(const std::string& native) {
    return std::string(WASM_DIR "/") + (native == heaptree ? "heaptree" : "searchtree") + ".wasm";
}

// Works in the root directory while it lasts.
class InTheRoot {
public:
    InTheRoot() : before_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (before_ < 0 || ::chdir("/") != 0) {
            throw std::runtime_error("cannot change to the root directory");
        }
    }
    ~InTheRoot() {
        static_cast<void>(::fchdir(before_));
        ::close(before_);
    }
    InTheRoot(const InTheRoot&) = delete;
    InTheRoot& operator=(const InTheRoot&) = delete;
    InTheRoot(InTheRoot&&) = delete;
    InTheRoot& operator=(InTheRoot&&) = delete;

private:
    int before_;
};

}  // namespace

std::string wasiMissing() {
    if (::access(node.c_str(), X_OK) != 0) {
        return "node is not installed: install Debian's nodejs";
    }
    for (const std::string* native : {&heaptree, &searchtree}) {
        const std::string program = wasiProgram(*native);
        if (::access(program.c_str(), R_OK) != 0) {
            return program + " is not built: cmake --workflow --preset wasm";
        }
    }
    return "";
}

std::string withoutPageEngine(std::string page) {
    for (std::size_t at; (at = page.find("<data ")) != std::string::npos;) {
        const std::size_t end = page.find("</data>", at);
        page.erase(at, end == std::string::npos ? end : end + 7 - at);
    }
    const std::size_t engine = page.find("\n<script type=\"application/wasm;base64\"");
    if (engine != std::string::npos) {
        // The module's data block, then the engine's part of the script.
        const std::size_t end = page.find("</script>\n", engine);
        page.erase(engine, end == std::string::npos ? end : end + 10 - engine);
        const std::size_t part = page.find("var pageEngine = ", engine);
        if (part != std::string::npos) {
            // It ends where the page's own part begins.
            const std::size_t own = page.find("})();\n(function () {", part);
            page.erase(part, own == std::string::npos ? own : own + 6 - part);
        }
        // And its policy's leave to compile it.
        const std::string_view compile = " 'wasm-unsafe-eval'";
        const std::size_t policy = page.find(compile);
        if (policy != std::string::npos) {
            page.erase(policy, compile.size());
        }
    }
    return page;
}

BothRuns runBoth(const std::string& native, std::string_view input, const Child::Options& options) {
    const InTheRoot root;
    Child::Options wasi = options;
    // Node 18 asks for the flag, which Node 20 still takes; the warning
    // that WASI is experimental would be a line on standard error.
    wasi.args = {"--experimental-wasi-unstable-preview1", "--no-warnings",
                 SOURCE_DIR "/tests/wasi_run.mjs", wasiProgram(native)};
    wasi.args.insert(wasi.args.end(), options.args.begin(), options.args.end());
    RunResult nativeRun = runChild(native, input, options);
    nativeRun.out = withoutPageEngine(nativeRun.out);
    return {nativeRun, runChild(node, input, wasi)};
}
