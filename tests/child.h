#ifndef TESTS_CHILD_H
#define TESTS_CHILD_H

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a child's standard input is: a pipe fed with what is sent,
struct ChildPipeInput {
    // after which, when set, the child is fed this byte forever;
    std::optional<char> endless;
    // non-blocking on the child's side, as someone else may leave it;
    bool nonBlocking = false;
    // fed a few bytes at a time, with pauses, as by a slow writer.
    bool slow = false;
};
// a file,
struct ChildFileInput {
    std::string path;
};
// closed,
struct ChildClosedInput {};
// or a pseudo-terminal, typed at with `type`,
struct ChildTerminalInput {
    // that standard output and error go to as well, so that what the
    // terminal shows (echo included, each line ending "\r\n") is `out()`;
    bool output = false;
    // of this many columns, when set;
    unsigned short columns = 0;
    // which is the child's controlling terminal, as /dev/tty opens.
    bool controlling = false;
};

// A program under test, run as a child process. Its standard input, output
// and error are pipes unless the options say otherwise. Input is written
// only as the child reads it and output is read as it comes, so neither side
// can block the other; a child that outlives its deadline is killed.
class Child {
public:
    using PipeInput = ChildPipeInput;
    using FileInput = ChildFileInput;
    using ClosedInput = ChildClosedInput;
    using TerminalInput = ChildTerminalInput;

    struct Options {
        std::vector<std::string> args;            // after the program's name
        std::vector<std::string> environment;     // NAME=value, added to the test's own
        std::optional<rlim_t> stackLimit;         // bytes
        std::optional<rlim_t> addressSpaceLimit;  // bytes
        // Bytes; SIGXFSZ is then ignored, so a write past it fails with EFBIG.
        std::optional<rlim_t> fileSizeLimit;
        std::variant<PipeInput, FileInput, ClosedInput, TerminalInput> input;
        std::string stdoutPath;  // when set, standard output goes to this file
        // Standard output and error are sockets that keep each write apart,
        // so that `outWrites()` and `errWrites()` show how the child wrote.
        bool keepWrites = false;
        // Standard output is non-blocking on the child's side, and read a
        // little at a time, with pauses, as by a slow reader.
        bool slowNonBlockingOutput = false;
        // SIGPIPE is ignored, so that a write to a closed pipe fails with EPIPE.
        bool ignoreSigpipe = false;
        // The child begins a session of its own, with no controlling terminal
        // but the one of TerminalInput's `controlling`.
        bool newSession = false;
        // When set, standard output is closed after this many bytes.
        std::optional<std::size_t> closeOutputAfter;
        // When set, receives standard output as it comes instead of `out()`.
        std::function<void(std::string_view)> outputSink;
    };

    explicit Child(const std::string& path) : Child(path, Options()) {}
    Child(const std::string& path, Options options);
    ~Child();

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    Child(Child&&) = delete;
    Child& operator=(Child&&) = delete;

    // Queues input; it is written while the child runs and reads it.
    void send(std::string_view text);
    // Closes standard input once the queued input is written.
    void closeInput();
    // Closes the read end of standard output, as `| head` does.
    void closeOutput();

    // Types at the terminal of TerminalInput (control characters as they
    // come: "\x04" is the end-of-file key), or hangs it up.
    void type(std::string_view keys) const;
    void hangUp();
    // The settings of the terminal of TerminalInput: now, or as the child
    // left them when it ended.
    termios terminalSettings() const;
    // Sends `signal` to the child.
    void signal(int signal) const;
    // The child's process, whose /proc entries show what it holds open.
    pid_t pid() const { return pid_; }

    // Runs until standard output holds `text`; false on a timeout or on the
    // end of output first.
    bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout);
    // Runs until the child sleeps with all input sent and read; false on a
    // timeout or when the child ended first.
    bool waitUntilWaitingForInput(std::chrono::milliseconds timeout);
    // Runs until the child sleeps, as it does in a read with nothing to
    // take; false on a timeout or when the child ended first.
    bool waitUntilAsleep(std::chrono::milliseconds timeout);
    // Runs until the child has read `bytes` more than `bytesRead()` said
    // before; false on a timeout or when the child ended first.
    bool waitUntilRead(std::uint64_t before, std::uint64_t bytes,
                       std::chrono::milliseconds timeout);
    // All the child has read so far, from any file (its `rchar`).
    std::uint64_t bytesRead() const;

    // Runs until the child has exited. Returns its exit status, or 128 plus
    // the signal that ended it, or -1 when it had to be killed on timeout.
    int finish(std::chrono::milliseconds timeout);

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }
    const std::vector<std::string>& outWrites() const { return outWrites_; }
    const std::vector<std::string>& errWrites() const { return errWrites_; }

private:
    // Runs until `done` holds; false on a timeout, or when the output ended
    // with `done` still false.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Moves bytes once, waiting no later than `deadline`; returns false once
    // nothing is left to read.
    bool pump(std::chrono::steady_clock::time_point deadline);
    void received(int fd, std::string_view bytes);

    pid_t pid_ = -1;
    int inFd_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    int terminalFd_ = -1;     // the pseudo-terminal's master side
    termios lastSettings_{};  // the terminal's, when the child ended
    std::string pendingInput_;
    bool closeInputWhenDone_ = false;
    std::string out_;
    std::string err_;
    std::vector<std::string> outWrites_;
    std::vector<std::string> errWrites_;
    std::size_t outBytes_ = 0;
    Options options_;
};

struct RunResult {
    std::string out;
    std::string err;
    int status;
};

// Runs `path` with `input` on standard input, closed after it.
RunResult runChild(const std::string& path, std::string_view input, Child::Options options = {});

#endif
