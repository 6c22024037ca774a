/*
 * Runs a program as a child process over pipes, socket pairs or a pseudo-terminal and gathers what
 * it writes. The constructor prepares the descriptors, forks and execs. After that `send` only
 * queues input: bytes move when `pump` polls, which the waits and `finish` call in a loop. A
 * descriptor member of -1 is closed and left out of the poll. `finish` reaps the child and sets
 * the pid to -1, which tells the destructor to leave it alone.
 */
#include "child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Leaves -1 behind, so a second close does nothing, where it could otherwise hit a number that has
// since gone to another file.
void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// A descriptor that closes itself unless it is handed on, so that a failure
// half-way through setting up a child leaks nothing.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd() { closeFd(fd_); }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

struct Channel {
    Fd parent;
    Fd child;
};

// A pipe, or with `keepWrites` a socket pair that keeps each write a message
// of its own. `childReads` tells which way the bytes go.
Channel channel(bool childReads, bool keepWrites) {
    int fds[2];
    if (keepWrites) {
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
            fail("socketpair");
        }
        return {Fd(fds[0]), Fd(fds[1])};
    }
    // Close-on-exec keeps the parent's ends out of the new program, which would never see its
    // input end while it held the write end itself.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        fail("pipe");
    }
    return childReads ? Channel{Fd(fds[1]), Fd(fds[0])} : Channel{Fd(fds[0]), Fd(fds[1])};
}

// The slave can be opened only after `unlockpt`. O_NOCTTY keeps the test from taking the terminal
// as its own controlling one.
Channel terminal() {
    Fd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (master.get() < 0 || ::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0) {
        fail("posix_openpt");
    }
    const char* const name = ::ptsname(master.get());
    Fd slave(name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (slave.get() < 0) {
        fail("open pseudo-terminal");
    }
    return {std::move(master), std::move(slave)};
}

// Writing to a child that has stopped reading must fail with EPIPE, not
// kill the test.
const bool ignoringSigpipe = [] {
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}();

// The state letter of /proc/PID/stat: R running, S sleeping, Z ended, ...
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The program's name stands in parentheses and may hold `)` itself, so the last one counts: in
    // `42 (a) b) S 1` the S is two past it. An unreadable file gives '?'.
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

}  // namespace

