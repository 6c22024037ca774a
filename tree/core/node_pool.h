#ifndef TREE_NODE_POOL_H
#define TREE_NODE_POOL_H

#include <cstddef>

#include "sanitizer.h"

// Storage for nodes: blocks of many slots of one size, handed out one at a
// time, with freed slots kept on a list and handed out again, newest first.
// The blocks go back to the system when the last slot is freed, so a program
// that releases its trees leaves nothing behind. Single-threaded, as the
// programs are.
namespace trees::nodePool {

// The size and alignment of a slot: those of a node (node.cpp checks), a
// value and three links, the value padded to a link's size (32 bytes, or 16
// where a link is 4, as in WebAssembly).
constexpr std::size_t slotSize = 4 * sizeof(void*);
constexpr std::size_t slotAlignment = alignof(void*);

namespace detail {

// The pool's state, shared by the paths below, which every node takes and
// which are inline so that a node costs no call, and by node_pool.cpp.
struct FreeSlot {
    FreeSlot* next;
};
struct State {
    FreeSlot* freeList = nullptr;
    // The newest block's slots never handed out.
    unsigned char* fresh = nullptr;
    unsigned char* freshEnd = nullptr;
    std::size_t live = 0;
};
extern State state;

// A slot of a new block, or null when none can be had.
void* allocateFromNewBlock() noexcept;
// Gives every block back, once no slot is live.
void releaseBlocks() noexcept;

}  // namespace detail

// A slot, or null when no block can be had. Never throws.
inline void* allocate() noexcept {
    detail::State& pool = detail::state;
    void* slot = nullptr;
    if (detail::FreeSlot* const free = pool.freeList) {
        // A free slot is poisoned but for the link that chains it.
        pool.freeList = free->next;
        slot = free;
    } else if (pool.fresh != pool.freshEnd) {
        slot = pool.fresh;
        pool.fresh += slotSize;
    } else {
        return detail::allocateFromNewBlock();
    }
    TREE_UNPOISON(slot, slotSize);
    ++pool.live;
    return slot;
}

// Returns a slot that `allocate` gave; null does nothing. Never throws.
inline void deallocate(void* storage) noexcept {
    if (storage == nullptr) {
        return;
    }
    detail::State& pool = detail::state;
    auto* const slot = static_cast<detail::FreeSlot*>(storage);
    slot->next = pool.freeList;
    pool.freeList = slot;
    TREE_POISON(slot, slotSize);
    TREE_UNPOISON(&slot->next, sizeof(detail::FreeSlot*));
    if (--pool.live == 0) {
        detail::releaseBlocks();
    }
}

// Takes back all `count` slots at once and gives every block back, when
// they are all the slots handed out: a tree dropped whole needs no walk
// over its nodes. False, with nothing taken back, when others are live.
bool releaseAll(std::size_t count) noexcept;

// The number of slots handed out and not yet returned.
std::size_t liveSlots() noexcept;

// The blocks held now.
std::size_t blocks() noexcept;

}  // namespace trees::nodePool

#endif
