#include "heap_operations.h"
#include "min_heap.h"
#include "program.h"

int main(int argc, char** argv) {
    MinHeap heap;
    return runProgram(heap, argc, argv, "heaptree",
                      "How many numbers do you want to add to the min binary heap? ");
}
