#ifndef TREE_NODE_POOL_H
#define TREE_NODE_POOL_H

#include <cstddef>

// Storage for nodes: blocks of many slots of one size, handed out one at a
// time, with freed slots kept on a list and handed out again, newest first.
// The blocks go back to the system when the last slot is freed, so a program
// that releases its trees leaves nothing behind. Single-threaded, as the
// programs are.
namespace nodePool {

// The size and alignment of a slot: those of a node (node.cpp checks).
constexpr std::size_t slotSize = 32;
constexpr std::size_t slotAlignment = 8;

// A slot, or null when no block can be had. Never throws.
void* allocate() noexcept;

// Returns a slot that `allocate` gave; null does nothing. Never throws.
void deallocate(void* storage) noexcept;

// The number of slots handed out and not yet returned.
std::size_t liveSlots() noexcept;

// The blocks held now.
std::size_t blocks() noexcept;

}  // namespace nodePool

#endif
