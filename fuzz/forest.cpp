// The forest document's escaper and comments. A caption escaped into a
// comment of TeX stays in it (nothing ends TeX's line early: pdfTeX ends a
// line at a carriage return as well as at a line feed) and reads back as
// its plain text; escaped as LaTeX's text, it reads back as its plain text
// in ASCII, by a plain model of TeX's reading; the lines of a run, written
// as comments, read back as the lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "comments.h"
#include "picture.h"
#include "text.h"

namespace {

// The text that `escaped`, LaTeX's text, typesets, or none when it is no
// plain text: a character that TeX gives a meaning (a command, a group, a
// comment, math, a parameter, an alignment, a tie, a super- or subscript)
// or one that the default font draws as another (< as an inverted !),
// other than `\texttt{\charN}`, the character N in the typewriter font;
// characters that a font's ligatures join ("--", "?`", "!`", "<<") kept
// apart with "{}"; nothing past ASCII, which pdflatex has few glyphs for.
std::optional<std::string> readTexText(std::string_view escaped) {
    std::string text;
    // TeX's special characters, and those that the default font (OT1) has
    // another glyph at the place of.
    constexpr std::string_view special = "\\{}%$#&~^_<>|\"";
    while (!escaped.empty()) {
        const std::string_view glyph = "\\texttt{\\char";
        if (escaped.substr(0, glyph.size()) == glyph) {
            escaped.remove_prefix(glyph.size());
            const std::size_t end = escaped.find('}');
            if (end == std::string_view::npos || end == 0 || end > 3) {
                return std::nullopt;
            }
            unsigned code = 0;
            for (const char c : escaped.substr(0, end)) {
                if (c < '0' || c > '9') {
                    return std::nullopt;
                }
                code = code * 10 + static_cast<unsigned>(c - '0');
            }
            if (code < 0x20 || code > 0x7e) {
                return std::nullopt;
            }
            text += static_cast<char>(code);
            escaped.remove_prefix(end + 1);
            continue;
        }
        const char c = escaped[0];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || special.find(c) != std::string_view::npos) {
            return std::nullopt;
        }
        if ((c == '-' || c == '?' || c == '!' || c == '<' || c == '>' || c == '`' || c == '\'') &&
            escaped.substr(1, 2) == "{}") {
            text += c;
            escaped.remove_prefix(3);
            continue;
        }
        // What a ligature of the default fonts would join.
        const std::string_view next = escaped.substr(1, 1);
        if ((c == '-' && next == "-") || ((c == '?' || c == '!') && next == "`") ||
            (c == '<' && next == "<") || (c == '>' && next == ">") || (c == '`' && next == "`") ||
            (c == '\'' && next == "'")) {
            return std::nullopt;
        }
        text += c;
        escaped.remove_prefix(1);
    }
    return text;
}

// The plain text of `text` in ASCII: past it, '?'.
std::string plainAscii(std::string_view text) {
    std::string ascii;
    std::string_view plain = text;
    while (!plain.empty()) {
        const Sequence sequence = firstSequence(plain);
        ascii += sequence.length == 1 ? plain.substr(0, 1) : "?";
        plain.remove_prefix(sequence.length == 0 ? 1 : sequence.length);
    }
    return ascii;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextOutput out;
    trees::writeEscaped(out, text, trees::Escape::tex);
    out.flush();
    check(out.text().find_first_of("\r\n") == std::string_view::npos,
          "an escaped caption stays in its comment's line");
    check(out.text() == plainText(text), "an escaped caption reads back as its text");
    checkLineComments(runLines(text), "% ", "\r");

    TextOutput typeset;
    trees::writeEscaped(typeset, text, trees::Escape::texText);
    typeset.flush();
    const std::optional<std::string> read = readTexText(typeset.text());
    check(read.has_value(), "a caption escaped as LaTeX's text is plain text");
    check(*read == plainAscii(plainText(text)), "a caption as LaTeX's text reads back as its text");
    return 0;
}