// Arguments, environment and descriptors are ready before the fork, since the child must not
// allocate after it. Up to there `fail` throws and the `Fd` locals close what was opened; in the
// child a checked failure becomes exit status 126, or 127 when exec fails.
Child::Child(const std::string& path, Options options) : options_(std::move(options)) {
    (void)ignoringSigpipe;
    const auto* const pipeInput = std::get_if<PipeInput>(&options_.input);
    const auto* const fileInput = std::get_if<FileInput>(&options_.input);
    const auto* const terminalOptions = std::get_if<TerminalInput>(&options_.input);
    const bool terminalInput = terminalOptions != nullptr;
    const bool terminalOutput = terminalInput && terminalOptions->output;
    const bool controlling = terminalInput && terminalOptions->controlling;
    const bool closedInput = std::holds_alternative<ClosedInput>(options_.input);
    Channel in;
    if (terminalInput) {
        in = terminal();
        if (terminalOptions->columns != 0) {
            const winsize size{24, terminalOptions->columns, 0, 0};
            ::ioctl(in.parent.get(), TIOCSWINSZ, &size);
        }
    } else if (pipeInput != nullptr) {
        in = channel(true, false);
    }
    // Made even when a file or terminal takes the output: no copy of the child's end then outlives
    // the exec, and `pump` soon meets end of file and closes the parent's.
    Channel out = channel(false, options_.keepWrites);
    Channel err = channel(false, options_.keepWrites);
    Fd outFile;
    if (!options_.stdoutPath.empty()) {
        outFile = Fd(::open(options_.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC));
        if (outFile.get() < 0) {
            fail(options_.stdoutPath.c_str());
        }
    }
    Fd inFile;
    if (fileInput != nullptr) {
        inFile = Fd(::open(fileInput->path.c_str(), O_RDONLY | O_CLOEXEC));
        if (inFile.get() < 0) {
            fail(fileInput->path.c_str());
        }
    }
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (std::string& arg : options_.args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The test's own environment, but for the variables set here.
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view inherited = *variable;
        // Names are compared with their `=`, so `TERM=x` replaces an inherited `TERM=y` but not
        // `TERMINAL=z`.
        const bool replaced = std::any_of(options_.environment.begin(), options_.environment.end(),
                                          [&](const std::string& set) {
                                              return set.substr(0, set.find('=') + 1) ==
                                                     inherited.substr(0, inherited.find('=') + 1);
                                          });
        if (!replaced) {
            envp.push_back(*variable);
        }
    }
    for (std::string& variable : options_.environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const bool nonBlockingInput = pipeInput != nullptr && pipeInput->nonBlocking;

    pid_ = ::fork();
    if (pid_ < 0) {
        fail("fork");
    }
    // The test ignores SIGPIPE, and an ignored signal stays ignored across exec, so the child must
    // choose for itself first.
    if (pid_ == 0) {
        // Only async-signal-safe calls from here to exec.
        ::signal(SIGPIPE, options_.ignoreSigpipe ? SIG_IGN : SIG_DFL);
        if (options_.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
        }
        const std::pair<int, std::optional<rlim_t>> limits[] = {
            {RLIMIT_STACK, options_.stackLimit},
            {RLIMIT_AS, options_.addressSpaceLimit},
            {RLIMIT_FSIZE, options_.fileSizeLimit}};
        for (const auto& [resource, bytes] : limits) {
            const rlimit limit{bytes.value_or(RLIM_INFINITY), bytes.value_or(RLIM_INFINITY)};
            if (bytes && ::setrlimit(resource, &limit) != 0) {
                ::_exit(126);
            }
        }
        // TIOCSCTTY below works only for a session leader without a controlling terminal, which
        // `setsid` makes of the child.
        if ((options_.newSession || controlling) && ::setsid() < 0) {
            ::_exit(126);
        }
        const int inSource = inFile.get() >= 0 ? inFile.get() : in.child.get();
        const int outTarget = terminalOutput       ? in.child.get()
                              : outFile.get() >= 0 ? outFile.get()
                                                   : out.child.get();
        const int errTarget = terminalOutput ? in.child.get() : err.child.get();
        // The copies made by dup2 lack close-on-exec, so 0, 1 and 2 survive the exec while the
        // originals close.
        if ((inSource >= 0 && ::dup2(inSource, 0) < 0) || ::dup2(outTarget, 1) < 0 ||
            ::dup2(errTarget, 2) < 0) {
            ::_exit(126);
        }
        if (controlling && ::ioctl(0, TIOCSCTTY, 0) != 0) {
            ::_exit(126);
        }
        if (closedInput) {
            ::close(0);
        }
        // O_NONBLOCK belongs to the open file, so it must be set on the
        // child's own ends.
        if ((nonBlockingInput && ::fcntl(0, F_SETFL, O_NONBLOCK) != 0) ||
            (options_.slowNonBlockingOutput && ::fcntl(1, F_SETFL, O_NONBLOCK) != 0)) {
            ::_exit(126);
        }
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    // The test's writing ends are non-blocking: were a write to block on a full pipe, the child
    // could be blocked too, waiting for its output to be read.
    if (terminalInput) {
        terminalFd_ = in.parent.release();
        ::fcntl(terminalFd_, F_SETFL, O_NONBLOCK);
    } else if (in.parent.get() >= 0) {
        inFd_ = in.parent.release();
        ::fcntl(inFd_, F_SETFL, O_NONBLOCK);
    }
    // These may block, since `pump` reads them only when poll reports them. The child's ends close
    // as the locals go out of scope; held open here, they would keep end of file from coming.
    outFd_ = out.parent.release();
    errFd_ = err.parent.release();
}

Child::~Child() {
    closeFd(inFd_);
    closeFd(outFd_);
    closeFd(errFd_);
    closeFd(terminalFd_);
    // Not after `finish`, which has reaped the child: its number may be another process's by now.
    // The wait leaves no zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void Child::send(std::string_view text) {
    pendingInput_.append(text);
}

namespace {

bool endless(const Child::Options& options) {
    const auto* const pipeInput = std::get_if<Child::PipeInput>(&options.input);
    return pipeInput != nullptr && pipeInput->endless;
}

bool slowInput(const Child::Options& options) {
    const auto* const pipeInput = std::get_if<Child::PipeInput>(&options.input);
    return pipeInput != nullptr && pipeInput->slow;
}

}  // namespace

// With bytes still queued, `pump` closes the input after the last one. Endless input stays open
// until a write fails.
void Child::closeInput() {
    closeInputWhenDone_ = true;
    if (pendingInput_.empty() && !endless(options_)) {
        closeFd(inFd_);
    }
}

void Child::closeOutput() {
    closeFd(outFd_);
}

void Child::type(std::string_view keys) const {
    while (!keys.empty()) {
        const ssize_t written = ::write(terminalFd_, keys.data(), keys.size());
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            fail("write to the terminal");
        }
        if (written > 0) {
            keys.remove_prefix(static_cast<std::size_t>(written));
        }
    }
}

void Child::hangUp() {
    closeFd(terminalFd_);
}

termios Child::terminalSettings() const {
    if (terminalFd_ < 0) {
        return lastSettings_;
    }
    termios settings{};
    if (::tcgetattr(terminalFd_, &settings) != 0) {
        fail("read the terminal's settings");
    }
    return settings;
}

void Child::signal(int signal) const {
    ::kill(pid_, signal);
}

void Child::received(int fd, std::string_view bytes) {
    if (fd == errFd_) {
        err_.append(bytes);
        errWrites_.emplace_back(bytes);
        return;
    }
    // With a limit of 10 and 8 bytes in, a chunk of 5 is cut to 2; the total is then 10 and the
    // output closes, so the subtraction cannot go below 0.
    if (options_.closeOutputAfter) {
        bytes = bytes.substr(0, *options_.closeOutputAfter - outBytes_);
    }
    outBytes_ += bytes.size();
    if (options_.outputSink) {
        options_.outputSink(bytes);
    } else {
        out_.append(bytes);
        outWrites_.emplace_back(bytes);
    }
    if (options_.closeOutputAfter && outBytes_ == *options_.closeOutputAfter) {
        closeOutput();
    }
}

// One round: a poll, then at most one write or read for each ready descriptor. True does not mean
// that bytes moved, as a timeout gives it too.
bool Child::pump(std::chrono::steady_clock::time_point deadline) {
    const auto* const terminalOptions = std::get_if<TerminalInput>(&options_.input);
    const bool terminalOutput = terminalOptions != nullptr && terminalOptions->output;
    // A terminal without the output does not count: it is never closed here, so the loop would not
    // end.
    if (outFd_ < 0 && errFd_ < 0 && !(terminalOutput && terminalFd_ >= 0)) {
        return false;
    }
    if (inFd_ >= 0 && pendingInput_.empty() && endless(options_)) {
        pendingInput_.assign(1 << 16, *std::get<PipeInput>(options_.input).endless);
    }
    std::vector<pollfd> fds;
    // Polled only with bytes to send, or a pipe with room would end the wait at once, over and
    // over.
    if (inFd_ >= 0 && !pendingInput_.empty()) {
        fds.push_back({inFd_, POLLOUT, 0});
    }
    for (const int fd : {outFd_, errFd_, terminalFd_}) {
        if (fd >= 0) {
            fds.push_back({fd, POLLIN, 0});
        }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Never negative, which poll takes as waiting without end.
    const int wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    const int ready = ::poll(fds.data(), fds.size(), wait);
    if (ready < 0) {
        if (errno == EINTR) {
            return true;
        }
        fail("poll");
    }
    // Large enough for any write that a test keeps apart.
    static std::vector<char> buffer(1 << 20);
    for (const pollfd& entry : fds) {
        if (entry.revents == 0) {
            continue;
        }
        if (entry.fd == inFd_) {
            // Seven bytes a round split the input anywhere: `12345 67890` goes as `12345 6` and
            // `7890`.
            const std::size_t most = slowInput(options_) ? 7 : pendingInput_.size();
            const ssize_t written =
                ::write(inFd_, pendingInput_.data(), std::min(most, pendingInput_.size()));
            if (slowInput(options_)) {
                ::usleep(2000);
            }
            if (written > 0) {
                pendingInput_.erase(0, static_cast<std::size_t>(written));
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                // The child closed its input or ended: the rest stays unread.
                pendingInput_.clear();
                closeFd(inFd_);
                continue;
            }
            if (pendingInput_.empty() && closeInputWhenDone_ && !endless(options_)) {
                closeFd(inFd_);
            }
            continue;
        }
        // Small reads with pauses let the pipe fill up, so that the child's non-blocking writes
        // can meet EAGAIN.
        const bool slowly = options_.slowNonBlockingOutput && entry.fd == outFd_;
        const ssize_t got = ::read(entry.fd, buffer.data(), slowly ? 4096 : buffer.size());
        if (slowly) {
            ::usleep(200);
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        // Terminal output goes to `out_` alone, past the sink and the limit. On Linux the master's
        // read fails with EIO once no process has the slave open; the settings are saved while the
        // descriptor still exists.
        if (entry.fd == terminalFd_) {
            if (terminalOutput && got > 0) {
                out_.append(buffer.data(), static_cast<std::size_t>(got));
            } else if (terminalOutput) {
                ::tcgetattr(terminalFd_, &lastSettings_);
                closeFd(terminalFd_);  // the child and all it started ended
            }
            continue;  // only the terminal's echo, unless it has the output too
        }
        if (got <= 0) {
            closeFd(entry.fd == outFd_ ? outFd_ : errFd_);
            continue;
        }
        received(entry.fd, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    return true;
}

// When the output has ended, the condition gets a last look and decides at once, without using up
// the timeout.
bool Child::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        // In short steps, since not every condition is an event on a pipe.
        if (!pump(std::min(deadline, now + std::chrono::milliseconds(5)))) {
            return done();
        }
    }
    return true;
}

bool Child::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return out_.find(text) != std::string::npos; }, timeout);
}

