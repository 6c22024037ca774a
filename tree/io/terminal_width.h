#ifndef TREE_TERMINAL_WIDTH_H
#define TREE_TERMINAL_WIDTH_H

#include <cstdint>
#include <string_view>

#include "output.h"

namespace trees {

// What the width of the terminal an output goes to means for a run, apart
// from the output that writes the lines: the columns that the steps' lines
// are broken to fit, and a note, once in a run, of a drawing wider than
// them.
class TerminalWidth {
public:
    // The note goes to `notes`, as `program`'s.
    TerminalWidth(Output& notes, std::string_view program) : notes_(notes), program_(program) {}

    // The columns to take for any output instead of the terminal's; 0 for
    // the terminal's own.
    void take(std::uint64_t columns) { columns_ = columns; }
    // The columns of the terminal that `out` writes to, or 0 when it is
    // none; or those taken, whatever the output is.
    std::uint64_t columnsOf(const Output& out) const;
    // Before a drawing `width` columns wide on `out`: once in a run, when
    // it is wider than the terminal, says so on the notes, with what to do
    // instead. Never when the output is not a terminal, unless columns
    // were taken.
    void tooWide(const Output& out, std::uint64_t width);

private:
    Output& notes_;
    std::string_view program_;
    std::uint64_t columns_ = 0;
    bool told_ = false;
};

}  // namespace trees

#endif
