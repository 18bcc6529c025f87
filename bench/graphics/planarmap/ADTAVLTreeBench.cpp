// The sweeps' ordered tree against std::set: inserting and erasing 100 000 keys in random
// order, and stepping through all neighbours.
#include "graphics/planarmap/ADTAVLTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

// Times the same work on ADT::TAVLTree and on std::set, so that the figures for the two can be
// read side by side. Shuffled gives each benchmark the same keys in the same order; a benchmark
// then either fills and empties its container inside the timed loop, or fills it once beforehand
// and walks it in both directions. IntTree and the pointer sets are given addresses into the key
// vector, so that vector must outlive them and must not be resized meanwhile.
constexpr int kKeys = 100000;

struct IntTree : ADT::TAVLTree<int, int> {
    // Comparing instead of subtracting cannot overflow for any pair of ints; 3 against 7 gives -1.
    int32_t Compare(int* a, int* b) override { return *a < *b ? -1 : (*a > *b ? 1 : 0); }
};

// The keys are 0 to 99999, each once, so no insertion meets a duplicate and a key can double as an
// index.
std::vector<int> Shuffled() {
    std::vector<int> keys(kKeys);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(117));
    return keys;
}

void BM_AVLInsertErase(benchmark::State& state) {
    std::vector<int> keys = Shuffled();
    std::vector<IntTree::TNode*> nodes(kKeys);
    for (auto _ : state) {
        IntTree tree;
        // The loop variable has to be a reference, as a copy would hand the tree the address of a
        // temporary. The returned node is filed under its key, so key 42 finds its node at
        // nodes[42].
        for (int& k : keys)
            nodes[static_cast<std::size_t>(k)] = tree.Insert(&k, nullptr);
        // Erase is handed the node itself, while the std::set benchmarks hand over a key that has
        // to be looked up again.
        for (int k : keys)
            tree.Erase(nodes[static_cast<std::size_t>(k)]);
        benchmark::DoNotOptimize(tree.Size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_AVLInsertErase)->Unit(benchmark::kMillisecond);

void BM_StdSetInsertErase(benchmark::State& state) {
    std::vector<int> keys = Shuffled();
    for (auto _ : state) {
        std::set<int> set;
        for (int k : keys)
            set.insert(k);
        for (int k : keys)
            set.erase(k);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_StdSetInsertErase)->Unit(benchmark::kMillisecond);

// The same work as the tree does: keys stored by pointer and compared through it.
struct ByPointee {
    // Without this comparison the set would order its pointers by address, not by key.
    bool operator()(const int* a, const int* b) const { return *a < *b; }
};

void BM_StdSetOfPointersInsertErase(benchmark::State& state) {
    std::vector<int> keys = Shuffled();
    for (auto _ : state) {
        std::set<int*, ByPointee> set;
        for (int& k : keys)
            set.insert(&k);
        for (int& k : keys)
            set.erase(&k);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_StdSetOfPointersInsertErase)->Unit(benchmark::kMillisecond);

void BM_StdSetOfPointersNeighbourSteps(benchmark::State& state) {
    std::vector<int> keys = Shuffled();
    std::set<int*, ByPointee> set;
    for (int& k : keys)
        set.insert(&k);
    for (auto _ : state) {
        // One direction alone adds up to 4999950000, too much for 32 bits; the walk back subtracts
        // the same keys, so the sum ends at 0.
        int64_t sum = 0;
        for (auto it = set.begin(); it != set.end(); ++it)
            sum += **it;
        for (auto it = set.rbegin(); it != set.rend(); ++it)
            sum -= **it;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_StdSetOfPointersNeighbourSteps)->Unit(benchmark::kMicrosecond);

void BM_AVLNeighbourSteps(benchmark::State& state) {
    std::vector<int> keys = Shuffled();
    IntTree tree;
    for (int& k : keys)
        tree.Insert(&k, nullptr);
    for (auto _ : state) {
        int64_t sum = 0;
        // The walk ends at the value GetNil() returns, so the test is against that and not against
        // null.
        for (auto* n = tree.First(); n != tree.GetNil(); n = n->Next)
            sum += *n->Key_;
        for (auto* n = tree.Last(); n != tree.GetNil(); n = n->Prev)
            sum -= *n->Key_;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_AVLNeighbourSteps)->Unit(benchmark::kMicrosecond);

void BM_StdSetNeighbourSteps(benchmark::State& state) {
    std::vector<int> keys = Shuffled();
    std::set<int> set(keys.begin(), keys.end());
    for (auto _ : state) {
        int64_t sum = 0;
        for (auto it = set.begin(); it != set.end(); ++it)
            sum += *it;
        for (auto it = set.rbegin(); it != set.rend(); ++it)
            sum -= *it;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_StdSetNeighbourSteps)->Unit(benchmark::kMicrosecond);

} // namespace
