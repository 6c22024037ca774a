/*
 * Picks a run number from 0 to 999999, seeding a RunValues from the system's random device or,
 * failing that, from the clock.
 */
#include "random.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace trees {

std::uint64_t freshRunNumber() {
    std::uint64_t bits = 0;
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    // A short read counts as a failure, since `bits` would be only partly filled.
    const bool read = fd >= 0 && ::read(fd, &bits, sizeof bits) == sizeof bits;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!read) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        bits = static_cast<std::uint64_t>(now.tv_sec) * 1000000007u +
               static_cast<std::uint64_t>(now.tv_nsec);
    }
    // Mixed, so that close clock readings give numbers far apart.
    return RunValues(bits).next() % 1000000;
}

}  // namespace trees
