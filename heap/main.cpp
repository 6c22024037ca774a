#include "heap_operations.h"
#include "min_heap.h"
#include "page_engine.h"
#include "program.h"

int main(int argc, char** argv) {
    trees::MinHeap heap;
    return trees::runProgram(heap, argc, argv, trees::heapProgram, pageEngine);
}
