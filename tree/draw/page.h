#ifndef TREE_PAGE_H
#define TREE_PAGE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"

namespace trees {

// A page of HTML that a class steps through in a browser: one section a
// step, its caption, its tree as SVG and, for a heap, the array beside it.
// The page is written as the run goes, one piece at a time, and holds
// everything it needs: its style and its script are in it, and its policy
// lets it fetch nothing. Without script every step shows, one under the
// other; with it one at a time, moved through by buttons, the arrow keys,
// Home and End, a slider and the address's fragment (#7 for the 7th); the
// tree fitted to the window and its marks kept in view, a legend of the
// marks, a player, and each value moved from its place to its next.
// Printed, each step takes a page with its number, or four steps a page.

// What comes before the first step; `heading`, when not empty, heads the
// page. With `engine`, the page's policy lets it compile its engine.
void beginPage(Output& out, std::string_view title, std::string_view heading, bool engine = false);
// The engine that a page carries and the run that it runs again.
struct PageEngine {
    std::string_view module;   // the program as WebAssembly, in base64; empty for none
    std::string_view program;  // its name, as its messages give it
    char* const* arguments = nullptr;
    std::size_t argumentCount = 0;
    bool operations = false;  // the arguments hold operations that change the tree
};
// What comes after the last step and the lines after it: with an engine,
// the engine and the run's arguments, for the page's script to compute
// each step with when it is shown and the steps of the operations tried
// after the run's; the numbers that writePageNumber wrote are its input.
// With `questions`, the page asks the questions that writeQuestion wrote.
void endPage(Output& out, const PageEngine& engine = {}, bool questions = false);
// A number of the run's input, for a page's engine to read.
void writePageNumber(Output& out, std::int32_t value);

// A question that the page asks before it shows steps `first` to `last`:
// the page's script asks it, and grades a click (which makes an answer in
// the spelling of `truth` or `other`) or what is typed, which the page's
// engine reads as the terminal does in the `form` named, up to `most`.
// `shown` is the truth as a verdict writes it.
struct PageQuestion {
    std::uint64_t number;
    std::uint64_t first;
    std::uint64_t last;
    std::string_view question;
    std::string_view form;
    std::uint64_t most;
    std::string_view truth;
    std::string_view other;
    std::string_view shown;
};
void writeQuestion(Output& out, const PageQuestion& question);

// The steps that a page which carries its engine holds drawn, for a
// browser that runs no script; its engine computes the others when shown,
// so that the page grows with its input and not with its steps squared.
constexpr std::uint64_t pageDrawnSteps = 100;
// In place of the steps after those: that they need the page's script.
void writeStepsLeft(Output& out);
// A step with its caption alone and no picture.
void writeUndrawnStep(Output& out, std::string_view caption, const PageQuestion* asked = nullptr);

// A step: its caption, then its picture, then what stands beside it. A
// step that a question asks about (`asked`, its number and text) is
// folded under it, for a class without script to answer before it opens
// the step.
void beginStep(Output& out, std::string_view caption, const PageQuestion* asked = nullptr);
void endPicture(Output& out);
void endStep(Output& out, bool asked = false);

// After a step's picture, its text alternative: the tree as the sideways
// text of the terminal, for a screen reader and for anyone who reads it so,
// folded away; a tree of more than pageTextValues values, which no one
// listens to line by line, has a sentence that says it is left out.
constexpr std::uint64_t pageTextValues = 1000;
void writePictureText(Output& out, const Node* root, std::uint64_t size, const Look& look);

// An array behind a tree, cell by cell from position 1: the cells a step
// names marked; after the cells of the values the tree holds, those of a
// part that its program sets apart (a heap's sorted values), the first of
// them with a gap before it.
void beginArray(Output& out);
enum class Cell { held, firstApart, apart };
void writeArrayCell(Output& out, std::uint64_t position, std::int32_t value, Mark mark, Cell cell);
// In place of the cells set apart, when there was no memory to keep their
// values: how many there are.
void writeApartCount(Output& out, std::uint64_t count);
void endArray(Output& out);

}  // namespace trees

#endif
