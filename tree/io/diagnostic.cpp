#include "diagnostic.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace trees {

bool sameTerminal(const Output& one, const Output& other) {
    struct stat first {};
    struct stat second {};
    return one.fd() >= 0 && other.fd() >= 0 && ::isatty(one.fd()) == 1 &&
           ::fstat(one.fd(), &first) == 0 && ::fstat(other.fd(), &second) == 0 &&
           S_ISCHR(first.st_mode) && first.st_rdev == second.st_rdev;
}

bool sameTerminalAs(const Output& out, const Input& in) {
    struct stat first {};
    struct stat second {};
    return out.fd() >= 0 && in.fd() >= 0 && ::isatty(out.fd()) == 1 &&
           ::fstat(out.fd(), &first) == 0 && ::fstat(in.fd(), &second) == 0 &&
           S_ISCHR(first.st_mode) && first.st_rdev == second.st_rdev;
}

bool reportWriteError(Output& err, std::string_view program, const Output& out) {
    if (!out.failed()) {
        return false;
    }
    beginDiagnostic(err, program).write("write error");
    if (out.error() != 0) {
        err.write(": ");
        err.write(std::strerror(out.error()));
    }
    err.endLine();
    return true;
}

}  // namespace trees
