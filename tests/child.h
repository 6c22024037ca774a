#ifndef TESTS_CHILD_H
#define TESTS_CHILD_H

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A program under test, run as a child process with its standard input,
// output and error on pipes. Input is written only as the child reads it and
// output is read as it comes, so neither side can block the other; a child
// that outlives its deadline is killed and reported.
class Child {
public:
    struct Options {
        std::optional<rlim_t> stackLimit;         // bytes
        std::optional<rlim_t> addressSpaceLimit;  // bytes
        std::string stdoutPath;                   // when set, standard output goes to this file
        // When set, receives standard output as it comes instead of `out()`.
        std::function<void(std::string_view)> outputSink;
    };

    explicit Child(const std::string& path, Options options = {});
    ~Child();

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Queues input; it is written while the child runs and reads it.
    void send(std::string_view text);
    // Closes standard input once the queued input is written.
    void closeInput();
    // Closes the read end of standard output, as `| head` does.
    void closeOutput();

    // Runs until standard output holds `text`; false on a timeout or on the
    // end of output first.
    bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout);

    // Runs until the child has exited. Returns its exit status, or 128 plus
    // the signal that ended it, or -1 when it had to be killed on timeout.
    int finish(std::chrono::milliseconds timeout);

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    // Moves bytes once, waiting no later than `deadline`; returns false once
    // nothing is left to read.
    bool pump(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int inFd_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string pendingInput_;
    bool closeInputWhenDone_ = false;
    std::string out_;
    std::string err_;
    Options options_;
};

struct RunResult {
    std::string out;
    std::string err;
    int status;
};

// Runs `path` with `input` on standard input, closed after it.
RunResult runProgram(const std::string& path, std::string_view input, Child::Options options = {});

#endif
