// Writes searchtree's bash completion, from its option table.
#include "bst_operations.h"
#include "command_line.h"

int main() {
    trees::Output out(1);
    trees::writeCompletion(out, trees::searchProgram);
    return out.failed() ? 1 : 0;
}
