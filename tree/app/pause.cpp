#include "pause.h"

#if defined(__wasi__)

namespace trees {

// WASI has no terminal to set, no /dev/tty and no signals: the command line
// refuses --pause there, so that nothing waits.
PauseTerminal::~PauseTerminal() = default;

PauseTerminal::Key PauseTerminal::wait() {
    static_cast<void>(fd_);
    static_cast<void>(started_);
    return Key::end;
}

}  // namespace trees

#else

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace trees {

namespace {

// What the signal handlers need, set before they are installed.
int terminal = -1;
termios saved{};
termios keys{};
volatile sig_atomic_t waiting = 0;  // the terminal is in `keys`' mode
constexpr int leaving[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// What each signal of `leaving`, then SIGTSTP, did before: a signal that
// was ignored (under nohup, or a script's trap '' HUP) is left ignored,
// since whoever started the program meant it to outlive it.
struct sigaction before[std::size(leaving) + 1];
bool caught[std::size(leaving) + 1] = {};

void restore() {
    ::tcsetattr(terminal, TCSANOW, &saved);
}

// Sets the handler of `signal`, with every other signal of ours held while
// it runs.
void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    for (const int other : leaving) {
        ::sigaddset(&action.sa_mask, other);
    }
    ::sigaddset(&action.sa_mask, SIGTSTP);
    ::sigaction(signal, &action, nullptr);
}

// Catches `signal` with `handler` unless it was ignored; the `at`-th of
// those caught.
void catchUnlessIgnored(std::size_t at, int signal, void (*handler)(int)) {
    if (::sigaction(signal, nullptr, &before[at]) == 0 && before[at].sa_handler != SIG_IGN) {
        handle(signal, handler);
        caught[at] = true;
    }
}

// Gives the terminal back, then lets `signal` do what it would have done.
void deliver(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

void onLeaving(int signal) {
    const int error = errno;
    restore();
    deliver(signal);
    errno = error;
}

// Stopped with the terminal given back; going on, it is taken again.
void onStop(int signal) {
    const int error = errno;
    restore();
    deliver(signal);
    handle(SIGTSTP, onStop);
    if (waiting != 0) {
        ::tcsetattr(terminal, TCSANOW, &keys);
    }
    errno = error;
}

void say(int fd, const char* text) {
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = ::write(fd, text, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

PauseTerminal::~PauseTerminal() {
    if (started_) {
        for (std::size_t at = 0; at <= std::size(leaving); ++at) {
            if (caught[at]) {
                ::sigaction(at < std::size(leaving) ? leaving[at] : SIGTSTP, &before[at], nullptr);
                caught[at] = false;
            }
        }
        restore();
        terminal = -1;
    }
}

PauseTerminal::Key PauseTerminal::wait() {
    if (!started_) {
        started_ = true;
        say(fd_, "Enter: next step, q: quit\n");
        if (::tcgetattr(fd_, &saved) == 0) {
            terminal = fd_;
            keys = saved;
            keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            keys.c_cc[VMIN] = 1;
            keys.c_cc[VTIME] = 0;
            for (std::size_t at = 0; at < std::size(leaving); ++at) {
                catchUnlessIgnored(at, leaving[at], onLeaving);
            }
            catchUnlessIgnored(std::size(leaving), SIGTSTP, onStop);
        }
    }
    // Keys only while waiting: the numbers may be typed at this terminal
    // too, a line at a time and echoed.
    if (terminal >= 0) {
        waiting = 1;
        ::tcsetattr(fd_, TCSANOW, &keys);
    }
    Key key = Key::end;
    for (;;) {
        char typed = 0;
        const ssize_t got = ::read(fd_, &typed, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != 1 || typed == '\x04') {
            break;
        }
        if (typed == '\n' || typed == '\r') {
            key = Key::next;
            break;
        }
        if (typed == 'q' || typed == 'Q') {
            key = Key::quit;
            break;
        }
    }
    if (terminal >= 0) {
        restore();
        waiting = 0;
    }
    return key;
}

}  // namespace trees

#endif
