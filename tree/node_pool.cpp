#include "node_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include "sanitizer.h"

#if defined(TREE_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
// A free slot is poisoned, so that AddressSanitizer still sees a node used
// after its release; only the link that chains it to the free list is open.
#define TREE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TREE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TREE_POISON(address, size) ((void)(address), (void)(size))
#define TREE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

union Slot {
    Slot* next;  // while free
    alignas(nodePool::slotAlignment) unsigned char bytes[nodePool::slotSize];
};

static_assert(sizeof(Slot) == nodePool::slotSize, "a slot is exactly its size");

struct Block {
    // 65,535 slots and the link to the previous block, in one huge page: a
    // search tree's insertions go down paths scattered over all its nodes,
    // and with small pages nearly every step would miss the TLB.
    static constexpr std::size_t size = std::size_t{2} << 20;
    static constexpr std::size_t slots = size / sizeof(Slot) - 1;

    Block* previous;
    Slot slot[slots];
};

static_assert(sizeof(Block) <= Block::size, "a block is one huge page");

struct Pool {
    Block* blocks = nullptr;
    Slot* freeList = nullptr;
    std::size_t unused = 0;  // slots of the newest block never handed out
    std::size_t live = 0;
};

Pool pool;

// A block of its own pages, on a boundary of its size, so that it can be one
// huge page; null when the system has no more. It maps twice the size to
// find the boundary, then gives back all but the block, so that each block
// holds no more address space than its size. (aligned_alloc would keep the
// twice.)
Block* mapBlock() noexcept {
    constexpr std::size_t size = Block::size;
    void* const mapped =
        ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    char* const start = static_cast<char*>(mapped);
    const std::size_t lead = (size - reinterpret_cast<std::uintptr_t>(start) % size) % size;
    char* const aligned = start + lead;
    if (lead > 0) {
        ::munmap(start, lead);
    }
    ::munmap(aligned + size, size - lead);
    // Only a hint: where huge pages are off, this changes nothing.
    ::madvise(aligned, size, MADV_HUGEPAGE);
    return reinterpret_cast<Block*>(aligned);
}

void releaseBlocks() noexcept {
    while (Block* const block = pool.blocks) {
        pool.blocks = block->previous;
        TREE_UNPOISON(block, sizeof(Block));
        ::munmap(block, Block::size);
    }
    pool.freeList = nullptr;
    pool.unused = 0;
}

}  // namespace

void* nodePool::allocate() noexcept {
    Slot* slot = pool.freeList;
    if (slot != nullptr) {
        TREE_UNPOISON(slot, sizeof(Slot));
        pool.freeList = slot->next;
    } else {
        if (pool.unused == 0) {
            Block* const block = mapBlock();
            if (block == nullptr) {
                return nullptr;
            }
            block->previous = pool.blocks;
            pool.blocks = block;
            pool.unused = Block::slots;
            TREE_POISON(block->slot, sizeof block->slot);
        }
        slot = &pool.blocks->slot[Block::slots - pool.unused--];
        TREE_UNPOISON(slot, sizeof(Slot));
    }
    ++pool.live;
    return slot;
}

void nodePool::deallocate(void* storage) noexcept {
    if (storage == nullptr) {
        return;
    }
    auto* const slot = static_cast<Slot*>(storage);
    slot->next = pool.freeList;
    pool.freeList = slot;
    TREE_POISON(slot, sizeof(Slot));
    if (--pool.live == 0) {
        releaseBlocks();
    }
}

std::size_t nodePool::liveSlots() noexcept {
    return pool.live;
}

std::size_t nodePool::blocks() noexcept {
    std::size_t count = 0;
    for (const Block* block = pool.blocks; block != nullptr; block = block->previous) {
        ++count;
    }
    return count;
}
