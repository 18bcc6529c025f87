// Colours of an axial RGB shading through the shading element (the point mapped through the
// inverse of the element's matrix, then the implementation), against the implementation alone
// at the points already mapped, in one run: 10^6 points each. The element may add at most 10 %.
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Each benchmark runs kRuns passes over the same kPoints points, 1000 x 1000 = 10^6 look-ups a
// side.
constexpr int32_t kPoints = 1000;
constexpr int32_t kRuns = 1000;

// The set-up shared by both benchmarks. mImp is taken from the very resource the element is built
// on, and is not deleted here. The two point vectors run in parallel: index i is one location, in
// page space in the first and in shading space in the second.
struct ShadingBench {
    GADoc mDoc;
    std::unique_ptr<GOShading> mElement;
    GOShadingImp* mImp = nullptr;
    std::vector<GPointBase<double>> mPagePoints;
    std::vector<GPointBase<double>> mShadingPoints;

    ShadingBench() {
        if (!GAInitializePDFLayer())
            std::abort();
        // The factory must be in place before the shading resource is asked of Instance() below.
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GOGraphicsState::CreateDefault();
        mDoc.CreateNew();
        const auto number = [&](double v) { return GANumber(mDoc, v, GAObjectImp::kCreateDirect); };
        const auto numbers = [&](std::initializer_list<double> values) {
            GAArray array(mDoc, GAObjectImp::kCreateDirect);
            for (const double v : values)
                array.Append(number(v));
            return array;
        };
        // With N = 1 the function blends C0 and C1 linearly: t = 0.5 gives (0.5, 0.3, 0.5).
        const GADict function(mDoc, GAObjectImp::kCreateDirect);
        function.Put(GName("FunctionType"), number(2));
        function.Put(GName("Domain"), numbers({0, 1}));
        function.Put(GName("C0"), numbers({1, 0.2, 0}));
        function.Put(GName("C1"), numbers({0, 0.4, 1}));
        function.Put(GName("N"), number(1));
        const GADict shading(mDoc, GAObjectImp::kCreateIndirect);
        shading.Put(GName("ShadingType"), number(2));
        shading.Put(GName("ColorSpace"),
                    GAName(mDoc, GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect));
        shading.Put(GName("Coords"), numbers({0, 0, 100, 30}));
        shading.Put(GName("Function"), function);
        // Extended before the start of the axis but not past its end, so the grid can meet both
        // painted and unpainted points.
        GAArray extend(mDoc, GAObjectImp::kCreateDirect);
        extend.Append(GABool(mDoc, true, GAObjectImp::kCreateDirect));
        extend.Append(GABool(mDoc, false, GAObjectImp::kCreateDirect));
        shading.Put(GName("Extend"), extend);
        // The cast gives null both for a null result and for a resource of another type, so one
        // test covers the two.
        auto* resource = dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(shading));
        if (!resource)
            std::abort();
        mImp = resource->GetImplementation();
        mElement = std::make_unique<GOShading>(resource);
        const GMatrix matrix(1.5, 0.25, -0.5, 2, 10, 5);
        mElement->SetMatrix(matrix);
        GMatrix inverse;
        matrix.Inverted(inverse);
        for (int32_t i = 0; i < kPoints; ++i) {
            // A grid of 40 columns and 25 rows, x from -10 to 107 and y from -5 to 91. The row
            // comes from integer division: i = 47 is column 7, row 1, hence (11, -1).
            const GPointBase<double> page((i % 40) * 3.0 - 10, (i / 40) * 4.0 - 5);
            mPagePoints.push_back(page);
            // Mapped here, ahead of any timing, so that ImplementationAlone pays nothing for the
            // matrix.
            mShadingPoints.emplace_back(page.mX * inverse.mA + page.mY * inverse.mC + inverse.mE,
                                        page.mX * inverse.mB + page.mY * inverse.mD + inverse.mF);
        }
        // Caches filled before the clock runs.
        GOColorNValue colour(0);
        mElement->GetColorAt(mPagePoints[0], colour, false);
    }
};

// Built on the first call, which both benchmarks make before their timed loop, then kept until the
// process exits.
ShadingBench& Shared() {
    static ShadingBench bench;
    return bench;
}

// The colour object is reused by all calls, so its construction stays out of the measured time.
void ElementColours(benchmark::State& state) {
    ShadingBench& bench = Shared();
    GOColorNValue colour(0);
    for (auto _ : state) {
        for (int32_t i = 0; i < kPoints; ++i)
            benchmark::DoNotOptimize(
                bench.mElement->GetColorAt(bench.mPagePoints[i], colour, false));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Same loop and same locations as ElementColours, so the difference in time is what the element
// adds.
void ImplementationAlone(benchmark::State& state) {
    ShadingBench& bench = Shared();
    GOColorNValue colour(0);
    for (auto _ : state) {
        for (int32_t i = 0; i < kPoints; ++i)
            benchmark::DoNotOptimize(bench.mImp->GetColorAt(
                bench.mShadingPoints[i].mX, bench.mShadingPoints[i].mY, colour, false));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The fixed iteration count gives both sides equal work instead of letting the library choose a
// count for each.
BENCHMARK(ElementColours)->Iterations(kRuns);
BENCHMARK(ImplementationAlone)->Iterations(kRuns);

} // namespace
