#ifndef FUZZ_TREE_SAMPLE_H
#define FUZZ_TREE_SAMPLE_H

#include <string>
#include <string_view>

#include "node.h"
#include "picture.h"

// A small tree to caption, its nodes its own: 2 over 1 and 3.
struct SampleTree {
    trees::Node root{2};
    trees::Node left{1};
    trees::Node right{3};
    SampleTree() {
        root.left = &left;
        root.right = &right;
        left.parent = &root;
        right.parent = &root;
    }
    SampleTree(const SampleTree&) = delete;
    SampleTree& operator=(const SampleTree&) = delete;
};

// A picture with `text` as its caption, and nothing else.
inline trees::Picture captioned(std::string_view text) {
    trees::Picture picture;
    picture.caption = text;
    return picture;
}

#endif
