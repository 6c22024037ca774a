/*
 * Passes text on to another output as comments or page text, and can keep a plain copy of it as a
 * caption. What is written reaches `deliver`, which hands each piece to `keep`, `pass` or both.
 * The style and the capture flags apply at delivery, not at writing, so whatever changes them
 * flushes first. An open line or page text carries over from one delivery to the next until
 * `close`.
 */
#include "commented_output.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace trees {

void CommentedOutput::close() {
    // Flushed first, as buffered text may itself open or end a line, which the tests below must
    // see.
    flush();
    if (style_ == Style::xmlComment && midLine_) {
        to_.write(" -->\n");
    } else if (style_ == Style::lineComment && midLine_) {
        to_.write('\n');
    } else if (style_ == Style::pageText && textOpen_) {
        to_.write("</pre>\n");
    }
    midLine_ = false;
    textOpen_ = false;
    to_.flush();
}

CommentedOutput::~CommentedOutput() {
    std::free(grown_);
}

bool CommentedOutput::grow() {
    if (room_ > SIZE_MAX / 2) {
        return false;
    }
    const std::size_t room = 2 * room_;
    char* const grown = static_cast<char*>(std::malloc(room));
    if (grown == nullptr) {
        return false;
    }
    // Copied before the free, since `caption_` may point to `grown_`; when malloc fails, the old
    // buffer is still whole.
    std::memcpy(grown, caption_, captionLength_);
    std::free(grown_);
    grown_ = caption_ = grown;
    room_ = room;
    return true;
}

std::string_view CommentedOutput::endCaption() {
    flush();
    capturing_ = false;
    forwarding_ = true;
    std::size_t length = captionLength_;
    while (length > 0 && caption_[length - 1] == ' ') {
        --length;
    }
    if (cut_) {
        // Cut at 4096 characters, the text keeps 4093 and the dots fill the rest; if trimming
        // spaces left fewer, the dots follow those.
        length = std::min(length, room_ - 3);
        std::copy_n("...", 3, caption_ + length);
        length += 3;
    }
    return {caption_, length};
}

void CommentedOutput::keep(std::string_view text) {
    for (const char c : text) {
        // Once cut, growing is not tried again: later text would follow a gap.
        if (captionLength_ == room_ && (cut_ || !grow())) {
            cut_ = true;
            return;
        }
        caption_[captionLength_++] = c == '\n' ? ' ' : c;
    }
}

void CommentedOutput::pass(std::string_view text) {
    while (!text.empty()) {
        // Without a newline `find` gives npos, so the line is all that is left and stays open for
        // the next piece.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        const bool ends = end < text.size();
        if (style_ == Style::pageText) {
            if (!textOpen_) {
                to_.write("<pre class=\"lines\">");
                textOpen_ = true;
                if (line.empty() && ends) {
                    // HTML drops a line break right after <pre>: this
                    // one keeps the empty first line.
                    to_.write('\n');
                }
            }
            for (const char c : line) {
                to_.write(c == '&'   ? "&amp;"
                          : c == '<' ? "&lt;"
                          : c == '>' ? "&gt;"
                                     : std::string_view(&c, 1));
            }
        } else {
            // An empty line stays empty, which every language takes.
            if (!midLine_ && !line.empty()) {
                to_.write(style_ == Style::xmlComment ? "<!-- " : prefix_);
                midLine_ = true;
                lastPassed_ = ' ';
            }
            for (const char c : line) {
                // "--" may not stand in an XML comment.
                if (style_ == Style::xmlComment && c == '-' && lastPassed_ == '-') {
                    // `---` goes out as `- - -`. `lastPassed_` outlives the call, so dashes split
                    // between two pieces are parted too.
                    to_.write(' ');
                }
                to_.write(c);
                lastPassed_ = c;
            }
        }
        if (ends) {
            if (style_ == Style::xmlComment && midLine_) {
                to_.write(" -->");
            }
            to_.write('\n');
            midLine_ = false;
        }
        text.remove_prefix(ends ? end + 1 : end);
    }
}

int CommentedOutput::deliver(iovec* pieces, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        const std::string_view piece(static_cast<const char*>(pieces[at].iov_base),
                                     pieces[at].iov_len);
        if (capturing_) {
            keep(piece);
        }
        if (forwarding_) {
            pass(piece);
        }
    }
    to_.flush();
    return to_.error();
}

}  // namespace trees