// Needs all three signs: nothing left to send, nothing unread in the pipe, and the child asleep.
// Asleep alone could be a wait for something else; an empty pipe alone could be a child still at
// work on what it read.
bool Child::waitUntilWaitingForInput(std::chrono::milliseconds timeout) {
    const bool waiting = waitUntil(
        [this] {
            int unread = -1;
            return pendingInput_.empty() && inFd_ >= 0 && ::ioctl(inFd_, FIONREAD, &unread) == 0 &&
                   unread == 0 && processState(pid_) == 'S';
        },
        timeout);
    if (waiting) {
        pump(std::chrono::steady_clock::now());  // what it wrote before it slept
    }
    return waiting;
}

bool Child::waitUntilAsleep(std::chrono::milliseconds timeout) {
    return waitUntil([this] { return processState(pid_) == 'S'; }, timeout);
}

// The file holds pairs such as `rchar: 900`, read two words at a time. The count covers reads from
// any file, not just the input, so only its growth tells something; 0 if it cannot be read.
std::uint64_t Child::bytesRead() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    for (std::string field; io >> field;) {
        std::uint64_t count = 0;
        io >> count;
        if (field == "rchar:") {
            return count;
        }
    }
    return 0;
}

bool Child::waitUntilRead(std::uint64_t before, std::uint64_t bytes,
                          std::chrono::milliseconds timeout) {
    return waitUntil([&] { return bytesRead() >= before + bytes; }, timeout);
}

// Reads the output to its end first, since a child blocked on a full pipe never exits. Returns the
// exit status, or 128 plus the signal's number (SIGKILL, 9, gives 137), or -1 for a child killed
// here at the deadline.
int Child::finish(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && pump(deadline)) {
    }
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    while (done == 0 && std::chrono::steady_clock::now() < deadline) {
        ::usleep(1000);
        done = ::waitpid(pid_, &status, WNOHANG);
    }
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return -1;
    }
    pid_ = -1;
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

// Input and its close are only queued, so that `finish` writes and reads in turn; writing all of
// it first could leave both sides stuck on full pipes. A child still running after two minutes
// gives -1.
RunResult runChild(const std::string& path, std::string_view input, Child::Options options) {
    Child child(path, std::move(options));
    child.send(input);
    child.closeInput();
    const int status = child.finish(std::chrono::minutes(2));
    return {child.out(), child.err(), status};
}
