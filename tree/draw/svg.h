#ifndef TREE_SVG_H
#define TREE_SVG_H

#include "node.h"
#include "output.h"
#include "picture.h"

namespace trees {

// The tree at `root`, which may be null, as the picture of writeDot
// (dot.h), one SVG element, which is a document of its own when
// `standalone` (with its namespace), or goes into a page. Fitted, it is
// drawn that wide, and as high as keeps its proportions, in the width's
// unit. In the in-order placement, and when the layout's memory cannot be
// had, every node has a column of its own, in in-order, which needs none.
void writeSvg(Output& out, const Node* root, const Picture& picture, bool standalone);

}  // namespace trees

#endif
