/*
 * Builds the table of both programs, pairing each one's path and prompt with the rendering and
 * drawing of its container.
 */
#include "programs.h"

#include "bst.h"
#include "min_heap.h"

using namespace trees;

std::vector<ProgramUnderTest> bothPrograms() {
    return {
        ProgramUnderTest{"heaptree", &heaptree, &heapPrompt, rendering<MinHeap>,
                         drawingOf<MinHeap>},
        ProgramUnderTest{"searchtree", &searchtree, &bstPrompt, rendering<Bst>, drawingOf<Bst>}};
}
