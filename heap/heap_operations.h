#ifndef HEAP_HEAP_OPERATIONS_H
#define HEAP_HEAP_OPERATIONS_H

#include <cstdint>

#include "command_line.h"
#include "facts.h"
#include "min_heap.h"
#include "options.h"
#include "output.h"
#include "steps.h"

namespace trees {

// heaptree: its name, its first question and its options.
extern const Program heapProgram;

// heaptree's own switch and operations, as its table gives them.
constexpr unsigned heapifySwitch = 1;
constexpr unsigned arraySwitch = 2;
constexpr unsigned maxSwitch = 4;
enum HeapOperation : unsigned { popOperation = 1, sortOperation = 2 };

// What the dialogue does with a heap besides inserting and printing, each
// told on the log's output: the lines that a script reads without --steps,
// and with it every step. None needs memory.

// Before the first number: links them only, when the heap is built bottom-up.
void prepareInput(MinHeap& heap, const Options& options);
// Inserts a value and tells the steps of it; false when memory ran out.
bool insertTold(MinHeap& heap, std::int32_t value, StepLog& log);
// After the last number: builds the heap bottom-up, when asked to.
void finishInput(MinHeap& heap, StepLog& log);
// With --info, after the facts of every tree: that a heap is complete, and
// the array behind it, from position 1 as the steps number it.
void tellMore(const MinHeap& heap, const Facts& facts, Output& out);
// With --array, after each drawing: the array behind the heap on one line,
// "[1] 1 [2] 3 [3] 8", its cells coloured as the drawing's values are (a
// DOT comment after a graph); an empty line for the empty heap.
void drawnBeside(const MinHeap& heap, Document& document, const Options& options,
                 const Highlight* highlight);
// Takes the minimum out, once or more, or every value (heap sort).
void runOperation(MinHeap& heap, const Operation& operation, StepLog& log);

}  // namespace trees

#endif
