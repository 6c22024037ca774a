// Builds on the core alone: neither container includes more than it.
#include "bst.h"
#include "min_heap.h"
