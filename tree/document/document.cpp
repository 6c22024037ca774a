/*
 * Writes a heap's array as one line of text, tests whether a width is a length, and keeps the
 * table that ties each format to its rules and its opener. `rulesOf` picks a row, and the row's
 * `open` constructs the document in room that the caller supplies.
 */
#include "document.h"

#include <algorithm>

#include "dot_document.h"
#include "forest_document.h"
#include "page_document.h"
#include "svg_document.h"
#include "text_document.h"

namespace trees {

// The separator comes before the cell, so nothing trails the last one: three values with the third
// set apart give `[1] 9 [2] 4 | [3] 12`.
void Document::writeCell(std::uint64_t position, std::int32_t value, Mark mark, Cell cell) {
    Output& line = text();
    line.write(cell == Cell::firstApart ? (position > 1 ? " | [" : "| [")
               : position == 1          ? "["
                                        : " [");
    line.writeCount(position);
    line.write("] ");
    writeMarkedNumber(line, value, colouredArray_ ? mark : Mark::none);
}

void Document::writeApartCount(std::uint64_t position, std::uint64_t count) {
    Output& line = text();
    line.write(position > 1 ? " | " : "| ");
    line.writeCount(count);
    line.write(" sorted");
}

bool isLength(std::string_view width, std::initializer_list<std::string_view> units,
              std::initializer_list<std::string_view> widths) {
    // "0.8\textwidth" splits into "0.8" and "\textwidth"; "800" has no unit, so `named` is empty
    // and passes only where "" is listed.
    const std::size_t unit = width.find_first_not_of("0123456789.");
    const std::string_view number = width.substr(0, unit);
    const std::string_view named = unit == std::string_view::npos ? "" : width.substr(unit);
    // The search for a nonzero digit comes first, so `back()` never meets an empty number. ".5"
    // passes; "0.0", "1.2.3" and "5." fail.
    const bool numeric = number.find_first_of("123456789") != std::string_view::npos &&
                         number.find('.') == number.rfind('.') && number.back() != '.';
    auto among = [named](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), named) != names.end();
    };
    // A number that is present must be valid even before a width: "\textwidth" passes,
    // "0\textwidth" does not.
    return (numeric && among(units)) || ((number.empty() || numeric) && among(widths));
}

namespace {

// A row a format, in the order of Format. A new format is a document of its
// own and a row here.
constexpr FormatRules formats[] = {
    {Format::sideways, openIn<SidewaysDocument>},
    {Format::topDown, openIn<TopDownDocument>},
    FormatRules{Format::dot, openIn<DotDocument>}.asPicture(),
    FormatRules{Format::svg, openIn<SvgDocument>}
        .asPicture()
        .onlyOne(Format::page, Format::dot, Format::page)
        .fitting(SvgDocument::fits, " for --fit: a length of SVG, as 800px or 12cm"),
    FormatRules{Format::forest, openIn<ForestDocument>}.asPicture().fitting(
        ForestDocument::fits, " for --fit: a length of TeX, as 10cm or 0.8\\textwidth"),
    FormatRules{Format::page, openIn<PageDocument>}.asPicture().withEngine().asking(),
};

}  // namespace

const FormatRules& rulesOf(Format format) {
    // The enum's value is the row's index, so a row out of place would give another format's
    // rules.
    return formats[static_cast<int>(format)];
}

const FormatRules* formatsBegin() {
    return std::begin(formats);
}

const FormatRules* formatsEnd() {
    return std::end(formats);
}

}  // namespace trees
