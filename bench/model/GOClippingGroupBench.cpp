// Clipping groups with many members: adding them, the containment test and the box, for a flat
// group of n clips and for a group of n nested groups holding one clip each. No peer holds clips
// this way, so the figures stand alone; what matters is the growth from n to 10 n, which must
// stay near 10 (nothing may grow with the square of the member count).

#include "model/content/GOClippingGroup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A clip with a fixed box that contains only itself, as clip paths do.
class BoxClip : public GOClippingObject {
public:
    explicit BoxClip(double x) : mX(x) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    bool Contains(const GOClippingObject* clip) const override { return !clip || clip == this; }
    using GOClippingObject::IntersectsQuad;
    bool IntersectsQuad(const GQuad&, bool) override { return true; }
    bool HasClips() const override { return true; }
    bool ContainsText() const override { return false; }
    void GetBBox(GRectBase<double>& box, int32_t) override {
        box = GRectBase<double>(mX, 0, mX + 1000000, 100);
    }

private:
    double mX;
};

using ClipHandle = GSharedObject<GOClippingObject>;
using GroupHandle = GSharedObject<GOClippingGroup>;

struct Members {
    explicit Members(int64_t n) {
        for (int64_t i = 0; i < n; ++i)
            mClips.emplace_back(new BoxClip(static_cast<double>(i % 100)));
    }
    std::vector<ClipHandle> mClips;
};

// The clips directly, or each inside a group of its own.
GroupHandle MakeGroup(const Members& members, bool nested) {
    GroupHandle group(new GOClippingGroup);
    for (const ClipHandle& clip : members.mClips) {
        if (!nested) {
            group->AddMember(clip.Get(), false);
            continue;
        }
        auto* inner = new GOClippingGroup;
        group->AddMember(inner, false);
        inner->AddMember(clip.Get(), false);
    }
    return group;
}

// Building the group and releasing it again.
void BM_ClippingGroup_Build(benchmark::State& state) {
    const Members members(state.range(0));
    const bool nested = state.range(1) != 0;
    for (auto _ : state) {
        GroupHandle group = MakeGroup(members, nested);
        benchmark::DoNotOptimize(group.Get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClippingGroup_Build)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

// The first clip added: members are asked from the last, so every one is asked.
void BM_ClippingGroup_ContainsFirstClip(benchmark::State& state) {
    const Members members(state.range(0));
    const GroupHandle group = MakeGroup(members, state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(group->Contains(members.mClips.front().Get()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClippingGroup_ContainsFirstClip)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

// Another group of the same clips: every one of its members must be contained.
void BM_ClippingGroup_ContainsGroupOfTheClips(benchmark::State& state) {
    const Members members(state.range(0));
    const GroupHandle group = MakeGroup(members, state.range(1) != 0);
    const GroupHandle other = MakeGroup(members, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(group->Contains(other.Get()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClippingGroup_ContainsGroupOfTheClips)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

void BM_ClippingGroup_GetBBox(benchmark::State& state) {
    const Members members(state.range(0));
    const GroupHandle group = MakeGroup(members, state.range(1) != 0);
    for (auto _ : state) {
        GRectBase<double> box;
        group->GetBBox(box, 0);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClippingGroup_GetBBox)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

} // namespace
