#ifndef HEAP_HEAP_OPERATIONS_H
#define HEAP_HEAP_OPERATIONS_H

#include "min_heap.h"
#include "options.h"
#include "output.h"

// What the dialogue does with a heap besides inserting and printing, each
// told on `out`: the lines that a script reads without --steps, and with it
// every step and the tree after each operation. None needs memory.

// Before the first number: links them only, when the heap is built bottom-up.
void prepareInput(MinHeap& heap, const Options& options);
// After the last number: builds the heap bottom-up, when asked to.
void finishInput(MinHeap& heap, Output& out, const Options& options);
// Takes the minimum out, once or more, or every value (heap sort).
// True when it drew the tree, as it does after each step.
bool runOperation(MinHeap& heap, const Operation& operation, Output& out, const Options& options);

#endif
