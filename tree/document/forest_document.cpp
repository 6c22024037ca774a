#include "forest_document.h"

namespace trees {

void ForestDocument::captionAlone(std::string_view caption) {
    // Held back for the tree's comment and caption, it is a comment of its
    // own with none.
    text().write(caption);
    text().endLine();
}

bool ForestDocument::beginStepDrawing(std::string_view) {
    // Each step's tree is an overlay through a command that is beamer's
    // \only in a beamer document, and elsewhere shows every step, one
    // under the other.
    if (overlays_) {
        endText();
        if (drawings_ == 0) {
            out().write(
                "\\makeatletter\\@ifundefined{only}{\\long\\def\\treestep<#1>#2{#2}}"
                "{\\let\\treestep\\only}\\makeatother");
            out().endLine();
        }
        out().write("\\treestep<");
        out().writeCount(drawings_ + 1);
        out().write(">{%");
        out().endLine();
    }
    ++drawings_;
    return true;
}

void ForestDocument::endStepDrawing() {
    if (overlays_) {
        out().write("}");
        out().endLine();
    }
}

bool ForestDocument::fits(std::string_view width) {
    return isLength(width, {"pt", "bp", "mm", "cm", "in", "em", "ex"},
                    {"\\textwidth", "\\linewidth", "\\columnwidth", "\\paperwidth"});
}

}  // namespace trees
