#ifndef TREE_HOOKS_H
#define TREE_HOOKS_H

#include <cstdint>

#include "document.h"
#include "facts.h"
#include "highlight.h"
#include "options.h"
#include "output.h"
#include "steps.h"

namespace trees {

// What a program does in the dialogue with its `Container` besides inserting
// and printing, for `runDialogue` to call: each program derives its one
// class from this and defines every member, an empty one where its kind of
// tree has nothing to do. One it leaves out makes its class abstract, which
// the compiler names at the program's own object. None needs memory; each
// tells what it does on the log's output: the lines that a script reads
// without --steps, and with it every step.
template <typename Container>
class ProgramHooks {
public:
    // Before the first number, as the program's own options say.
    virtual void prepareInput(Container& container) = 0;
    // Inserts a value and tells the steps of it; false when memory ran out.
    virtual bool insertTold(Container& container, std::int32_t value, StepLog& log) = 0;
    // After the last number, before the operations.
    virtual void finishInput(Container& container, StepLog& log) = 0;
    // Runs one of the program's own operations, `operation.own`.
    virtual void runOperation(Container& container, const Operation& operation, StepLog& log) = 0;
    // With --info, after the facts of every tree: what only the program's
    // kind of tree has to tell.
    virtual void tellMore(const Container& container, const Facts& facts, Output& out) const = 0;
    // After each drawing of the tree: what the program shows beside it,
    // coloured as `highlight` says (null for no colour).
    virtual void drawnBeside(const Container& container, Document& document, const Options& options,
                             const Highlight* highlight) const = 0;

    // One a run, which holds the run's own state: never copied.
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;
    ProgramHooks(ProgramHooks&&) = delete;
    ProgramHooks& operator=(ProgramHooks&&) = delete;

protected:
    // Held by the program alone, never deleted through this.
    ProgramHooks() = default;
    ~ProgramHooks() = default;
};

}  // namespace trees

#endif
