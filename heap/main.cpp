#include "heap_operations.h"
#include "min_heap.h"
#include "program.h"

int main(int argc, char** argv) {
    MinHeap heap;
    return runProgram(heap, argc, argv, heapProgram);
}
