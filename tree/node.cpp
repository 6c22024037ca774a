#include "node.h"

#include "node_pool.h"

void* Node::operator new(std::size_t size) {
    return nodePool::allocate(size);
}

void Node::operator delete(void* storage) noexcept {
    nodePool::deallocate(storage);
}

void releaseSubtree(Node* node) noexcept {
    if (node == nullptr) {
        return;
    }
    // The nodes themselves serve as the stack: each node is detached from its
    // parent on the way down and its `parent` link leads back up, so the walk
    // needs no memory of its own. `top` may hang below a node that is not
    // released, so its own back link is never followed.
    Node* const top = node;
    for (;;) {
        Node** const link = node->left != nullptr ? &node->left : &node->right;
        if (Node* const child = *link) {
            *link = nullptr;
            child->parent = node;
            node = child;
        } else {
            Node* const up = node->parent;
            const bool done = node == top;
            delete node;
            if (done) {
                return;
            }
            node = up;
        }
    }
}
