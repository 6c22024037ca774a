// Writes heaptree's bash completion, from its option table.
#include "command_line.h"
#include "heap_operations.h"

int main() {
    Output out(1);
    writeCompletion(out, heapProgram);
    return out.failed() ? 1 : 0;
}
