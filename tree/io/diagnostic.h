#ifndef TREE_DIAGNOSTIC_H
#define TREE_DIAGNOSTIC_H

#include <string_view>

#include "input.h"
#include "output.h"

namespace trees {

// Whether both outputs are the same terminal, where a line that one left
// open would have the other's line glued to it.
bool sameTerminal(const Output& one, const Output& other);

// Whether the output is the terminal that the input is read from.
bool sameTerminalAs(const Output& out, const Input& in);

// When `out` has failed, says so on `err` in one line, with the system's
// words for the cause; true when it had failed.
bool reportWriteError(Output& err, std::string_view program, const Output& out);

}  // namespace trees

#endif
