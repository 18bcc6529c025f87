// Per-glyph metric look-ups of a composite font resource and font-resource cache hits of the
// object factory: GetGlyphWidth over a W array listing all 65,536 CIDs, GetCodeMetrics for the
// same CIDs through two-byte codes of an embedded CMap, and GetFontResource for one font
// dictionary asked once per text of 100,000 texts. The aim is below 50 ns each.
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// One Type0 font dictionary, built in memory on first use, serves the three benchmarks. Two of
// them get the font resource from the factory, make one look-up before the clock starts, and then
// walk every CID, once by CID and once by character code. The third times the factory itself,
// asking again and again for a dictionary it has already been given. Items are counted per
// look-up, so the figures compare although a pass has 65,536 look-ups in two cases and 100,000 in
// the third.
constexpr int32_t kCIDs = 65536;
constexpr int32_t kTexts = 100000;

GAName FontBenchName(const GADoc& doc, const char* value) {
    return GAName(doc, GBuffer(value), GAObjectImp::kCreateDirect);
}

struct FontBenchSetup {
    // The library starts before the document and its objects are made. The Type0 dictionary needs
    // both of its links: DescendantFonts leads to the widths and Encoding to the mapping from
    // codes to CIDs.
    FontBenchSetup() {
        GOLibraryStartup();
        document = std::make_unique<GODocument>(true);
        const GADoc doc = document->GetPDFDoc();
        font = GADict(doc, GAObjectImp::kCreateIndirect);
        font.Put("Type", FontBenchName(doc, "Font"));
        font.Put("Subtype", FontBenchName(doc, "Type0"));
        font.Put("BaseFont", FontBenchName(doc, "Gothic"));
        const GADict descendant(doc, GAObjectImp::kCreateIndirect);
        descendant.Put("Subtype", FontBenchName(doc, "CIDFontType2"));
        descendant.Put("BaseFont", FontBenchName(doc, "Gothic"));
        // W has the form "first CID, list of widths": the leading 0 makes list entry n the width
        // of CID n. Widths cycle from 200 to 999, so CID 799 has 999, CID 800 has 200 again and
        // CID 65535 has 935.
        const GAArray widths(doc, GAObjectImp::kCreateDirect);
        widths.Append(GANumber(doc, 0, GAObjectImp::kCreateDirect));
        const GAArray list(doc, GAObjectImp::kCreateDirect);
        for (int32_t cid = 0; cid < kCIDs; ++cid)
            list.Append(GANumber(doc, 200 + cid % 800, GAObjectImp::kCreateDirect));
        widths.Append(list);
        descendant.Put("W", widths);
        const GAArray descendants(doc, GAObjectImp::kCreateDirect);
        descendants.Append(descendant);
        font.Put("DescendantFonts", descendants);
        // The code space takes two-byte codes only, and the single range starting at CID 0 maps
        // each code to the CID of the same number: <0320> is CID 800. Code look-ups therefore
        // reach the same widths as CID look-ups.
        const std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CMapName /Bench-H "
            "def\n/CMapType 1 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
            "1 begincidrange\n<0000> <FFFF> 0\nendcidrange\nendcmap\n"
            "CMapName currentdict /CMap defineresource pop\nend\nend\n";
        // Encoding is a stream and not a name, so the CMap has to be read from the file's own
        // data.
        font.Put("Encoding", GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect),
                                      GBuffer(cmap.data(), static_cast<int32_t>(cmap.size())),
                                      false, GTable<GAFilter>()));
    }
    std::unique_ptr<GODocument> document;
    GADict font;
};

// The static is built at the first call, so whichever benchmark runs first pays for it, before its
// timed loop.
FontBenchSetup& Setup() {
    static FontBenchSetup setup;
    return setup;
}

void BM_GlyphWidthOverAllCIDs(benchmark::State& state) {
    // The library starts with the set-up, before the factory is asked for.
    const GADict dict = Setup().font;
    auto* font =
        dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(dict));
    // Holds a reference to the resource while the loops use the plain pointer.
    const GSharedObject<GOResource> held(font);
    font->GetGlyphWidth(0);
    // The sum gives every width a use, so the compiler can't drop the calls.
    double sum = 0;
    for (auto _ : state) {
        for (int32_t cid = 0; cid < kCIDs; ++cid)
            sum += font->GetGlyphWidth(cid);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCIDs);
}
BENCHMARK(BM_GlyphWidthOverAllCIDs);

void BM_CodeMetricsOverAllCIDs(benchmark::State& state) {
    const GADict dict = Setup().font;
    auto* font =
        dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(dict));
    const GSharedObject<GOResource> held(font);
    double a = 0;
    double b = 0;
    // A first call before the clock, with code 0 as two bytes, keeps one-time work out of the
    // figure.
    font->GetCodeMetrics(GShortString(0u, 2), a, b);
    double sum = 0;
    for (auto _ : state) {
        for (int32_t cid = 0; cid < kCIDs; ++cid) {
            // The length 2 must agree with the code space of the CMap; the value alone would not
            // tell code 0 in two bytes from code 0 in one.
            font->GetCodeMetrics(GShortString(static_cast<unsigned>(cid), 2), a, b);
            sum += a;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCIDs);
}
BENCHMARK(BM_CodeMetricsOverAllCIDs);

void BM_FontResourceHits(benchmark::State& state) {
    const GADict font = Setup().font;
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // The first request is made outside the loop, so the timed ones repeat a request the factory
    // has already answered.
    factory.GetFontResource(font);
    for (auto _ : state) {
        for (int32_t text = 0; text < kTexts; ++text)
            benchmark::DoNotOptimize(factory.GetFontResource(font));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_FontResourceHits);

} // namespace
