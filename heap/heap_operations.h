#ifndef HEAP_HEAP_OPERATIONS_H
#define HEAP_HEAP_OPERATIONS_H

#include <cstdint>

#include "command_line.h"
#include "facts.h"
#include "hooks.h"
#include "min_heap.h"
#include "options.h"
#include "output.h"
#include "steps.h"

namespace trees {

// heaptree: its name, its first question and its options.
extern const Program heapProgram;

// The kinds of question of heaptree's --quiz.
enum class HeapQuestion { position, array };

// heaptree's own operations, as its table numbers them.
enum class HeapOperation : unsigned { pop = 1, sort };

// heaptree's own options, as its command line sets them.
struct HeapOptions : OwnOptions {
    bool max = false;      // a max-heap: the largest value at the root
    bool heapify = false;  // the numbers linked in input order, then the heap built bottom-up
    bool array = false;    // after each drawing, the array behind the heap
    HeapQuestion question = HeapQuestion::position;
};

class Sorted;

// What heaptree does with its heap in the dialogue, as its own options say:
// the bottom-up build around the numbers, its insertions and pops told step
// by step, the sort, and the array beside each drawing.
class HeapHooks final : public ProgramHooks<MinHeap> {
public:
    HeapOptions own;

    // Links the numbers only, when the heap is built bottom-up.
    void prepareInput(MinHeap& heap) override;
    bool insertTold(MinHeap& heap, std::int32_t value, StepLog& log) override;
    // Builds the heap bottom-up, when asked to.
    void finishInput(MinHeap& heap, StepLog& log) override;
    // Takes the minimum out, once or more, or every value (heap sort).
    void runOperation(MinHeap& heap, const Operation& operation, StepLog& log) override;
    // That a heap is complete, and the array behind it, from position 1 as
    // the steps number it.
    void tellMore(const MinHeap& heap, const Facts& facts, Output& out) const override;
    // With --array, the array behind the heap on one line, "[1] 1 [2] 3
    // [3] 8", its cells coloured as the drawing's values are (a DOT comment
    // after a graph); an empty line for the empty heap. On a page, its
    // cells always.
    void drawnBeside(const MinHeap& heap, Document& document, const Options& options,
                     const Highlight* highlight) const override;

private:
    // One pop, told as the options say. False when the heap was empty.
    bool popOnce(MinHeap& heap, StepLog& log, Sorted* sorted = nullptr) const;

    // The sort whose steps are being told, for the drawings of its steps to
    // show its sorted part.
    const Sorted* sorting_ = nullptr;
};

}  // namespace trees

#endif
