/*
 * Wraps lines of text in comments as they arrive, piece by piece. The first piece that isn't empty
 * opens the comment, `midLine_` carries that over to later calls, and the line's last piece or
 * `closeLine` ends it.
 */
#include "line_comments.h"

namespace trees {

void LineComments::passPiece(Output& to, std::string_view piece, bool ends) {
    if (!midLine_ && !piece.empty()) {
        to.write(prefix_);
        midLine_ = true;
    }
    to.write(piece);
    if (ends) {
        to.write('\n');
        midLine_ = false;
    }
}

void LineComments::closeLine(Output& to) {
    if (midLine_) {
        to.write('\n');
        midLine_ = false;
    }
}

void XmlComments::passPiece(Output& to, std::string_view piece, bool ends) {
    if (!midLine_ && !piece.empty()) {
        to.write("<!-- ");
        midLine_ = true;
        last_ = ' ';
    }
    for (const char c : piece) {
        // "---" becomes "- - -". `last_` outlives the call, so dashes that meet across two pieces
        // are parted too.
        if (c == '-' && last_ == '-') {
            to.write(' ');
        }
        to.write(c);
        last_ = c;
    }
    if (ends) {
        to.write(midLine_ ? " -->\n" : "\n");
        midLine_ = false;
    }
}

void XmlComments::closeLine(Output& to) {
    if (midLine_) {
        to.write(" -->\n");
        midLine_ = false;
    }
}

}  // namespace trees
