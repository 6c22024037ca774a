#include "input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace trees {

int Input::refill() {
    while (!ended_) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            next_ = buffer_.data();
            end_ = next_ + got;
            endedLine_ = end_[-1] == '\n';
            return static_cast<unsigned char>(*next_);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard input left non-blocking by someone else: wait as a
            // blocking read would.
            pollfd ready{fd_, POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        ended_ = true;
        error_ = got < 0 ? errno : 0;
    }
    return end;
}

bool Input::isTerminal() const {
    return fd_ >= 0 && ::isatty(fd_) == 1;
}

}  // namespace trees
