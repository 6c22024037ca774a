#ifndef TREE_STEPS_H
#define TREE_STEPS_H

#include <cstdint>
#include <string_view>

#include "diagnostic.h"
#include "document.h"
#include "highlight.h"
#include "node.h"
#include "options.h"
#include "output.h"
#include "pause.h"
#include "rendering.h"

namespace trees {

class Quiz;
template <typename Container>
class ProgramHooks;

// The name of a side, "left" or "right".
std::string_view sideName(Side side);

// Draws a container in `document`, and then what its program shows beside
// the drawing (hooks.h).
template <typename Container>
void drawContainer(const Container& container, const ProgramHooks<Container>& hooks,
                   Document& document, const Options& options, const Highlight* highlight,
                   std::string_view caption) {
    document.beginDrawing(caption);
    render(document.out(), container.rootNode(), document.format(), highlight,
           document.pictureCaption(caption), options.look);
    document.endPicture();
    document.writeTreeText(container.rootNode(), container.size(), options.look);
    hooks.drawnBeside(container, document, options, highlight);
    document.endDrawing();
}

// How a tree is drawn again between steps: `draw(tree, hooks, document,
// options, highlight, caption)`.
struct Redraw {
    void (*draw)(const void* tree, const void* hooks, Document& document, const Options& options,
                 const Highlight* highlight, std::string_view caption);
    const void* tree;
    const void* hooks;

    template <typename Container>
    static Redraw of(const Container& container, const ProgramHooks<Container>& hooks) {
        return {[](const void* drawn, const void* beside, Document& document,
                   const Options& options, const Highlight* highlight, std::string_view caption) {
                    drawContainer(*static_cast<const Container*>(drawn),
                                  *static_cast<const ProgramHooks<Container>*>(beside), document,
                                  options, highlight, caption);
                },
                &container, &hooks};
    }
};

// Where the steps of a run are told: one step is a line, then the tree as it
// then stands when it changed, and a blank line parts each step from the
// last, so that a script can split them. With --pause, each waits for Enter
// on the terminal first. Writes only into the output's own buffer, so it
// needs no memory. The document says where a step's line goes and whether
// it captions the drawing after it.
class StepLog {
public:
    StepLog(Document& document, const Options& options, Redraw redraw)
        : document_(document),
          out_(document.text()),
          options_(options),
          redraw_(redraw),
          columns_(options.steps ? document.stepColumns() : 0) {}

    // Where the steps' lines are written.
    Output& out() { return out_; }
    const Options& options() const { return options_; }
    // Waits on `terminal` before each step (see pause.h).
    void pauseOn(PauseTerminal& terminal) { pause_ = &terminal; }
    // Before each step, ends the line that the echo of the input left open.
    void endEchoOf(EchoedLine& echo) { echo_ = &echo; }
    // Whether q was pressed: the run ends as the last step left it.
    bool quit() const { return quit_; }
    // Before an operation whose steps are told: when pausing, waits, so
    // that q leaves the operation undone; its first step waits no more.
    // False once q was pressed, and the operation is not to be done.
    bool proceed() {
        if (pause_ != nullptr && !quit_ && !waited_) {
            waitBefore();
        }
        return !quit_;
    }
    // With --quiz, what asks before each step (quiz.h); null without.
    void quizOn(Quiz& quiz) { quiz_ = &quiz; }
    Quiz* quiz() const { return quit_ ? nullptr : quiz_; }
    // The quiz ended: so does the run, as q does at a pause.
    void stop() { quit_ = true; }
    // Before a question: a blank line parts it from the step before, and
    // none parts it from the step it asks about.
    void beginQuestion();
    // Ends the step whose line no drawing followed, so that a document
    // which asks a question itself counts that step before the question
    // begins, or within it, as the terminal shows it.
    void endUndrawnStep() { closeCaption(); }

