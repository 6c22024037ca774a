#include "tests/child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Writing to a child that has stopped reading must fail with EPIPE, not
// kill the test.
const bool ignoringSigpipe = [] {
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}();

}  // namespace

Child::Child(const std::string& path, Options options) : options_(std::move(options)) {
    (void)ignoringSigpipe;
    int in[2];
    int out[2];
    int err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        fail("pipe");
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        fail("fork");
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls from here to exec.
        ::signal(SIGPIPE, SIG_DFL);
        const std::pair<int, std::optional<rlim_t>> limits[] = {
            {RLIMIT_STACK, options_.stackLimit}, {RLIMIT_AS, options_.addressSpaceLimit}};
        for (const auto& [resource, bytes] : limits) {
            const rlimit limit{bytes.value_or(RLIM_INFINITY), bytes.value_or(RLIM_INFINITY)};
            if (bytes && ::setrlimit(resource, &limit) != 0) {
                ::_exit(126);
            }
        }
        int outTarget = out[1];
        if (!options_.stdoutPath.empty()) {
            outTarget = ::open(options_.stdoutPath.c_str(), O_WRONLY);
            if (outTarget < 0) {
                ::_exit(126);
            }
        }
        if (::dup2(in[0], 0) < 0 || ::dup2(outTarget, 1) < 0 || ::dup2(err[1], 2) < 0) {
            ::_exit(126);
        }
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execv(path.c_str(), argv);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    inFd_ = in[1];
    outFd_ = out[0];
    errFd_ = err[0];
    ::fcntl(inFd_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
    closeFd(inFd_);
    closeFd(outFd_);
    closeFd(errFd_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void Child::send(std::string_view text) {
    pendingInput_.append(text);
}

void Child::closeInput() {
    closeInputWhenDone_ = true;
    if (pendingInput_.empty()) {
        closeFd(inFd_);
    }
}

void Child::closeOutput() {
    closeFd(outFd_);
}

bool Child::pump(std::chrono::steady_clock::time_point deadline) {
    std::vector<pollfd> fds;
    if (inFd_ >= 0 && !pendingInput_.empty()) {
        fds.push_back({inFd_, POLLOUT, 0});
    }
    if (outFd_ >= 0) {
        fds.push_back({outFd_, POLLIN, 0});
    }
    if (errFd_ >= 0) {
        fds.push_back({errFd_, POLLIN, 0});
    }
    if (outFd_ < 0 && errFd_ < 0) {
        return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return true;
    }
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (ready < 0) {
        if (errno == EINTR) {
            return true;
        }
        fail("poll");
    }
    char buffer[1 << 16];
    for (const pollfd& entry : fds) {
        if (entry.revents == 0) {
            continue;
        }
        if (entry.fd == inFd_) {
            const ssize_t written = ::write(inFd_, pendingInput_.data(), pendingInput_.size());
            if (written > 0) {
                pendingInput_.erase(0, static_cast<std::size_t>(written));
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                // The child closed its input or ended: the rest stays unread.
                pendingInput_.clear();
            }
            if (pendingInput_.empty() && closeInputWhenDone_) {
                closeFd(inFd_);
            }
            continue;
        }
        const ssize_t got = ::read(entry.fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (got <= 0) {
            closeFd(entry.fd == outFd_ ? outFd_ : errFd_);
            continue;
        }
        const std::string_view bytes(buffer, static_cast<std::size_t>(got));
        if (entry.fd == errFd_) {
            err_.append(bytes);
        } else if (options_.outputSink) {
            options_.outputSink(bytes);
        } else {
            out_.append(bytes);
        }
    }
    return true;
}

bool Child::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (out_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline || !pump(deadline)) {
            return false;
        }
    }
    return true;
}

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

RunResult runProgram(const std::string& path, std::string_view input, Child::Options options) {
    Child child(path, std::move(options));
    child.send(input);
    child.closeInput();
    const int status = child.finish(std::chrono::minutes(5));
    return {child.out(), child.err(), status};
}
