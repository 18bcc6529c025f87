// Colours of a DeviceN space resolved to DeviceCMYK through a calculator tint transform, against
// the tint transform evaluated alone on the same values, in one run: 10^6 colours each. The aim
// is the resolved colours within 1.3x of the evaluations.
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GOFunction.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A fixture built on first use makes one DeviceN space in memory and a set of input colours, each
// stored twice: as a plain table for the tint function and as a colour value for the space. Both
// benchmarks read this one fixture, so index i means the same colour on either side. An iteration
// is one pass over the set, and 1000 passes of 1000 colours make the 10^6 items. Building the
// fixture stays outside the timed loops.
constexpr int32_t kColours = 1000;
constexpr int32_t kRuns = 1000;

// The constructor's order matters: the layer, the calculator operators and the factory are set up
// before the objects and the space that are built with them. The checked steps abort, so a null
// space is never timed.
struct DeviceNBench {
    GADoc mDoc;
    GODeviceNSpace* mSpace = nullptr;
    std::vector<std::unique_ptr<GOColorNValue>> mValues;
    std::vector<GTable<double>> mTints;

    DeviceNBench() {
        if (!GAInitializePDFLayer())
            std::abort();
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc.CreateNew();
        const auto number = [&](double v) { return GANumber(mDoc, v, GAObjectImp::kCreateDirect); };
        const auto name = [&](const char* v) {
            return GAName(mDoc, GBuffer(v), GAObjectImp::kCreateDirect);
        };
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("FunctionType"), number(4));
        GAArray domain(mDoc, GAObjectImp::kCreateDirect), range(mDoc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < 3; ++i) {
            domain.Append(number(0));
            domain.Append(number(1));
        }
        // Four pairs, one for each number the program leaves on its stack, which are also the four
        // components of DeviceCMYK.
        for (int32_t i = 0; i < 4; ++i) {
            range.Append(number(0));
            range.Append(number(1));
        }
        dict.Put(GName("Domain"), domain);
        dict.Put(GName("Range"), range);
        // (a, b, c) -> (mean, a, b, c)
        const GAStream tint(mDoc, dict, GBuffer("{ 3 copy add add 3 div 4 1 roll }"), false,
                            GTable<GAFilter>());
        GAArray names(mDoc, GAObjectImp::kCreateDirect);
        for (const char* n : {"Orange", "Green", "Violet"})
            names.Append(name(n));
        // The entries follow the order of a DeviceN array: family, colorant names, alternate
        // space, tint transform. The three names match the three Domain pairs.
        const GAArray array(mDoc, GAObjectImp::kCreateIndirect);
        array.Append(name("DeviceN"));
        array.Append(names);
        array.Append(name("DeviceCMYK"));
        array.Append(tint);
        // The cast gives null for a null result and for another kind of space alike, so one check
        // covers both.
        mSpace = dynamic_cast<GODeviceNSpace*>(
            GOObjectFactory::Instance()->GetColorSpaceResource(array, false));
        if (!mSpace)
            std::abort();
        // Each tint runs from 0 to 1 inclusive and so stays inside Domain: i = 12 gives 2/9, 5/6
        // and 1. The periods 10, 7 and 13 make a triple repeat only after 910 entries.
        for (int32_t i = 0; i < kColours; ++i) {
            GTable<double> t;
            t.Append((i % 10) / 9.0);
            t.Append((i % 7) / 6.0);
            t.Append((i % 13) / 12.0);
            mTints.push_back(t);
            mValues.push_back(std::make_unique<GOColorNValue>(t));
        }
        // Caches filled before the clock runs.
        if (!mSpace->CreateTintValueChecked(*mValues[0]))
            std::abort();
    }
};

DeviceNBench& Shared() {
    static DeviceNBench bench;
    return bench;
}

void ResolvedColours(benchmark::State& state) {
    DeviceNBench& bench = Shared();
    for (auto _ : state) {
        for (int32_t i = 0; i < kColours; ++i) {
            // The pointer owns the result, so the time per colour includes destroying it.
            std::unique_ptr<GOColorSpec> spec =
                bench.mSpace->CreateTintValueChecked(*bench.mValues[i]);
            benchmark::DoNotOptimize(spec.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

void TintTransformAlone(benchmark::State& state) {
    DeviceNBench& bench = Shared();
    const GSharedObject<GOFunction> tint = bench.mSpace->GetTintTransform();
    // One table takes the output of every call, so the loop builds no new table per colour.
    GTable<double> output;
    for (auto _ : state) {
        for (int32_t i = 0; i < kColours; ++i) {
            tint->Evaluate(bench.mTints[i], output);
            benchmark::DoNotOptimize(output.GetElements());
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

// A fixed count makes both benchmarks time the same number of colours.
BENCHMARK(ResolvedColours)->Iterations(kRuns);
BENCHMARK(TintTransformAlone)->Iterations(kRuns);

} // namespace
