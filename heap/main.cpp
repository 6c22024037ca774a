#include "heap/min_heap.h"
#include "tree/dialogue.h"

int main() {
    MinHeap heap;
    return runDialogue(heap, "How many numbers do you want to add to the min binary heap? ",
                       standardConsole("heaptree"));
}
