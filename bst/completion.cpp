// Writes searchtree's bash completion, from its option table.
#include "bst_operations.h"
#include "command_line.h"

int main() {
    Output out(1);
    writeCompletion(out, searchProgram);
    return out.failed() ? 1 : 0;
}
