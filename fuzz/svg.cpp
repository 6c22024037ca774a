// SVG's escaper and comments. A caption escaped into an SVG document's
// character data and into an attribute reads back, by XML's rules, as the
// caption's plain text, and leaves the document well-formed; the lines of a
// run, written as XML comments, stay comments.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "comments.h"
#include "picture.h"
#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char quote : {'\0', '"'}) {
        TextOutput out;
        trees::writeEscaped(out, text, trees::Escape::xml);
        out.flush();
        const std::optional<std::string> read = readMarkupText(out.text(), quote);
        check(read.has_value(), quote == '\0'
                                    ? "an escaped caption is well-formed character data"
                                    : "an escaped caption is a well-formed attribute's value");
        check(*read == plainText(text), "an escaped caption reads back as its text");
    }
    checkXmlComments(runLines(text));
    return 0;
}
