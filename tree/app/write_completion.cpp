// Writes a program's bash completion, from its option table: the program's
// build names the header that declares its table and the table itself.
#include "command_line.h"
#include TREES_PROGRAM_HEADER

int main() {
    trees::Output out(1);
    trees::writeCompletion(out, trees::TREES_PROGRAM);
    return out.failed() ? 1 : 0;
}
