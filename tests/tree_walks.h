#ifndef TESTS_TREE_WALKS_H
#define TESTS_TREE_WALKS_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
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

// Each node before its subtrees, with an explicit stack: the left subtree
// first, or the right. A post-order is the reverse of the latter.
inline std::vector<std::int32_t> nodeFirstValues(const Node* root, bool leftFirst) {
    std::vector<std::int32_t> values;
    std::vector<const Node*> pending;
    if (root != nullptr) {
        pending.push_back(root);
    }
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        values.push_back(node->value);
        for (const Node* child : leftFirst ? std::array{node->right, node->left}
                                           : std::array{node->left, node->right}) {
            if (child != nullptr) {
                pending.push_back(child);
            }
        }
    }
    return values;
}

inline std::vector<std::int32_t> preOrderValues(const Node* root) {
    return nodeFirstValues(root, true);
}

inline std::vector<std::int32_t> postOrderValues(const Node* root) {
    std::vector<std::int32_t> values = nodeFirstValues(root, false);
    std::reverse(values.begin(), values.end());
    return values;
}

// The depth of the deepest node: 0 for a root alone, and for no tree.
inline std::size_t heightOf(const Node* root) {
    std::size_t height = 0;
    std::vector<std::pair<const Node*, std::size_t>> pending;
    if (root != nullptr) {
        pending.emplace_back(root, 0);
    }
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        for (const Node* child : {node->left, node->right}) {
            if (child != nullptr) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    return height;
}

#endif
