#ifndef TESTS_TREE_WALKS_H
#define TESTS_TREE_WALKS_H

#include <cstdint>
#include <vector>

#include "node.h"

using namespace trees;

// Plain walks that tests compare the renderings with. They keep their own
// stacks and queues, and do not touch the links.

inline std::vector<const Node*> levelOrderNodes(const Node* root) {
    std::vector<const Node*> nodes;
    if (root != nullptr) {
        nodes.push_back(root);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const Node* child : {nodes[i]->left, nodes[i]->right}) {
            if (child != nullptr) {
                nodes.push_back(child);
            }
        }
    }
    return nodes;
}

inline std::vector<std::int32_t> inOrderValues(const Node* root) {
    std::vector<std::int32_t> values;
    std::vector<const Node*> pending;
    for (const Node* node = root; node != nullptr || !pending.empty();) {
        for (; node != nullptr; node = node->left) {
            pending.push_back(node);
        }
        node = pending.back();
        pending.pop_back();
        values.push_back(node->value);
        node = node->right;
    }
    return values;
}

#endif
