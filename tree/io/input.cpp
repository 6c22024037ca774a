#include "input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__wasi__)
#include <sys/stat.h>
#endif

namespace trees {

namespace {

#if defined(__wasi__)
// WASI grants a directory no right to be read and calls the read's failure
// a bad descriptor; the error the system would give is that it is a
// directory.
int readError(int fd, int error) {
    struct stat status {};
    return error == EBADF && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : error;
}
#else
int readError(int, int error) {
    return error;
}
#endif

}  // namespace

bool Input::openNext() {
    const char* const name = names_[nextName_++];
    if (std::strcmp(name, "-") == 0) {
        fd_ = descriptor_;
        return true;
    }
    fd_ = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        failedName_ = name;
        return false;
    }
    return true;
}

int Input::refill() {
    while (!ended_) {
        if (fd_ < 0 && !openNext()) {
            ended_ = true;
            break;
        }
        if (fd_ == descriptor_ && descriptorError_ != 0) {
            ended_ = true;
            error_ = descriptorError_;
            break;
        }
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            next_ = buffer_.data();
            end_ = next_ + got;
            endedLine_ = end_[-1] == '\n';
            ++reads_;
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
        if (got < 0) {
            ended_ = true;
            error_ = readError(fd_, errno);
            failedName_ = fd_ != descriptor_ ? names_[nextName_ - 1] : nullptr;
        } else if (nextName_ < nameCount_) {
            // The end of one file: on to the next, after a separator that
            // ends the last token, even when the next cannot be opened.
            if (fd_ != descriptor_) {
                ::close(fd_);
            }
            fd_ = -1;
            static constexpr char separator = '\n';
            next_ = &separator;
            end_ = next_ + 1;
            return separator;
        } else {
            ended_ = true;
        }
    }
    return end;
}

bool Input::isTerminal() const {
    return fd_ >= 0 && ::isatty(fd_) == 1;
}

}  // namespace trees
