// Applying a typical graphics-state parameter dictionary (ca, CA, BM, SMask /None, op, OP, OPM)
// to a fresh graphics state, as the content reader does for every "gs", against reading the same
// entries through the object layer alone (a walk of the dictionary that converts each value to
// its kind, and nothing else). The difference is what the resource adds: the key dispatch, the
// presence check of "op" for "OP", and the state's copy-on-write setters.

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOExtGStateResource.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

struct ExtGStateBenchLibrary {
    ExtGStateBenchLibrary() {
        GOLibraryStartup();
        mDocument = std::make_unique<GODocument>(true);
        const GADoc doc = mDocument->GetPDFDoc();
        constexpr uint32_t direct = GAObjectImp::kCreateDirect;
        mDict = GADict(doc, GAObjectImp::kCreateIndirect);
        mDict.Put("ca", GANumber(doc, 0.5, direct));
        mDict.Put("CA", GANumber(doc, 0.25, direct));
        mDict.Put("BM", GAName(doc, GBuffer("Multiply"), direct));
        mDict.Put("SMask", GAName(doc, GBuffer("None"), direct));
        mDict.Put("op", GABool(doc, true, direct));
        mDict.Put("OP", GABool(doc, true, direct));
        mDict.Put("OPM", GANumber(doc, 1, direct));
        mResource = dynamic_cast<GOExtGStateResource*>(
            GOObjectFactory::Instance()->GetExtGStateResource(mDict));
    }
    ~ExtGStateBenchLibrary() {
        mDict = GADict();
        mDocument.reset();
        GOLibraryShutdown();
    }
    std::unique_ptr<GODocument> mDocument;
    GADict mDict;
    GOExtGStateResource* mResource = nullptr;
};

ExtGStateBenchLibrary& ExtGStateBench() {
    static ExtGStateBenchLibrary library;
    return library;
}

void BM_ExtGStateApplyTo(benchmark::State& s) {
    GOExtGStateResource& resource = *ExtGStateBench().mResource;
    for (auto _ : s) {
        GOGraphicsState state;
        uint32_t flags = 0;
        resource.ApplyTo(state, flags);
        benchmark::DoNotOptimize(flags);
        benchmark::DoNotOptimize(state.GetFillAlpha());
    }
}
BENCHMARK(BM_ExtGStateApplyTo);

// The same entries read through the object layer: each value converted to its kind.
void BM_ExtGStateObjectLayerRead(benchmark::State& s) {
    const GADict& dict = ExtGStateBench().mDict;
    const GName ca("ca"), CA("CA"), BM("BM"), SMask("SMask"), op("op"), OP("OP"), OPM("OPM");
    for (auto _ : s) {
        double alphas = 0;
        bool flags = false;
        int32_t mode = 0;
        GADictIterator it(dict);
        GName key;
        GAObject value;
        while (it.Next(key, value)) {
            if (key == ca || key == CA)
                alphas += GANumber(value).GetReal();
            else if (key == BM || key == SMask)
                benchmark::DoNotOptimize(GAName(value).EqualsChars("None"));
            else if (key == op || key == OP)
                flags = flags != GABool(value).GetValue();
            else if (key == OPM)
                mode = GANumber(value).GetInt();
        }
        benchmark::DoNotOptimize(alphas);
        benchmark::DoNotOptimize(flags);
        benchmark::DoNotOptimize(mode);
    }
}
BENCHMARK(BM_ExtGStateObjectLayerRead);

} // namespace
