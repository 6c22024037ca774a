// Writes heaptree's bash completion, from its option table.
#include "command_line.h"
#include "heap_operations.h"

int main() {
    trees::Output out(1);
    trees::writeCompletion(out, trees::heapProgram);
    return out.failed() ? 1 : 0;
}
