#ifndef BST_BST_OPERATIONS_H
#define BST_BST_OPERATIONS_H

#include <cstdint>

#include "bst.h"
#include "command_line.h"
#include "facts.h"
#include "hooks.h"
#include "options.h"
#include "output.h"
#include "steps.h"

namespace trees {

// searchtree: its name, its first question and its options.
extern const Program searchProgram;

// The kinds of question of searchtree's --quiz.
enum class SearchQuestion { path, level };

// searchtree's own operations, as its table numbers them.
enum class SearchOperation : unsigned { find = 1, remove };

// searchtree's own options, as its command line sets them.
struct SearchOptions : OwnOptions {
    Replacement deleteWith = Replacement::successor;  // what a node with two children takes
    SearchQuestion question = SearchQuestion::path;
};

// What searchtree does with its tree in the dialogue: its insertions, finds
// and deletes told step by step, as its own options say.
class SearchHooks final : public ProgramHooks<Bst> {
public:
    SearchOptions own;

    void prepareInput(Bst&) override {}
    bool insertTold(Bst& tree, std::int32_t value, StepLog& log) override;
    void finishInput(Bst&, StepLog&) override {}
    // Looks for a value, or deletes it.
    void runOperation(Bst& tree, const Operation& operation, StepLog& log) override;
    // The least height that as many values could have, and whether the
    // tree is a chain.
    void tellMore(const Bst& tree, const Facts& facts, Output& out) const override;
    void drawnBeside(const Bst&, Document&, const Options&, const Highlight*) const override {}
};

}  // namespace trees

#endif
