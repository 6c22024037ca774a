/*
 * Passes an empty heap and its hooks to `runProgram` and exits with its result.
 */
#include "heap_operations.h"
#include "min_heap.h"
#include "page_engine.h"
#include "program.h"

int main(int argc, char** argv) {
    trees::MinHeap heap;
    trees::HeapHooks hooks;
    return trees::runProgram(heap, hooks, hooks.own, argc, argv, trees::heapProgram, pageEngine);
}
