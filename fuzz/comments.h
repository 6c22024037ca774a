#ifndef FUZZ_COMMENTS_H
#define FUZZ_COMMENTS_H

#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "line_comments.h"
#include "output.h"
#include "picture.h"
#include "text.h"

// The lines of `text` written through a document's `Comments`, made with `made`,
// read back a line at a time: `unwrap` checks a line that is not empty and
// gives what its comment holds.
template <typename Comments, typename Unwrap, typename... Made>
std::string commentsReadBack(std::string_view text, Unwrap unwrap, Made... made) {
    TextOutput out;
    {
        Comments comments(out, made...);
        comments.write(text);
        comments.close();
    }
    std::string_view written = out.text();
    std::string read;
    while (!written.empty()) {
        const std::size_t end = written.find('\n');
        check(end != std::string_view::npos, "a comment's line is ended");
        std::string_view line = written.substr(0, end);
        written.remove_prefix(end + 1);
        if (!line.empty()) {
            line = unwrap(line);
        }
        read += line;
        read += '\n';
    }
    return read;
}

// `text` as the lines written end: each with its newline.
inline std::string endedLines(std::string_view text) {
    std::string lines(text);
    if (!lines.empty() && lines.back() != '\n') {
        lines += '\n';
    }
    return lines;
}

// The lines of a run written through a document's comment of a line,
// `prefix` and text up to the line's end: each line read back from the
// comments is the line written, whatever it holds, with an empty line left
// empty. `lineEnds` are the bytes that end a line in the document's
// language besides '\n'.
inline void checkLineComments(std::string_view text, std::string_view prefix,
                              std::string_view lineEnds = "") {
    const std::string read = commentsReadBack<trees::LineComments>(
        text,
        [&](std::string_view line) {
            check(line.substr(0, prefix.size()) == prefix, "each line is a comment");
            line.remove_prefix(prefix.size());
            check(line.find_first_of(lineEnds) == std::string_view::npos,
                  "nothing ends a comment's line before its end");
            return line;
        },
        prefix);
    check(read == endedLines(text), "the comments read back as the lines written");
}

// The same through XML's comments, "<!-- " and " -->" a line, which may not
// hold "--": each line read back is the line written but for the spaces
// that keep its dashes apart.
inline void checkXmlComments(std::string_view text) {
    const std::string read = commentsReadBack<trees::XmlComments>(text, [](std::string_view line) {
        const std::string_view begin = "<!--";
        const std::string_view close = "-->";
        check(line.size() >= begin.size() + close.size() && line.substr(0, begin.size()) == begin &&
                  line.substr(line.size() - close.size()) == close,
              "each line is a comment");
        line = line.substr(begin.size(), line.size() - begin.size() - close.size());
        check(line.find("--") == std::string_view::npos && (line.empty() || line.back() != '-'),
              "a comment holds no \"--\" and does not end with '-'");
        return line;
    });
    check(withoutSpaces(read) == withoutSpaces(endedLines(text)),
          "the comments read back as the lines written, but for spaces");
}

// A caption escaped for XML (for a page, with `html`'s refusals too), as
// character data and as an attribute's value: well-formed, and read back as
// its text.
inline void checkEscapedCaption(std::string_view text, bool html) {
    for (const char quote : {'\0', '"'}) {
        TextOutput out;
        trees::writeEscaped(out, text, trees::Escape::xml);
        out.flush();
        const std::optional<std::string> read = readMarkupText(out.text(), quote, html);
        check(read.has_value(), quote == '\0'
                                    ? "an escaped caption is well-formed character data"
                                    : "an escaped caption is a well-formed attribute's value");
        check(*read == plainText(text), "an escaped caption reads back as its text");
    }
}

#endif
