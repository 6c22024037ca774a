/*
 * Splits the text written to it into lines for another output and can copy it as a caption too.
 * Both happen in deliver, which runs only at a flush. So close and endCaption flush first, while
 * the settings made for the held text still stand.
 */
#include "line_filter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace trees {

void LineFilter::close() {
    flush();
    closeLine(to_);
    to_.flush();
}

LineFilter::~LineFilter() {
    std::free(grown_);
}

bool LineFilter::grow() {
    if (room_ > SIZE_MAX / 2) {
        return false;
    }
    const std::size_t room = 2 * room_;
    char* const grown = static_cast<char*>(std::malloc(room));
    if (grown == nullptr) {
        return false;
    }
    // Copied before the free, since caption_ may be the very block that is freed; at the first
    // move grown_ is null.
    std::memcpy(grown, caption_, captionLength_);
    std::free(grown_);
    grown_ = caption_ = grown;
    room_ = room;
    return true;
}

std::string_view LineFilter::endCaption() {
    flush();
    capturing_ = false;
    forwarding_ = true;
    std::size_t length = captionLength_;
    while (length > 0 && caption_[length - 1] == ' ') {
        --length;
    }
    // The dots need three places: a caption that fills all 4096 bytes is cut to 4093 first.
    if (cut_) {
        length = std::min(length, room_ - 3);
        std::copy_n("...", 3, caption_ + length);
        length += 3;
    }
    return {caption_, length};
}

void LineFilter::keep(std::string_view text) {
    for (const char c : text) {
        // Once cut, later calls do not try to grow again, so no text follows a gap.
        if (captionLength_ == room_ && (cut_ || !grow())) {
            cut_ = true;
            return;
        }
        caption_[captionLength_++] = c == '\n' ? ' ' : c;
    }
}

int LineFilter::deliver(iovec* pieces, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        const std::string_view piece(static_cast<const char*>(pieces[at].iov_base),
                                     pieces[at].iov_len);
        if (capturing_) {
            keep(piece);
        }
        for (std::string_view text = forwarding_ ? piece : std::string_view(); !text.empty();) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            const bool ends = end < text.size();
            passPiece(to_, text.substr(0, end), ends);
            text.remove_prefix(ends ? end + 1 : end);
        }
    }
    to_.flush();
    return to_.error();
}

}  // namespace trees
