#include "node_pool.h"

#if !defined(__wasi__)
#include <sys/mman.h>
#endif

#include <cstdlib>

namespace trees {

namespace {

union Slot {
    nodePool::detail::FreeSlot free;
    alignas(nodePool::slotAlignment) unsigned char bytes[nodePool::slotSize];
};

static_assert(sizeof(Slot) == nodePool::slotSize, "a slot is exactly its size");

struct Block {
    // 65,535 slots and the link to the previous block, in one huge page: a
    // search tree's insertions go down paths scattered over all its nodes,
    // and with small pages nearly every step would miss the TLB. (In
    // WebAssembly, whose links are half the size, the slots are twice as
    // many.)
    static constexpr std::size_t size = std::size_t{2} << 20;
    static constexpr std::size_t slots = size / sizeof(Slot) - 1;

    Block* previous;
    Slot slot[slots];
};

static_assert(sizeof(Block) <= Block::size, "a block is one huge page");

// The blocks held, newest first.
Block* held = nullptr;

#if defined(__wasi__)

// WASI has no mmap, and a WebAssembly memory only grows, with no pages to
// map or give back: the blocks come from malloc, on its own alignment (null
// when the memory can grow no more), and a block freed is kept by malloc
// for the next.
Block* mapBlock() noexcept {
    return static_cast<Block*>(std::malloc(Block::size));
}

void unmapBlock(Block* block) noexcept {
    std::free(block);
}

#else

// A block of its own pages; null when the system has no more. The kernel
// places an anonymous mapping of a whole number of huge pages on a huge
// page's boundary by itself (since Linux 6.7), so the block can be one.
Block* mapBlock() noexcept {
    constexpr std::size_t size = Block::size;
    void* const mapped =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    // Only a hint: where huge pages are off, this changes nothing.
    ::madvise(mapped, size, MADV_HUGEPAGE);
    return static_cast<Block*>(mapped);
}

void unmapBlock(Block* block) noexcept {
    ::munmap(block, Block::size);
}

#endif

}  // namespace

nodePool::detail::State nodePool::detail::state;

void nodePool::detail::releaseBlocks() noexcept {
    while (Block* const block = held) {
        held = block->previous;
        TREE_UNPOISON(block, sizeof(Block));
        unmapBlock(block);
    }
    state.freeList = nullptr;
    state.fresh = nullptr;
    state.freshEnd = nullptr;
}

void* nodePool::detail::allocateFromNewBlock() noexcept {
    Block* const block = mapBlock();
    if (block == nullptr) {
        return nullptr;
    }
    block->previous = held;
    held = block;
    TREE_POISON(block->slot, sizeof block->slot);
    auto* const first = reinterpret_cast<unsigned char*>(&block->slot[0]);
    state.fresh = first;
    state.freshEnd = first + sizeof block->slot;
    return allocate();
}

bool nodePool::releaseAll(std::size_t count) noexcept {
    if (count == 0 || detail::state.live != count) {
        return false;
    }
    detail::state.live = 0;
    detail::releaseBlocks();
    return true;
}

std::size_t nodePool::liveSlots() noexcept {
    return detail::state.live;
}

std::size_t nodePool::blocks() noexcept {
    std::size_t count = 0;
    for (const Block* block = held; block != nullptr; block = block->previous) {
        ++count;
    }
    return count;
}

}  // namespace trees
