#include "text_document.h"

namespace trees {

void TextDocument::endQuestions(bool lineOpen, bool treeAlone) {
    // Only the sideways drawing's header may share the questions' line.
    if (lineOpen && !(treeAlone && format() == Format::sideways)) {
        out().write('\n');
    }
}

}  // namespace trees
