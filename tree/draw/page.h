#ifndef TREE_PAGE_H
#define TREE_PAGE_H

#include <cstdint>
#include <string_view>

#include "highlight.h"
#include "output.h"

namespace trees {

// A page of HTML that a class steps through in a browser: one section a
// step, its caption, its tree as SVG and, for a heap, the array beside it.
// The page is written as the run goes, one piece at a time, and holds
// everything it needs: its style and its script are in it, and its policy
// lets it fetch nothing. Without script every step shows, one under the
// other; with it one at a time, moved through by buttons, the arrow keys,
// Home and End, a slider and the address's fragment (#7 for the 7th).
// Printed, each step takes a page.

// What comes before the first step; `heading`, when not empty, heads the page.
void beginPage(Output& out, std::string_view title, std::string_view heading);
// What comes after the last step and the lines after it.
void endPage(Output& out);

// A step: its caption, then its picture, then what stands beside it.
void beginStep(Output& out, std::string_view caption);
void endPicture(Output& out);
void endStep(Output& out);

// A heap's array, cell by cell from position 1: the cells a step names
// marked, the values a sort took out set apart after the heap's.
void beginArray(Output& out);
enum class Cell { heap, firstSorted, sorted };
void writeArrayCell(Output& out, std::uint64_t position, std::int32_t value, Mark mark, Cell cell);
// In place of the sorted cells, when there was no memory to keep their
// values: how many there are.
void writeSortedCount(Output& out, std::uint64_t count);
void endArray(Output& out);

}  // namespace trees

#endif
