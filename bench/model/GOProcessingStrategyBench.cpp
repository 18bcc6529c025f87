// FirstVisitOfResource per resource: the first visit of each resource in a run (the PDF object
// is pinned, entered in the visited set and the resource processed) and the repeat visits that
// every further user of a shared resource makes (one look-up). The yardstick is a standard
// unordered set of the objects' addresses doing the same insertions and look-ups: the least a
// visited set can cost.

#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/resources/GOResource.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

// The least a resource can do when processed: count itself.
class CountedResource : public GOResource {
public:
    explicit CountedResource(const GAObject& object) : mObject(object) {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override { ++mVisits; }
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }

    GAObject mObject;
    int64_t mVisits = 0;
};

class StrategyVisitor : public GOVDefault {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { throw std::logic_error("unused"); }
    GOProcessingStrategyDefault mStrategy;
};

// Resources over indirect dictionaries of one document, as a page's resources are.
struct Resources {
    explicit Resources(int64_t count) : mDoc(GAMakeInMemoryDocument()) {
        for (int64_t i = 0; i < count; ++i) {
            auto* resource = new CountedResource(GADict(mDoc, GAObjectImp::kCreateIndirect));
            resource->AddRef();
            mResources.push_back(resource);
        }
    }
    ~Resources() {
        for (CountedResource* resource : mResources)
            resource->Release();
        mDoc.Close();
    }
    GADoc mDoc;
    std::vector<CountedResource*> mResources;
};

void BM_FirstVisitOfResource_First(benchmark::State& state) {
    Resources resources(state.range(0));
    StrategyVisitor visitor;
    for (auto _ : state) {
        for (CountedResource* resource : resources.mResources)
            benchmark::DoNotOptimize(visitor.mStrategy.FirstVisitOfResource(resource, visitor));
        state.PauseTiming();
        visitor.mStrategy.ResetAllVisited();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstVisitOfResource_First)->Arg(1000)->Arg(100000);

void BM_FirstVisitOfResource_Repeat(benchmark::State& state) {
    Resources resources(state.range(0));
    StrategyVisitor visitor;
    for (CountedResource* resource : resources.mResources)
        visitor.mStrategy.FirstVisitOfResource(resource, visitor);
    for (auto _ : state) {
        for (CountedResource* resource : resources.mResources)
            benchmark::DoNotOptimize(visitor.mStrategy.FirstVisitOfResource(resource, visitor));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstVisitOfResource_Repeat)->Arg(1000)->Arg(100000);

void BM_UnorderedSet_First(benchmark::State& state) {
    Resources resources(state.range(0));
    std::unordered_set<const void*> visited;
    for (auto _ : state) {
        for (CountedResource* resource : resources.mResources)
            if (visited.insert(resource->GetPDFObject().GetImp()).second)
                ++resource->mVisits;
        state.PauseTiming();
        visited = std::unordered_set<const void*>();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnorderedSet_First)->Arg(1000)->Arg(100000);

void BM_UnorderedSet_Repeat(benchmark::State& state) {
    Resources resources(state.range(0));
    std::unordered_set<const void*> visited;
    for (CountedResource* resource : resources.mResources)
        visited.insert(resource->GetPDFObject().GetImp());
    for (auto _ : state) {
        for (CountedResource* resource : resources.mResources)
            benchmark::DoNotOptimize(visited.count(resource->GetPDFObject().GetImp()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnorderedSet_Repeat)->Arg(1000)->Arg(100000);

} // namespace
