// The forest document's escaper and comments. A caption escaped into a
// comment of TeX stays in it (nothing ends TeX's line early: pdfTeX ends a
// line at a carriage return as well as at a line feed) and reads back as
// its plain text; the lines of a run, written as comments, read back as the
// lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "comments.h"
#include "picture.h"
#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextOutput out;
    trees::writeEscaped(out, text, trees::Escape::tex);
    out.flush();
    check(out.text().find_first_of("\r\n") == std::string_view::npos,
          "an escaped caption stays in its comment's line");
    check(out.text() == plainText(text), "an escaped caption reads back as its text");
    checkLineComments(runLines(text), "% ", "\r");
    return 0;
}
