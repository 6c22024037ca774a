#ifndef TREE_COMMENTED_OUTPUT_H
#define TREE_COMMENTED_OUTPUT_H

#include <array>
#include <cstddef>
#include <string_view>

#include "output.h"

namespace trees {

// The lines of text that a run writes between its pictures (the questions,
// the steps' lines, the operations' results, the orders and the facts),
// passed on to the output of the pictures kept out of their language, so
// that the whole output stays one valid document: each line a comment, or,
// on a page, its text. What a line says is written unchanged.
class CommentedOutput : public Output {
public:
    enum class Style {
        lineComment,  // each line begins with a prefix, "// " or "% "
        xmlComment,   // each line is <!-- ... -->, with no "--" inside
        pageText,     // lines of HTML text, in <pre class="lines">
    };

    CommentedOutput(Output& to, Style style, std::string_view prefix = {})
        : Output(to.fd()), to_(to), style_(style), prefix_(prefix) {}

    // Ends what is open, a comment left in the middle of its line or a
    // page's text, so that what the output takes next begins a line of its
    // own and stands outside it.
    void close();
    void setStyle(Style style) {
        close();
        style_ = style;
    }

    // Keeps a copy of the text written from now on, up to `endCaption`, to
    // caption a picture with; `forward` false keeps it from the output.
    void beginCaption(bool forward) {
        flush();
        captionLength_ = 0;
        capturing_ = true;
        forwarding_ = forward;
        cut_ = false;
    }
    // The text kept, its line breaks as spaces, valid until the next
    // caption begins; cut short with "..." past the room for it.
    std::string_view endCaption();

protected:
    int deliver(iovec* pieces, std::size_t count) override;

private:
    void pass(std::string_view text);
    void keep(std::string_view text);

    Output& to_;
    Style style_;
    std::string_view prefix_;
    bool midLine_ = false;   // a comment's line was begun and not ended
    bool textOpen_ = false;  // a page's text was begun and not ended
    char lastPassed_ = '\0';
    bool capturing_ = false;
    bool forwarding_ = true;
    bool cut_ = false;
    std::array<char, 4096> caption_{};
    std::size_t captionLength_ = 0;
};

}  // namespace trees

#endif
