#ifndef TREE_LAYOUT_H
#define TREE_LAYOUT_H

// How a tree is drawn.
enum class Layout { sideways, topDown, dot };

#endif
