// The page's escaper and text. A caption escaped into the page's text and
// into an attribute reads back, by HTML's rules, as the caption's plain
// text, with nothing that HTML's parser takes as an error; the lines of a
// run, written as the page's text, read back as the lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "comments.h"
#include "page_document.h"
#include "picture.h"
#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkEscapedCaption(text, true);

    const std::string lines = runLines(text);
    TextOutput out;
    {
        trees::PageLines page(out);
        page.show();
        page.write(lines);
        page.close();
    }
    std::string_view written = out.text();
    if (lines.empty()) {
        check(written.empty(), "no text is no element");
        return 0;
    }
    const std::string_view begin = "<pre class=\"lines\">";
    const std::string_view end = "</pre>\n";
    check(written.size() >= begin.size() + end.size() && written.substr(0, begin.size()) == begin &&
              written.substr(written.size() - end.size()) == end,
          "the lines are one element of preformatted text");
    written = written.substr(begin.size(), written.size() - begin.size() - end.size());
    std::optional<std::string> read = readMarkupText(written, '\0', true);
    check(read.has_value(), "the lines are the page's text");
    // HTML drops a line break right after <pre>.
    if (!read->empty() && read->front() == '\n') {
        read->erase(0, 1);
    }
    check(*read == lines, "the lines read back as written");
    return 0;
}
