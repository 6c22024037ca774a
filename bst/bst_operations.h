#ifndef BST_BST_OPERATIONS_H
#define BST_BST_OPERATIONS_H

#include "bst.h"
#include "options.h"
#include "output.h"

// What the dialogue does with a search tree besides inserting and printing,
// each told on `out`: the lines that a script reads without --steps, and
// with it every step and the tree after each operation. None needs memory.

inline void prepareInput(Bst&, const Options&) {}
inline void finishInput(Bst&, Output&, const Options&) {}
// Looks for a value, or deletes it.
// True when it drew the tree, as it does after each step.
bool runOperation(Bst& tree, const Operation& operation, Output& out, const Options& options);

#endif
