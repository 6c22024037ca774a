/*
 * Accepts an SVG width: "800px" and "800" pass, "0cm" fails.
 */
#include "svg_document.h"

namespace trees {

bool SvgDocument::fits(std::string_view width) {
    return isLength(width, {"", "px", "pt", "mm", "cm", "in"});
}

}  // namespace trees
