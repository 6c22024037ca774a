#ifndef BST_BST_OPERATIONS_H
#define BST_BST_OPERATIONS_H

#include <cstdint>

#include "bst.h"
#include "command_line.h"
#include "facts.h"
#include "options.h"
#include "output.h"
#include "steps.h"

namespace trees {

// searchtree: its name, its first question and its options.
extern const Program searchProgram;

// searchtree's own operations, as its table gives them.
enum SearchOperation : unsigned { findOperation = 1, deleteOperation = 2 };
// searchtree's own switch: a delete takes the predecessor.
constexpr unsigned predecessorSwitch = 1;

// What the dialogue does with a search tree besides inserting and printing,
// each told on the log's output: the lines that a script reads without
// --steps, and with it every step and the tree after each operation. None
// needs memory.

inline void prepareInput(Bst&, const Options&) {}
// Inserts a value and tells the steps of it; false when memory ran out.
bool insertTold(Bst& tree, std::int32_t value, StepLog& log);
// With --info, after the facts of every tree: the least height that as many
// values could have, and whether the tree is a chain.
void tellMore(const Bst& tree, const Facts& facts, Output& out);
inline void finishInput(Bst&, StepLog&) {}
inline void drawnBeside(const Bst&, Document&, const Options&, const Highlight*) {}
// Looks for a value, or deletes it.
void runOperation(Bst& tree, const Operation& operation, StepLog& log);

}  // namespace trees

#endif
