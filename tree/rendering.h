#ifndef TREE_RENDERING_H
#define TREE_RENDERING_H

#include "node.h"
#include "output.h"

enum class Layout { sideways, topDown };

// Writes the tree at `root`, which may be null, in `layout`: sideways.h and
// top_down.h tell what each looks like. Needs no memory, so it never fails
// for want of it.
void render(Output& out, Node* root, Layout layout) noexcept;

#endif
