#ifndef TREE_DIAGNOSTIC_H
#define TREE_DIAGNOSTIC_H

#include <cstdint>
#include <string_view>

#include "input.h"
#include "output.h"

namespace trees {

// Whether both outputs are the same terminal, where a line that one left
// open would have the other's line glued to it.
bool sameTerminal(const Output& one, const Output& other);

// Whether the output is the terminal that the input is read from.
bool sameTerminalAs(const Output& out, const Input& in);

// The line that the echo of what was typed at a terminal left open: the
// end-of-file key in the middle of a line echoes no line break, so what is
// written to that terminal next must begin a line of its own.
class EchoedLine {
public:
    explicit EchoedLine(const Input& in) : in_(in) {}

    // Before writing to `out`: ends the line when the last read left it
    // open on out's terminal, once for each such read; true when it did.
    bool end(Output& out);

private:
    const Input& in_;
    std::uint64_t ended_ = 0;  // the count of reads when it was last ended
};

// When `out` has failed, says so on `err` in one line, with the system's
// words for the cause; true when it had failed.
bool reportWriteError(Output& err, std::string_view program, const Output& out);

}  // namespace trees

#endif
