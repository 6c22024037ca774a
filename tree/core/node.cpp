#include "node.h"

#include <new>

#include "node_pool.h"
#include "sanitizer.h"

namespace trees {

static_assert(sizeof(Node) == nodePool::slotSize && alignof(Node) <= nodePool::slotAlignment,
              "a node fills one slot of the pool");

#if defined(TREE_ADDRESS_SANITIZER)

// Under the sanitizers every node is an allocation of its own, so that
// LeakSanitizer sees a node that is never freed; the pool has tests of its
// own.
namespace {
std::size_t live = 0;
}

void* Node::operator new(std::size_t size) noexcept {
    void* const storage = ::operator new(size, std::nothrow);
    live += storage != nullptr ? 1 : 0;
    return storage;
}

void Node::operator delete(void* storage) noexcept {
    live -= storage != nullptr ? 1 : 0;
    ::operator delete(storage);
}

std::size_t liveNodes() noexcept {
    return live;
}

#else

std::size_t liveNodes() noexcept {
    return nodePool::liveSlots();
}

#endif

}  // namespace trees
