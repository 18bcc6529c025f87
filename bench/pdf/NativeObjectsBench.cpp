/*
 * Times Put and Get on a file-backed dictionary, the same work on an in-memory one, and the
 * content hash of a filled file-backed dictionary. All three take their keys from one helper,
 * before the timed loop starts. The two Put and Get runs build a new dictionary in every
 * iteration, so creating it and its values is part of their time, while the hash run fills one
 * dictionary up front and only hashes it. Rates are per operation in the first two and per object
 * in the last.
 */
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The layer is process-wide; started once for the whole program.
struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

// Keys as a font or page dictionary has them.
GTable<GName> MakeKeys(int32_t count) {
    GTable<GName> keys;
    // The keys are all different (Key0 to Key7 for a count of 8), so no Put replaces an earlier
    // entry.
    for (int32_t i = 0; i < count; ++i) {
        GName key;
        key.Assign(GBuffer(("Key" + std::to_string(i)).c_str()));
        keys.Append(key);
    }
    return keys;
}

// Put then Get of every key of a file-backed indirect dictionary (changes mark it changed).
void BM_NativeDictPutGet(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const GTable<GName> keys = MakeKeys(count);
    for (auto _ : state) {
        const GAObject dict = GAObject::Attach(new GADictNativeImp(7, 0));
        GADictImp* imp = dict->AsDict();
        for (int32_t i = 0; i < count; ++i)
            imp->Put(keys[i], GAObject::Attach(new GANameNativeImp(GBuffer("Value"))));
        // A second pass, so that every Get searches the full dictionary. DoNotOptimize keeps the
        // compiler from dropping the unused results.
        for (int32_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(imp->Get(keys[i]).GetImp());
    }
    // One Put and one Get a key: a count of 64 makes 128 items an iteration.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_NativeDictPutGet)->Arg(8)->Arg(64)->Arg(4096);

// The same on the in-memory dictionary, as the yardstick.
void BM_InlineDictPutGet(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const GTable<GName> keys = MakeKeys(count);
    // Made outside the loop, so its cost is not timed; it must stay open until the last iteration
    // has used it.
    const GADoc doc(GAMakeInMemoryDocument());
    for (auto _ : state) {
        const GADict dict(doc, GAObjectImp::kCreateInline);
        GADictImp* imp = dict->AsDict();
        for (int32_t i = 0; i < count; ++i)
            imp->Put(keys[i], GAName(doc, GBuffer("Value"), GAObjectImp::kCreateInline));
        for (int32_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(imp->Get(keys[i]).GetImp());
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
    doc.Close();
}
BENCHMARK(BM_InlineDictPutGet)->Arg(8)->Arg(64)->Arg(4096);

// Content hash of a page-like dictionary: names, a references array and a nested dictionary.
void BM_NativeHashInto(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const GTable<GName> keys = MakeKeys(count);
    const GAObject root = GAObject::Attach(new GADictNativeImp(3, 0));
    auto* dict = static_cast<GADictNativeImp*>(root->AsDict());
    // Starts at 1 for the root. Each array adds itself and its 8 references. With 16 keys, i = 0,
    // 4, 8 and 12 give 4 * 9 = 36, the 12 names bring 48, and the total is 49.
    int64_t objects = 1;
    for (int32_t i = 0; i < count; ++i) {
        if (i % 4 == 0) {
            auto* array = new GAArrayNativeImp;
            for (uint32_t n = 0; n < 8; ++n)
                array->AppendLoaded(new GANativeIndirectReference(10 + n, 0));
            dict->PutLoaded(keys[i], array);
            objects += 9;
        } else {
            dict->PutLoaded(keys[i], new GANameNativeImp(GBuffer("DeviceRGB")));
            ++objects;
        }
    }
    for (auto _ : state) {
        // A new hasher for each pass, so that no pass continues from the state of the one before.
        GADuplicateHasher hasher;
        dict->HashInto(hasher);
        benchmark::DoNotOptimize(hasher.GetSeed());
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_NativeHashInto)->Arg(16)->Arg(1024);

} // namespace
