#ifndef TREE_DOT_DOCUMENT_H
#define TREE_DOT_DOCUMENT_H

#include "document.h"
#include "line_comments.h"

namespace trees {

// Graphviz's DOT: a graph for each drawing, every other line a comment of
// DOT, and each step's line captions the graph that follows it too.
class DotDocument : public Document {
public:
    explicit DotDocument(const DocumentStart& start)
        : Document(start.out, Format::dot, &comments_), comments_(start.out, "// ") {}

    void endQuestions(bool, bool) override { endText(); }
    void beginStepLine() override { comments_.beginCaption(true); }
    std::string_view endStepLine() override { return comments_.endCaption(); }

private:
    LineComments comments_;
};

}  // namespace trees

#endif
