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
// on a page, its text. What a line says is kept, changed only where its
// language needs it: a space between two dashes in an XML comment, where
// "--" may not stand, and &, < and > as entities in a page's text.
class CommentedOutput : public Output {
public:
    enum class Style {
        lineComment,  // each line begins with a prefix, "// " or "% "
        xmlComment,   // each line is <!-- ... -->, with no "--" inside
        pageText,     // lines of HTML text, in <pre class="lines">
    };

    CommentedOutput(Output& to, Style style, std::string_view prefix = {})
        : Output(to.fd()), to_(to), style_(style), prefix_(prefix) {}
    ~CommentedOutput() override;
    CommentedOutput(const CommentedOutput&) = delete;
    CommentedOutput& operator=(const CommentedOutput&) = delete;
    CommentedOutput(CommentedOutput&&) = delete;
    CommentedOutput& operator=(CommentedOutput&&) = delete;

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
    // caption begins: the whole of it, however long; only when no memory
    // could be had for more than the room the output keeps without any, cut
    // short there with "...".
    std::string_view endCaption();

protected:
    int deliver(iovec* pieces, std::size_t count) override;

private:
    void pass(std::string_view text);
    void keep(std::string_view text);
    // Room for at least one more character of the caption; false when
    // memory ran out.
    bool grow();

    Output& to_;
    Style style_;
    std::string_view prefix_;
    bool midLine_ = false;   // a comment's line was begun and not ended
    bool textOpen_ = false;  // a page's text was begun and not ended
    char lastPassed_ = '\0';
    bool capturing_ = false;
    bool forwarding_ = true;
    bool cut_ = false;
    // A caption begins in `held_`, which needs no memory, and moves to
    // `grown_`, twice as large each time, when it outgrows that.
    std::array<char, 4096> held_{};
    char* grown_ = nullptr;
    char* caption_ = held_.data();
    std::size_t room_ = held_.size();
    std::size_t captionLength_ = 0;
};

}  // namespace trees

#endif
