#include "programs.h"

#include "bst.h"
#include "min_heap.h"

std::vector<Program> bothPrograms() {
    return {Program{"heaptree", &heaptree, &heapPrompt, rendering<MinHeap>, drawingOf<MinHeap>},
            Program{"searchtree", &searchtree, &bstPrompt, rendering<Bst>, drawingOf<Bst>}};
}
