#ifndef TREE_OPTIONS_H
#define TREE_OPTIONS_H

#include "layout.h"

// How a program runs, as its command line chose.
struct Options {
    bool all = false;    // every number up to the end of input; no prompts, no count
    bool steps = false;  // tell each insertion and show the tree after it
    Layout layout = Layout::sideways;
};

#endif
