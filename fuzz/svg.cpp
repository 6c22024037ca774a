// SVG's escaper and comments. A caption escaped into an SVG document's
// character data and into an attribute reads back, by XML's rules, as the
// caption's plain text; a whole picture captioned with it is well-formed
// XML whose caption reads back the same; the lines of a run, written as XML
// comments, stay comments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "comments.h"
#include "picture.h"
#include "svg.h"
#include "text.h"
#include "tree_sample.h"

namespace {

bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

std::string_view nameAt(std::string_view document, std::size_t& at) {
    const std::size_t start = at;
    while (at < document.size() && isNameByte(document[at])) {
        ++at;
    }
    return document.substr(start, at - start);
}

void skipSpaces(std::string_view document, std::size_t& at) {
    while (at < document.size() && (document[at] == ' ' || document[at] == '\n')) {
        ++at;
    }
}

// Reads `document` by XML's rules, as far as a picture uses them (a
// declaration, comments, elements with quoted attributes, character data),
// checking that it is well-formed: one element at the top, every element
// closed by its own name, every attribute and every text well-formed.
// Returns the text of the caption's lines, joined.
std::string readPicture(std::string_view document) {
    std::vector<std::string_view> open;
    std::string caption;
    bool inCaption = false;
    int tops = 0;
    for (std::size_t at = 0; at < document.size();) {
        const std::string_view rest = document.substr(at);
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t end = rest.find("-->", 4);
            check(end != std::string_view::npos, "a comment is closed");
            check(rest.substr(4, end - 4).find("--") == std::string_view::npos,
                  "a comment holds no \"--\"");
            at += end + 3;
        } else if (rest.substr(0, 2) == "<?") {
            const std::size_t end = rest.find("?>");
            check(at == 0 && end != std::string_view::npos, "a declaration comes first");
            at += end + 2;
        } else if (rest.substr(0, 2) == "</") {
            at += 2;
            const std::string_view name = nameAt(document, at);
            check(!open.empty() && open.back() == name && document.substr(at, 1) == ">",
                  "an element is closed by its own name");
            open.pop_back();
            ++at;
            inCaption = false;
        } else if (rest[0] == '<') {
            ++at;
            const std::string_view name = nameAt(document, at);
            check(!name.empty(), "an element has a name");
            tops += open.empty() ? 1 : 0;
            bool isCaption = false;
            for (;;) {
                skipSpaces(document, at);
                if (document.substr(at, 2) == "/>" || document.substr(at, 1) == ">") {
                    break;
                }
                const std::string_view attribute = nameAt(document, at);
                check(!attribute.empty() && document.substr(at, 2) == "=\"",
                      "an attribute has a name and a quoted value");
                at += 2;
                const std::size_t end = document.find('"', at);
                check(end != std::string_view::npos, "an attribute's value is closed");
                const std::optional<std::string> value =
                    readMarkupText(document.substr(at, end - at), '"');
                check(value.has_value(), "an attribute's value is well-formed");
                isCaption = isCaption || (attribute == "class" && *value == "caption");
                at = end + 1;
            }
            if (document.substr(at, 2) == "/>") {
                at += 2;
            } else {
                ++at;
                open.push_back(name);
                inCaption = isCaption;
                if (isCaption) {
                    caption += ' ';
                }
            }
        } else {
            const std::size_t end = std::min(rest.find('<'), rest.size());
            const std::optional<std::string> text = readMarkupText(rest.substr(0, end));
            check(text.has_value(), "the text is well-formed character data");
            check(!open.empty() || text->find_first_not_of(" \n") == std::string::npos,
                  "no text stands outside the picture");
            if (inCaption) {
                caption += *text;
            }
            at += end;
        }
    }
    check(open.empty() && tops == 1, "one element holds the picture");
    return caption;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkEscapedCaption(text, false);
    checkXmlComments(runLines(text));

    SampleTree tree;
    TextOutput out;
    trees::writeSvg(out, &tree.root, captioned(text), true);
    out.flush();
    check(withoutSpaces(readPicture(out.text())) == withoutSpaces(plainText(text)),
          "a picture's caption reads back as its text");
    return 0;
}
