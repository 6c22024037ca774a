#ifndef TREE_LINE_FILTER_H
#define TREE_LINE_FILTER_H

#include <array>
#include <cstddef>
#include <string_view>

#include "output.h"

namespace trees {

// An output whose text is passed on to another output a line at a time,
// each line as `passPiece` rewrites it: the lines of text that a run writes
// between its pictures, kept out of their language as comments (or, on a
// page, as its text) by a document that knows the language. It can also
// keep a copy of what is written, to caption a picture with.
class LineFilter : public Output {
public:
    explicit LineFilter(Output& to) : Output(to.fd()), to_(to) {}
    ~LineFilter() override;
    LineFilter(const LineFilter&) = delete;
    LineFilter& operator=(const LineFilter&) = delete;
    LineFilter(LineFilter&&) = delete;
    LineFilter& operator=(LineFilter&&) = delete;

    // Ends what is open, a line left in its middle, so that what the output
    // takes next begins a line of its own and stands outside it.
    void close();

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
    // Passes `piece`, a part of one line with no line break in it, on to
    // `to`: the line goes on after it unless `ends`, and then it is for
    // this function to end the line.
    virtual void passPiece(Output& to, std::string_view piece, bool ends) = 0;
    // Ends on `to` what the pieces passed so far left open, if anything.
    virtual void closeLine(Output& to) = 0;

private:
    void keep(std::string_view text);
    // Room for at least one more character of the caption; false when
    // memory ran out.
    bool grow();

    Output& to_;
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
