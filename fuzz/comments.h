#ifndef FUZZ_COMMENTS_H
#define FUZZ_COMMENTS_H

#include <string>
#include <string_view>

#include "check.h"
#include "line_comments.h"
#include "text.h"

// The lines of a run written through a document's comment of a line,
// `prefix` and text up to the line's end: each line read back from the
// comments is the line written, whatever it holds, with an empty line left
// empty. `lineEnds` are the bytes that end a line in the document's
// language besides '\n'.
inline void checkLineComments(std::string_view text, std::string_view prefix,
                              std::string_view lineEnds = "") {
    TextOutput out;
    {
        trees::LineComments comments(out, prefix);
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
            check(line.substr(0, prefix.size()) == prefix, "each line is a comment");
            line.remove_prefix(prefix.size());
            check(line.find_first_of(lineEnds) == std::string_view::npos,
                  "nothing ends a comment's line before its end");
        }
        read += line;
        read += '\n';
    }
    std::string expected(text);
    if (!expected.empty() && expected.back() != '\n') {
        expected += '\n';
    }
    check(read == expected, "the comments read back as the lines written");
}

// The same through XML's comments, "<!-- " and " -->" a line, which may not
// hold "--": each line read back is the line written but for the spaces
// that keep its dashes apart.
inline void checkXmlComments(std::string_view text) {
    TextOutput out;
    {
        trees::XmlComments comments(out);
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
            const std::string_view begin = "<!--";
            const std::string_view close = "-->";
            check(line.size() >= begin.size() + close.size() &&
                      line.substr(0, begin.size()) == begin &&
                      line.substr(line.size() - close.size()) == close,
                  "each line is a comment");
            line = line.substr(begin.size(), line.size() - begin.size() - close.size());
            check(line.find("--") == std::string_view::npos && (line.empty() || line.back() != '-'),
                  "a comment holds no \"--\" and does not end with '-'");
        }
        for (const char c : line) {
            read += c == ' ' ? "" : std::string(1, c);
        }
        read += '\n';
    }
    std::string expected;
    for (const char c : text) {
        expected += c == ' ' ? "" : std::string(1, c);
    }
    if (!text.empty() && text.back() != '\n') {
        expected += '\n';
    }
    check(read == expected, "the comments read back as the lines written, but for spaces");
}

#endif
