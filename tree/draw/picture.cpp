#include "picture.h"

#include <algorithm>

#include "decimal.h"
#include "walk.h"

namespace trees {

Geometry::Geometry(const Node* root) {
    walkPreOrder(root, [this](const Node* node) {
        digits = std::max<std::uint32_t>(digits, decimal::width(node->value));
    });
    diameter = std::max(30.0, 9.0 * digits + 10);
    unit = (diameter + gap) / (digits + 1);
    levelGap = diameter + 40;
}

std::uint64_t Geometry::captionColumns(double width) {
    // In floating point first: an empty picture's width is below its margins.
    return static_cast<std::uint64_t>(std::max(30.0, (width - 2 * margin) / charWidth));
}

namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is
// none (an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xc2 ? 0
                               : lead < 0xe0 ? 2
                               : lead < 0xf0 ? 3
                               : lead < 0xf5 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) {
            return 0;
        }
    }
    const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

}  // namespace

void writeEscaped(Output& out, std::string_view text, Escape escape) {
    while (!text.empty()) {
        const char c = text[0];
        const std::size_t length = utf8Length(text);
        if (length == 0) {
            out.write('?');
            text.remove_prefix(1);
            continue;
        }
        if (length > 1) {
            out.write(text.substr(0, length));
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out.write(' ');
        } else if (c == '&' && escape != Escape::tex) {
            // Graphviz reads entities in its strings too.
            out.write("&amp;");
        } else if (c == '<' && escape == Escape::xml) {
            out.write("&lt;");
        } else if (c == '>' && escape == Escape::xml) {
            out.write("&gt;");
        } else if (c == '"') {
            out.write(escape == Escape::xml ? "&quot;" : escape == Escape::dot ? "\\\"" : "\"");
        } else if (c == '\\' && escape == Escape::dot) {
            out.write("\\\\");
        } else {
            out.write(c);
        }
        text.remove_prefix(length);
    }
}

}  // namespace trees
