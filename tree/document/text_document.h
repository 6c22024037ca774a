#ifndef TREE_TEXT_DOCUMENT_H
#define TREE_TEXT_DOCUMENT_H

#include "document.h"

namespace trees {

// The tree drawn as text, sideways or top-down, and every other line as
// it is, on the terminal or wherever the output goes: the steps' lines
// broken to fit a terminal, what a step names in colour.
class TextDocument : public Document {
public:
    TextDocument(const DocumentStart& start, Format format)
        : Document(start.out, format), terminal_(start.terminal) {
        colouredArray_ = true;
    }

    void endQuestions(bool lineOpen, bool treeAlone) override;
    bool endsEcho() const override { return true; }
    bool drawsEmptyTree() const override { return false; }
    bool marks(bool colour, bool) const override { return colour; }
    std::uint64_t stepColumns() const override {
        return terminal_ != nullptr ? terminal_->columnsOf(text()) : 0;
    }

private:
    const TerminalWidth* terminal_;
};

// The sideways drawing, the format with no option.
class SidewaysDocument : public TextDocument {
public:
    explicit SidewaysDocument(const DocumentStart& start) : TextDocument(start, Format::sideways) {}
};

// The top-down drawing.
class TopDownDocument : public TextDocument {
public:
    explicit TopDownDocument(const DocumentStart& start) : TextDocument(start, Format::topDown) {}
};

}  // namespace trees

#endif
