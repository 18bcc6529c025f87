// New names for many resources in one content generation: the unique-name search must stay
// linear in the number of resources, whether the kind starts empty or already holds as many
// names as are added (each search then meets taken numbers first). Items per second that stay
// flat from 1 k to 10 k resources show it.
#include "model/GOObjectKindSet.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A font resource over a dictionary; only its kind and object matter to the manager.
class BenchFont : public GOResource {
public:
    explicit BenchFont(const GAObject& object) : mObject(object) {}
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds =
            GOObjectKindSet(1) | GOObjectKindSet(31) | GOObjectKindSet(34);
        return kinds;
    }
    void Process(GOVisitor&) override {}
    GOResource* CloneResource(GOCloneStrategy&) const override { std::abort(); }
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }

private:
    GAObject mObject;
};

struct Fixture {
    GADoc mDoc;
    std::vector<BenchFont*> mFonts;

    explicit Fixture(int32_t count) {
        static const bool started = GAInitializePDFLayer();
        if (!started)
            std::abort();
        mDoc = GADocFactory::GetDefault()->NewDocument();
        for (int32_t i = 0; i < count; ++i) {
            GADict dict(mDoc, GAObjectImp::kCreateIndirect);
            dict.Put("N", GANumber(mDoc, i, GAObjectImp::kCreateDirect));
            BenchFont* font = new BenchFont(dict);
            font->AddRef();
            mFonts.push_back(font);
        }
    }
    ~Fixture() {
        for (BenchFont* font : mFonts)
            font->Release();
    }

    // A resources dictionary whose Font kind holds F1 to Fn.
    GADict Resources(int32_t taken) const {
        GADict resources(mDoc, GAObjectImp::kCreateDirect);
        GADict fonts(mDoc, GAObjectImp::kCreateDirect);
        for (int32_t i = 1; i <= taken; ++i) {
            GBuffer name("F");
            name += GBuffer(i);
            GName key;
            key.Assign(name);
            fonts.Put(key, GANumber(mDoc, i, GAObjectImp::kCreateDirect));
        }
        resources.Put("Font", fonts);
        return resources;
    }
};

void Run(benchmark::State& state, bool kindFull) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    Fixture fixture(count);
    for (auto _ : state) {
        // Building the dictionary and dropping the manager with its dictionary are not timed.
        state.PauseTiming();
        auto manager = std::make_unique<GOResourceManager>(fixture.Resources(kindFull ? count : 0));
        state.ResumeTiming();
        manager->BeginContentGeneration();
        for (BenchFont* font : fixture.mFonts)
            benchmark::DoNotOptimize(manager->AddResource(font));
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

void BM_AddUnderUniqueName_EmptyKind(benchmark::State& state) {
    Run(state, false);
}
void BM_AddUnderUniqueName_KindHoldsAsMany(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_AddUnderUniqueName_EmptyKind)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_AddUnderUniqueName_KindHoldsAsMany)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Complexity(benchmark::oN);

} // namespace
