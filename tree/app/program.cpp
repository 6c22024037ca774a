#include "program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace trees {

Console standardConsole(std::string_view name) {
    // A standard descriptor that was closed is opened on /dev/null, so that
    // no descriptor the program opens (the terminal, for --pause) can take
    // its place; the stream on it still fails as the closed one would.
    bool closed[3] = {};
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            closed[fd] = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == fd;
        }
    }
    static Input in(0);
    static Output out(1);
    static Output err(2);
    if (closed[0]) {
        in.failWith(EBADF);
    }
    if (closed[1]) {
        out.failWith(EBADF);
    }
    if (closed[2]) {
        err.failWith(EBADF);
    }
    return Console{in, out, err, name};
}

}  // namespace trees
