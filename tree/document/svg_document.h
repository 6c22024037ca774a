#ifndef TREE_SVG_DOCUMENT_H
#define TREE_SVG_DOCUMENT_H

#include <string_view>

#include "document.h"
#include "line_comments.h"

namespace trees {

// One SVG picture, a document of its own, every other line an XML comment
// around it. It draws one tree: no step each, and something to draw.
class SvgDocument : public Document {
public:
    explicit SvgDocument(const DocumentStart& start)
        : Document(start.out, Format::svg, &comments_), comments_(start.out) {}

    void endQuestions(bool, bool) override { endText(); }

    // Whether `width` is a length of SVG: a number above 0, in px, pt, mm,
    // cm or in, or none.
    static bool fits(std::string_view width);

private:
    XmlComments comments_;
};

}  // namespace trees

#endif
