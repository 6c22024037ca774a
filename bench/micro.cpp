// Microbenchmarks of the program's own work: insertion, rendering and
// release. Rendering goes to a stream that discards its bytes, so the cost of
// the system's writes is left out.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bst.h"
#include "min_heap.h"
#include "output.h"
#include "rendering.h"

using namespace trees;

namespace {

std::vector<std::int32_t> randomValues(std::size_t count) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::vector<std::int32_t> values(count);
    for (std::int32_t& value : values) {
        value = any(random);
    }
    return values;
}

std::vector<std::int32_t> sortedValues(std::size_t count, bool ascending) {
    std::vector<std::int32_t> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = static_cast<std::int32_t>(ascending ? i : count - i);
    }
    return values;
}

// Accepts every write, like /dev/null, without asking the system.
class DiscardingOutput : public Output {
public:
    DiscardingOutput() : Output(-1) {}

protected:
    int deliver(iovec*, std::size_t) override { return 0; }
};

template <typename Container>
void fill(Container& container, const std::vector<std::int32_t>& values) {
    for (const std::int32_t value : values) {
        if (!container.insert(value)) {
            std::abort();
        }
    }
}

template <typename Container>
void insertAll(benchmark::State& state, const std::vector<std::int32_t>& values) {
    for (auto _ : state) {
        state.PauseTiming();
        auto container = std::make_unique<Container>();
        state.ResumeTiming();
        fill(*container, values);
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void MinHeapInsertRandom(benchmark::State& state) {
    insertAll<MinHeap>(state, randomValues(static_cast<std::size_t>(state.range(0))));
}
void MinHeapInsertDescending(benchmark::State& state) {
    insertAll<MinHeap>(state, sortedValues(static_cast<std::size_t>(state.range(0)), false));
}
void BstInsertRandom(benchmark::State& state) {
    insertAll<Bst>(state, randomValues(static_cast<std::size_t>(state.range(0))));
}
void BstInsertAscending(benchmark::State& state) {
    insertAll<Bst>(state, sortedValues(static_cast<std::size_t>(state.range(0)), true));
}

template <typename Container>
void render(benchmark::State& state, const std::vector<std::int32_t>& values) {
    Container container;
    fill(container, values);
    DiscardingOutput out;
    for (auto _ : state) {
        trees::render(out, container.rootNode(), trees::Format::sideways);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void PrintHeapRandom(benchmark::State& state) {
    render<MinHeap>(state, randomValues(static_cast<std::size_t>(state.range(0))));
}
void PrintBstRandom(benchmark::State& state) {
    render<Bst>(state, randomValues(static_cast<std::size_t>(state.range(0))));
}
void PrintBstAscending(benchmark::State& state) {
    render<Bst>(state, sortedValues(static_cast<std::size_t>(state.range(0)), true));
}

template <typename Container>
void release(benchmark::State& state, const std::vector<std::int32_t>& values) {
    for (auto _ : state) {
        state.PauseTiming();
        auto container = std::make_unique<Container>();
        fill(*container, values);
        state.ResumeTiming();
        container.reset();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void ReleaseHeapRandom(benchmark::State& state) {
    release<MinHeap>(state, randomValues(static_cast<std::size_t>(state.range(0))));
}
void ReleaseBstAscending(benchmark::State& state) {
    release<Bst>(state, sortedValues(static_cast<std::size_t>(state.range(0)), true));
}

// The time of one load that misses, which the search tree's insertions and
// drawing wait on: a chase through `range(0)` bytes of cache lines linked
// in one random cycle, so that each load's address comes from the one
// before and no prefetcher can guess it. Each item is one load.
void MemoryLatency(benchmark::State& state) {
    constexpr std::size_t line = 64 / sizeof(std::size_t);
    const std::size_t lines = static_cast<std::size_t>(state.range(0)) / 64;
    std::vector<std::size_t> order(lines);
    for (std::size_t i = 0; i < lines; ++i) {
        order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), std::mt19937_64(20261226));
    // On huge pages, as the nodes' pool has them, so that the figure is the
    // cache's and the memory's, not the page tables'.
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    const std::size_t bytes = (lines * 64 + hugePage - 1) / hugePage * hugePage;
    const std::unique_ptr<std::size_t[], decltype(&std::free)> next(
        static_cast<std::size_t*>(std::aligned_alloc(hugePage, bytes)), &std::free);
    if (!next) {
        state.SkipWithError("no memory");
        return;
    }
    ::madvise(next.get(), bytes, MADV_HUGEPAGE);
    for (std::size_t i = 0; i < lines; ++i) {
        next[order[i] * line] = order[(i + 1) % lines] * line;
    }
    constexpr std::int64_t loads = 1 << 20;
    std::size_t at = 0;
    while (state.KeepRunning()) {
        for (std::int64_t i = 0; i < loads; ++i) {
            at = next[at];
        }
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(state.iterations() * loads);
}

}  // namespace

BENCHMARK(MinHeapInsertRandom)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(MinHeapInsertDescending)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BstInsertRandom)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BstInsertAscending)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintHeapRandom)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintBstRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintBstAscending)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReleaseHeapRandom)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReleaseBstAscending)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond);
// 32 MiB is the nodes of a 10^6-value tree; 256 MiB is far past every cache.
BENCHMARK(MemoryLatency)->Arg(32 << 20)->Arg(256 << 20)->Unit(benchmark::kMillisecond);
