#ifndef TREE_NODE_POOL_H
#define TREE_NODE_POOL_H

#include <cstddef>

// Storage for nodes: blocks of many node-sized slots, handed out one at a
// time, with freed slots kept on a list and handed out again, newest first.
// The blocks go back to the free store when the last slot is freed, so a
// program that releases its trees leaves nothing behind. Single-threaded, as
// the programs are.
namespace nodePool {

// A slot of `size` bytes, which must be the size of a node. Throws
// std::bad_alloc when no block can be had.
void* allocate(std::size_t size);

// Returns a slot that `allocate` gave. Never throws.
void deallocate(void* storage) noexcept;

// The number of slots handed out and not yet returned.
std::size_t liveNodes() noexcept;

}  // namespace nodePool

#endif
