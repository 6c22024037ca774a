// DOT's escaper and comments. A caption escaped into a quoted string of
// DOT reads back, by the language's quoting and the label's escapes, as the
// caption's plain text, and so does the caption of a whole graph, its
// strings all closed; the lines between the graphs, written as comments,
// read back as the lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "comments.h"
#include "dot.h"
#include "picture.h"
#include "text.h"
#include "tree_sample.h"

namespace {

// The text of a label that the inside of a quoted string of DOT is, or none
// when it is no such text. The string's quoting takes `\"` as a quote; in a
// label, `\\` is a backslash and a backslash before anything else an escape
// of Graphviz's own (a line break, the node's name); Graphviz reads
// entities as HTML does.
std::optional<std::string> readLabel(std::string_view quoted, bool lineBreaks = false) {
    std::string text;
    for (std::size_t at = 0; at < quoted.size(); ++at) {
        const char c = quoted[at];
        if (c == '"') {
            return std::nullopt;  // the string ends before its end
        }
        if (c == '\\') {
            const char next = at + 1 < quoted.size() ? quoted[at + 1] : '\0';
            if (next == 'n' && lineBreaks) {
                text += '\n';
                ++at;
                continue;
            }
            if (next != '"' && next != '\\') {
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

// The inside of the quoted string at `at`, a quote, as written, and moves
// past it; none when it is not closed.
std::optional<std::string_view> quotedString(std::string_view document, std::size_t& at) {
    const std::size_t start = ++at;
    for (; at < document.size(); ++at) {
        if (document[at] == '\\') {
            ++at;
        } else if (document[at] == '"') {
            return document.substr(start, at++ - start);
        }
    }
    return std::nullopt;
}

// A whole graph captioned with `text`: every string closed and every brace
// matched, and the graph's label read back as the caption, broken in lines.
void checkGraph(std::string_view text) {
    SampleTree tree;
    TextOutput out;
    trees::writeDot(out, &tree.root, captioned(text));
    out.flush();
    const std::string_view document = out.text();
    int depth = 0;
    std::optional<std::string> caption;
    for (std::size_t at = 0; at < document.size();) {
        const char c = document[at];
        if (c == '"') {
            const bool label =
                document.substr(0, at).size() >= 6 && document.substr(at - 6, 6) == "label=";
            // DOT joins "..." + "...", as a long string is written.
            std::string joined;
            for (;;) {
                const std::optional<std::string_view> inside = quotedString(document, at);
                check(inside.has_value(), "every string of the graph is closed");
                check(inside->size() < 16384, "every string is shorter than Graphviz reads");
                joined += *inside;
                if (document.substr(at, 4) != " + \"") {
                    break;
                }
                at += 3;
            }
            if (label && depth == 1 && !caption) {
                caption = readLabel(joined, true);
                check(caption.has_value(), "the graph's caption is plain text in its label");
            }
            continue;
        }
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        check(depth >= 0, "no brace closes what is not open");
        ++at;
    }
    check(depth == 0, "every brace is closed");
    check(document.size() >= 2 && document.substr(document.size() - 2) == "}\n",
          "the graph ends the document");
    const std::string plain = plainText(text);
    if (withoutSpaces(plain).empty()) {
        return;
    }
    check(caption.has_value(), "a caption is the graph's label");
    std::string read = *caption;
    for (char& c : read) {
        c = c == '\n' ? ' ' : c;
    }
    check(withoutSpaces(read) == withoutSpaces(plain),
          "the graph's caption reads back as its text");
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
    checkGraph(text);
    return 0;
}
