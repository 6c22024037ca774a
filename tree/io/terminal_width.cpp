/*
 * Looks the terminal's width up afresh on each call unless columns were taken, and from it decides
 * whether the single note is due.
 */
#include "terminal_width.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace trees {

std::uint64_t TerminalWidth::columnsOf(const Output& out) const {
    if (columns_ != 0) {
        return columns_;
    }
#if defined(__wasi__)
    // WASI tells no terminal's width: no drawing is too wide for it.
    (void)out;
    return 0;
#else
    winsize size{};
    if (out.fd() < 0 || ::isatty(out.fd()) != 1 || ::ioctl(out.fd(), TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    // May itself be 0 when the terminal reports no size, which tooWide treats like no terminal.
    return size.ws_col;
#endif
}

void TerminalWidth::tooWide(const Output& out, std::uint64_t width) {
    if (told_) {
        return;
    }
    const std::uint64_t columns = columnsOf(out);
    // With 80 columns, a width of 80 returns here and 81 goes on.
    if (columns == 0 || width <= columns) {
        return;
    }
    // Set only here, so drawings that fit don't use up the note.
    told_ = true;
    Output& notes = beginDiagnostic(notes_, program_);
    notes.write("this drawing is ");
    notes.writeCount(width);
    notes.write(" columns wide, and the terminal ");
    notes.writeCount(columns);
    notes.write(": page it with 'less -S'");
    notes.endLine();
}

}  // namespace trees
