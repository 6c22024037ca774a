#ifndef TREE_FOREST_DOCUMENT_H
#define TREE_FOREST_DOCUMENT_H

#include <cstdint>
#include <string_view>

#include "document.h"
#include "line_comments.h"

namespace trees {

// LaTeX's forest: an environment for each drawing, every other line a
// comment of TeX. A step's line is the comment and caption that the picture
// after it writes, and with steps each picture is a beamer overlay of its
// own.
class ForestDocument : public Document {
public:
    explicit ForestDocument(const DocumentStart& start)
        : Document(start.out, Format::forest, &comments_),
          comments_(start.out, "% "),
          overlays_(start.steps) {}

    void endQuestions(bool, bool) override { endText(); }
    void beginStepLine() override { comments_.beginCaption(false); }
    std::string_view endStepLine() override { return comments_.endCaption(); }
    void captionAlone(std::string_view caption) override;
    bool beginStepDrawing(std::string_view caption) override;
    void endStepDrawing() override;

    // Whether `width` is a length of TeX: a number above 0 in pt, bp, mm,
    // cm, in, em or ex, or a width of the page, alone or after a factor.
    static bool fits(std::string_view width);

private:
    LineComments comments_;
    bool overlays_;
    std::uint64_t drawings_ = 0;
};

}  // namespace trees

#endif