    // Begins a step.
    void begin();
    // Begins a step's line, which the document may keep to caption the
    // drawing after it.
    void beginLine();
    // Ends it: at a terminal, broken at its spaces to fit the terminal's
    // width, the lines after its first indented; elsewhere one line, for
    // scripts to read.
    void endLine();
    // Draws the tree, which changed, coloured as `highlight` says when
    // colour is on.
    void draw(const Highlight& highlight = {});
    // Whether the tree was drawn as it stands now.
    bool current() const { return current_; }
    void changed() { current_ = false; }
    // Ends the steps: the caption of a line that no drawing followed is
    // the document's to write (on a page a step of its own). After q,
    // what the steps went on writing is dropped here, and what follows
    // shows again.
    void finish();

private:
    // The caption of a line that no drawing followed, as the document
    // writes one.
    void closeCaption();
    // Ends the input's echo, and parts this step from the last with a
    // blank line, once.
    void separate();
    // Waits before an operation, its step parted from the last.
    void waitBefore();
    // Waits for a key, when pausing. After q, nothing more of the steps
    // shows: an operation under way, in the middle of its steps, goes on
    // to its end unseen, so that the tree stays whole.
    void wait();

    Document& document_;
    Output& out_;
    const Options& options_;
    Redraw redraw_;
    std::uint64_t columns_ = 0;  // of the terminal written to, to wrap the lines at
    std::size_t lineStart_ = SIZE_MAX;
    PauseTerminal* pause_ = nullptr;
    EchoedLine* echo_ = nullptr;
    Quiz* quiz_ = nullptr;
    bool quit_ = false;
    bool waited_ = false;     // for the step that comes next
    bool separated_ = false;  // from the last step, by the blank line
    bool told_ = false;
    bool current_ = false;
    std::string_view caption_;  // of the step's line, until it is drawn
};

// Tells the steps of one operation, a line at a time: parts apart by "; ",
// a period at the end of each line, the tree after it when it changed. With
// `eachSwap`, a line ends and the tree is drawn at each change of the tree,
// so the placing of a value and each swap are steps of their own.
//
// A container's operation tells its steps through hooks that the container
// names; a teller defines those that its operation calls and no others, so a
// misspelt hook does not build.
class StepTeller {
public:
    explicit StepTeller(StepLog& log) : log_(log), out_(log.out()) {}
    virtual ~StepTeller() = default;
    StepTeller(const StepTeller&) = delete;
    StepTeller& operator=(const StepTeller&) = delete;
    StepTeller(StepTeller&&) = delete;
    StepTeller& operator=(StepTeller&&) = delete;

    void afterChange() { changed(); }

    // Ends the line, and draws the tree when it changed.
    void finish();

protected:
    // Begins the next part; the first of a step follows its heading.
    Output& part();
    // The tree changed: with `eachSwap`, that ends the step.
    void changed();
    // The next part follows what was just written, with no "; " before it.
    void resume() { fresh_ = true; }
    // What a step begins with, "Insert 5: " say, for the first of an
    // operation; the steps after it, with `eachSwap`, have none.
    virtual void heading() {}

    StepLog& log_;
    Output& out_;
    Highlight highlight_;  // what the next drawing colours

private:
    bool open_ = false;     // a line was begun
    bool fresh_ = false;    // its next part follows without a separator
    bool started_ = false;  // the operation's first line was begun
};

// Tells the insertion of `value`: a step that begins "Insert 5: ", and the
// part that both kinds of tree say when the value is the first.
class InsertionTeller : public StepTeller {
public:
    InsertionTeller(StepLog& log, std::int32_t value) : StepTeller(log), value_(value) {}

    void becameRoot(std::int32_t value);

private:
    void heading() override;

    std::int32_t value_;
};

// Inserts `value` into `container`, telling the steps of it with a
// `Teller(log, value, more...)`; false when memory ran out, with nothing
// told.
template <typename Teller, typename Container, typename... More>
bool insertTelling(Container& container, std::int32_t value, StepLog& log, const More&... more) {
    Teller steps(log, value, more...);
    if (!container.insert(value, steps)) {
        return false;
    }
    steps.finish();
    return true;
}

}  // namespace trees

#endif
