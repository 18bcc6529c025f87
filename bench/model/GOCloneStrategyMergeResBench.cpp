// MergeRes copying n colour spaces into a document whose resources already fill the object
// factory's cache with n more. Each copy looks for an equal resource of the target through the
// whole cache, so the time per resource grows with the cache: the figures at 1 k, 5 k and 10 k
// show by how much. Two cases: no space has an equal in the target (every search runs to the
// end, then copies), and every space has one (the search stops where it meets it).
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAName.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void StartModel() {
    static const bool started = GOLibraryStartup();
    if (!started)
        std::abort();
}

// n indirect pattern spaces [/Pattern /<prefix><i>] of the document, held and cached.
std::vector<GSharedObject<GOColorSpaceResource>> Spaces(const GADoc& doc, const char* prefix,
                                                        int32_t n) {
    std::vector<GSharedObject<GOColorSpaceResource>> spaces;
    spaces.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        GBuffer base(prefix);
        base += GBuffer(i);
        GAArray array(doc, GAObjectImp::kCreateIndirect);
        array.Append(GAName(doc, GBuffer("Pattern"), GAObjectImp::kCreateDirect));
        array.Append(GAName(doc, base, GAObjectImp::kCreateDirect));
        spaces.emplace_back(GOObjectFactory::Instance()->GetColorSpaceResource(array, false));
    }
    return spaces;
}

void Run(benchmark::State& state, bool targetHasEqual) {
    StartModel();
    const int32_t n = static_cast<int32_t>(state.range(0));
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        GADoc source = GADocFactory::GetDefault()->NewDocument();
        GADoc target = GADocFactory::GetDefault()->NewDocument();
        auto sources = Spaces(source, "S", n);
        auto existing = Spaces(target, targetHasEqual ? "S" : "T", n);
        state.ResumeTiming();
        {
            GOCloneStrategyMergeRes strategy(target);
            for (const auto& space : sources)
                benchmark::DoNotOptimize(strategy.CloneResource(space.Get()));
        }
        state.PauseTiming();
        state.counters["cache"] = factory.GetResourceCount();
        existing.clear();
        sources.clear();
        factory.ForgetDocument(target);
        factory.ForgetDocument(source);
        target.Close();
        source.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_MergeRes_NoEqualInTarget(benchmark::State& state) {
    Run(state, false);
}
void BM_MergeRes_EqualInTarget(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_MergeRes_NoEqualInTarget)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNSquared);
BENCHMARK(BM_MergeRes_EqualInTarget)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNSquared);

} // namespace
