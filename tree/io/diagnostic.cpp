/*
 * Tells whether two descriptors are one terminal, ends a line on the output when the input shares
 * that terminal, and reports one output's failure on another.
 */
#include "diagnostic.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace trees {

namespace {

// Whether both descriptors are the one terminal.
bool sameTerminalOf(int one, int other) {
    struct stat first {};
    struct stat second {};
    // `isatty` is asked of `one` alone; an equal device number then covers `other`.
    return one >= 0 && other >= 0 && ::isatty(one) == 1 && ::fstat(one, &first) == 0 &&
           ::fstat(other, &second) == 0 && S_ISCHR(first.st_mode) &&
           first.st_rdev == second.st_rdev;
}

}  // namespace

bool sameTerminal(const Output& one, const Output& other) {
    return sameTerminalOf(one.fd(), other.fd());
}

bool sameTerminalAs(const Output& out, const Input& in) {
    return sameTerminalOf(out.fd(), in.fd());
}

bool EchoedLine::end(Output& out) {
    if (in_.reads() == ended_ || in_.endedLine() || !in_.isTerminal() ||
        !sameTerminalAs(out, in_)) {
        return false;
    }
    out.write('\n');
    // The read count is kept so that a second call before the next read writes nothing.
    ended_ = in_.reads();
    return true;
}

bool reportWriteError(Output& err, std::string_view program, const Output& out) {
    if (!out.failed()) {
        return false;
    }
    beginDiagnostic(err, program).write("write error");
    // With error 0 there is no reason to add, and the message stops at "write error".
    if (out.error() != 0) {
        err.write(": ");
        err.write(std::strerror(out.error()));
    }
    err.endLine();
    return true;
}

}  // namespace trees
