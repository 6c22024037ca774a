#include "picture.h"

#include <algorithm>

namespace trees {

Geometry::Geometry(std::uint32_t widest) : digits(widest) {
    diameter = std::max(30.0, 9.0 * digits + 10);
    unit = (diameter + gap) / (digits + 1);
    levelGap = diameter + 40;
}

std::uint64_t Geometry::captionColumns(double width) {
    // In floating point first: an empty picture's width is below its margins.
    return static_cast<std::uint64_t>(std::max(30.0, (width - 2 * margin) / charWidth));
}

namespace {

std::size_t utf8Length(std::string_view text);

}  // namespace

double Geometry::textWidth(std::string_view line) {
    // Each printable ASCII character's advance in DejaVu Sans, in tenths of
    // a point at 14 points, from ' ' to '~', as rsvg-convert draws them.
    constexpr unsigned char advances[95] = {
        44, 56,  64,  117, 89, 133, 109, 38,  54,  54,  70,  117, 44, 50,  44,  47,  89, 89,  89,
        89, 89,  89,  89,  89, 89,  89,  47,  47,  117, 117, 117, 74, 140, 100, 96,  98, 108, 88,
        80, 108, 105, 41,  41, 92,  78,  121, 105, 110, 84,  110, 97, 89,  83,  102, 96, 138, 96,
        86, 96,  54,  47,  54, 117, 70,  70,  86,  89,  77,  89,  86, 49,  89,  89,  39, 39,  81,
        39, 136, 89,  86,  89, 89,  55,  73,  55,  89,  83,  114, 83, 83,  74,  89,  47, 89,  117};
    double tenths = 0;
    while (!line.empty()) {
        const std::size_t length = utf8Length(line);
        const auto c = static_cast<unsigned char>(line[0]);
        tenths += length > 1              ? 10 * fontSize
                  : length == 0           ? advances['?' - ' ']
                  : c < 0x20 || c == 0x7f ? advances[0]
                                          : advances[c - ' '];
        line.remove_prefix(length == 0 ? 1 : length);
    }
    return tenths / 10 * fontSize / 14;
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

// The code point of the UTF-8 sequence of `length` bytes at the start of
// `text`, which `utf8Length` found whole.
char32_t codePoint(std::string_view text, std::size_t length) {
    constexpr unsigned char leadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t point = static_cast<unsigned char>(text[0]) & leadBits[length];
    for (std::size_t at = 1; at < length; ++at) {
        point = point << 6 | (static_cast<unsigned char>(text[at]) & 0x3fu);
    }
    return point;
}

// The code points that are never characters: XML refuses U+FFFE and
// U+FFFF in a document, and HTML's parser all of them.
bool isNoncharacter(char32_t point) {
    return (point >= 0xfdd0 && point <= 0xfdef) || (point & 0xfffe) == 0xfffe;
}

}  // namespace

namespace {

// Calls `unit(piece)` for each piece of `text` as written in `escape`: a
// character, its escape, or a whole UTF-8 sequence, which a DOT string may
// be broken between but not inside.
// A printable ASCII character as LaTeX's text, that character: the
// typewriter font's glyph, which is ASCII's, where TeX gives the character a
// meaning or the default font (OT1) has another glyph at its place, and kept
// out of the ligatures that make "--" a dash or "!`" an inverted mark.
std::string_view texText(std::string_view one) {
    // Each with its character's code.
    constexpr std::string_view typewriter[] = {
        "\\texttt{\\char34}",  "\\texttt{\\char35}",  "\\texttt{\\char36}",  "\\texttt{\\char37}",
        "\\texttt{\\char38}",  "\\texttt{\\char39}",  "\\texttt{\\char60}",  "\\texttt{\\char62}",
        "\\texttt{\\char92}",  "\\texttt{\\char94}",  "\\texttt{\\char95}",  "\\texttt{\\char96}",
        "\\texttt{\\char123}", "\\texttt{\\char124}", "\\texttt{\\char125}", "\\texttt{\\char126}"};
    constexpr std::string_view special = "\"#$%&'<>\\^_`{|}~";
    const std::size_t at = special.find(one[0]);
    if (at != std::string_view::npos) {
        return typewriter[at];
    }
    return one[0] == '-' ? "-{}" : one[0] == '!' ? "!{}" : one[0] == '?' ? "?{}" : one;
}

template <typename Unit>
void forEachEscaped(std::string_view text, Escape escape, Unit&& unit) {
    while (!text.empty()) {
        const char c = text[0];
        const std::size_t length = utf8Length(text);
        if (length == 0) {
            unit("?");
            text.remove_prefix(1);
            continue;
        }
        const char32_t point = codePoint(text, length);
        if (isNoncharacter(point)) {
            unit("?");
        } else if (point < 0x20 || (point >= 0x7f && point <= 0x9f)) {
            // C0, DEL and C1.
            unit(" ");
        } else if (length > 1) {
            unit(escape == Escape::texText ? "?" : text.substr(0, length));
        } else if (escape == Escape::texText) {
            unit(texText(text.substr(0, 1)));
        } else if (c == '&' && escape != Escape::tex) {
            // Graphviz reads entities in its strings too.
            unit("&amp;");
        } else if (c == '<' && escape == Escape::xml) {
            unit("&lt;");
        } else if (c == '>' && escape == Escape::xml) {
            unit("&gt;");
        } else if (c == '"') {
            unit(escape == Escape::xml ? "&quot;" : escape == Escape::dot ? "\\\"" : "\"");
        } else if (c == '\\' && escape == Escape::dot) {
            unit("\\\\");
        } else {
            unit(text.substr(0, 1));
        }
        text.remove_prefix(length);
    }
}

}  // namespace

void writeEscaped(Output& out, std::string_view text, Escape escape) {
    forEachEscaped(text, escape, [&out](std::string_view piece) { out.write(piece); });
}

void DotString::write(std::string_view piece) {
    if (used_ + piece.size() > most) {
        out_.write("\" + \"");
        used_ = 0;
    }
    out_.write(piece);
    used_ += piece.size();
}

void DotString::writeEscaped(std::string_view text) {
    forEachEscaped(text, Escape::dot, [this](std::string_view piece) { write(piece); });
}

}  // namespace trees
