/*
 * Begins each diagnostic with the program's name and turns a failed output into one line, with the
 * system's reason when an error number was kept.
 */
#include "diagnostic.h"

#include <cstring>

Output& beginDiagnostic(Output& err, std::string_view program) {
    err.write(program);
    err.write(": ");
    return err;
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
