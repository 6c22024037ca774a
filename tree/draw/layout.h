#ifndef TREE_LAYOUT_H
#define TREE_LAYOUT_H

namespace trees {

// How a tree is drawn.
enum class Layout { sideways, topDown, dot };

}  // namespace trees

#endif
