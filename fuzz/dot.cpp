// DOT's escaper and comments. A caption escaped into a quoted string of
// DOT reads back, by the language's quoting and the label's escapes, as the
// caption's plain text; the lines between the graphs, written as comments,
// read back as the lines.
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

// The text of a label that the inside of a quoted string of DOT is, or none
// when it is no such text. The string's quoting takes `\"` as a quote; in a
// label, `\\` is a backslash and a backslash before anything else an escape
// of Graphviz's own (a line break, the node's name); Graphviz reads
// entities as HTML does.
std::optional<std::string> readLabel(std::string_view quoted) {
    std::string text;
    for (std::size_t at = 0; at < quoted.size(); ++at) {
        const char c = quoted[at];
        if (c == '"') {
            return std::nullopt;  // the string ends before its end
        }
        if (c == '\\') {
            if (at + 1 == quoted.size() || (quoted[at + 1] != '"' && quoted[at + 1] != '\\')) {
                return std::nullopt;
            }
            text += quoted[++at];
        } else if (c == '&') {
            if (quoted.substr(at, 5) != "&amp;") {
                return std::nullopt;
            }
            text += '&';
            at += 4;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextOutput out;
    out.write("digraph { label=\"");
    trees::writeEscaped(out, text, trees::Escape::dot);
    out.write("\" }\n");
    out.flush();
    std::string_view document = out.text();
    const std::string_view begin = "digraph { label=\"";
    const std::string_view end = "\" }\n";
    const std::optional<std::string> label =
        readLabel(document.substr(begin.size(), document.size() - begin.size() - end.size()));
    check(label.has_value(), "an escaped caption stays inside its quoted string, as plain text");
    check(*label == plainText(text), "an escaped caption reads back as its text");

    checkLineComments(text, "// ");
    return 0;
}
