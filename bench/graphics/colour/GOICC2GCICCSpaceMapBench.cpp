// What the ICC space map saves: 100 000 look-ups of one embedded profile stream answered from
// the map, against the first look-up of that stream, which decodes it, copies it aside and
// parses the profile (each iteration with an empty map and an empty profile cache).
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int32_t kLookups = 100000;
const char* const kProfile = "/usr/share/color/icc/sRGB.icc";

// One document with the profile embedded as documents carry it: Flate-compressed, with N.
class Embedded {
public:
    Embedded() {
        GAInitializePDFLayer();
        mDoc.CreateNew();
        std::ifstream in(kProfile, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put("N", GANumber(mDoc, 3, GAObjectImp::kCreateDirect));
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        mStream =
            GAStream(mDoc, dict,
                     GBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size())),
                     false, filters);
        mValid = !bytes.empty();
    }

    const GAStream& Stream() const { return mStream; }
    bool IsValid() const { return mValid; }

private:
    GADoc mDoc;
    GAStream mStream;
    bool mValid = false;
};

Embedded& Shared() {
    static Embedded embedded;
    return embedded;
}

void BM_SpaceMapFirstLookup(benchmark::State& state) {
    const Embedded& embedded = Shared();
    if (!embedded.IsValid()) {
        state.SkipWithError("needs icc-profiles-free");
        return;
    }
    for (auto _ : state) {
        GCICCProfileCache::CreateInstance();
        {
            GOICC2GCICCSpaceMap map;
            const GAutoPtr<GCColorSpace> space = map.GetEngineSpaceForStream(embedded.Stream());
            benchmark::DoNotOptimize(space.Get());
        }
        GCICCProfileCache::DestroyInstance();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpaceMapFirstLookup);

void BM_SpaceMapRepeatedLookups(benchmark::State& state) {
    const Embedded& embedded = Shared();
    if (!embedded.IsValid()) {
        state.SkipWithError("needs icc-profiles-free");
        return;
    }
    GCICCProfileCache::CreateInstance();
    {
        GOICC2GCICCSpaceMap map;
        map.GetEngineSpaceForStream(embedded.Stream());
        for (auto _ : state) {
            for (int32_t i = 0; i < kLookups; ++i) {
                const GAutoPtr<GCColorSpace> space = map.GetEngineSpaceForStream(embedded.Stream());
                benchmark::DoNotOptimize(space.Get());
            }
        }
    }
    GCICCProfileCache::DestroyInstance();
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_SpaceMapRepeatedLookups);

} // namespace
