// CIDSet of a subset keeping every glyph, and a rebuilt CIDToGIDMap, for a composite font over
// a TrueType program of 65,535 glyphs (written by fontTools on first use). The aim is below
// 10 ms each. The yardsticks are zlib compressing the same bytes (8 KB of bits, 128 KB of map)
// into a buffer: what any writer of the two streams must pay at least.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFReport.h"
#include "fonts/management/GFSubsetJob.h"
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
#include "pdf/objects/GAString.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Glyph ids run from 0 to 65534, so each one fits a two-byte code. One bit for each rounds up to
// 8192 bytes, and two bytes for each come to 131070.
constexpr int32_t kEmbeddingBenchGlyphs = 65535;

// Returns the path of the font and writes the font first if it has to. The path is fixed, so later
// runs of the program find the same file.
std::string EmbeddingBenchFont() {
    const std::string path = "/tmp/qzv-bench-cidset-65535.ttf";
    // The script is placed between double quotes in a shell command. It must keep to single quotes
    // for its own strings and hold no dollar sign or backquote, which the shell would expand. All
    // glyphs share one triangle outline.
    const std::string script =
        "import sys\n"
        "from fontTools.fontBuilder import FontBuilder\n"
        "from fontTools.pens.ttGlyphPen import TTGlyphPen\n"
        "n = 65535\n"
        "order = ['.notdef'] + ['g%d' % i for i in range(1, n)]\n"
        "fb = FontBuilder(1000, isTTF=True)\n"
        "fb.setupGlyphOrder(order)\n"
        "fb.setupCharacterMap({})\n"
        "pen = TTGlyphPen(None)\n"
        "pen.moveTo((0, 0)); pen.lineTo((0, 100)); pen.lineTo((100, 0)); pen.closePath()\n"
        "g = pen.glyph()\n"
        "fb.setupGlyf({name: g for name in order})\n"
        "fb.setupHorizontalMetrics({name: (500, 0) for name in order})\n"
        "fb.setupHorizontalHeader(ascent=800, descent=-200)\n"
        "fb.setupNameTable({'familyName': 'BenchCID', 'styleName': 'Regular'})\n"
        "fb.setupOS2(); fb.setupPost(keepGlyphNames=False)\n"
        "fb.save(sys.argv[1])\n";
    // The shell tests for a file that is not empty and runs Python only when that test fails. A
    // changed script therefore takes effect only after the old font file is deleted.
    const std::string command =
        "test -s " + path + " || /usr/bin/python3 -c \"" + script + "\" " + path + " > /dev/null";
    if (std::system(command.c_str()) != 0)
        std::abort();
    return path;
}

GAName EmbeddingBenchName(const GADoc& doc, const char* value) {
    return GAName(doc, GBuffer(value), GAObjectImp::kCreateDirect);
}

// An Adobe-Identity CIDFontType2 font with the program embedded.
struct EmbeddingBenchSetup {
    // Builds the font from the outside in: the Type0 dictionary, its encoding, the descendant with
    // its descriptor, then the model's font object over them, and last the embedded program. Any
    // failure aborts, so no benchmark is timed over a half-built font.
    EmbeddingBenchSetup() {
        if (!GOLibraryStartup())
            std::abort();
        document = std::make_unique<GODocument>(true);
        const GADoc doc = document->GetPDFDoc();
        const GADict dict(doc, GAObjectImp::kCreateIndirect);
        dict.Put("Type", EmbeddingBenchName(doc, "Font"));
        dict.Put("Subtype", EmbeddingBenchName(doc, "Type0"));
        dict.Put("BaseFont", EmbeddingBenchName(doc, "BenchCID"));
        // The identity of two-byte codes, embedded: no predefined CMap is looked for.
        const std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo "
            "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n/CMapName "
            "/Bench-H def\n/CMapType 1 def\n1 begincodespacerange\n<0000> <FFFF>\n"
            "endcodespacerange\n1 begincidrange\n<0000> <FFFF> 0\nendcidrange\nendcmap\n"
            "CMapName currentdict /CMap defineresource pop\nend\nend\n";
        // The range in this CMap starts at CID 0, so a code and its CID are the same number: the
        // bytes 01 02 select CID 258. BM_UpdateSubsetInfo relies on this when it writes CIDs
        // straight out as codes.
        dict.Put("Encoding", GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect),
                                      GBuffer(cmap.data(), static_cast<int32_t>(cmap.size())),
                                      false, GTable<GAFilter>()));
        const GADict descendant(doc, GAObjectImp::kCreateIndirect);
        descendant.Put("Subtype", EmbeddingBenchName(doc, "CIDFontType2"));
        descendant.Put("BaseFont", EmbeddingBenchName(doc, "BenchCID"));
        const GADict info(doc, GAObjectImp::kCreateDirect);
        info.Put("Registry", GAString(doc, GBuffer("Adobe"), GAObjectImp::kCreateDirect));
        info.Put("Ordering", GAString(doc, GBuffer("Identity"), GAObjectImp::kCreateDirect));
        info.Put("Supplement", GANumber(doc, 0, GAObjectImp::kCreateDirect));
        descendant.Put("CIDSystemInfo", info);
        // The descriptor starts with a name only. The font program arrives through
        // EmbedFontProgram at the end of the constructor.
        const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
        descriptor.Put("FontName", EmbeddingBenchName(doc, "BenchCID"));
        descendant.Put("FontDescriptor", descriptor);
        const GAArray descendants(doc, GAObjectImp::kCreateDirect);
        descendants.Append(descendant);
        dict.Put("DescendantFonts", descendants);
        // The cast gives null when the factory returns another kind of font. That case is caught
        // below, together with a face that did not open.
        font =
            dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(dict));
        // On the first use this call also writes the font file, because its argument is evaluated
        // before the loader runs.
        face = GFGetFontLoader().OpenFontFromFile(GPathName(EmbeddingBenchFont().c_str()), 0);
        if (font == nullptr || face.IsNull())
            std::abort();
        program = GFFont(face.Get());
        if (!font->EmbedFontProgram(program))
            std::abort();
    }

    // Members are destroyed in reverse order, so the document, declared first, goes last, after
    // the program and the face.
    std::unique_ptr<GODocument> document;
    // A plain pointer that this struct never deletes.
    GOType0FontResource* font = nullptr;
    GSharedObject<GFFontImp> face;
    GFFont program;
};

// The setup is built on the first call and shared by both font benchmarks. What one of them
// changes in the font, such as its CIDToGIDMap, is what the other one finds.
EmbeddingBenchSetup& Setup() {
    static EmbeddingBenchSetup setup;
    return setup;
}

// The job is filled once, outside the timing, and the same job is handed to UpdateSubsetInfo in
// each round.
void BM_UpdateSubsetInfo(benchmark::State& state) {
    EmbeddingBenchSetup& setup = Setup();
    GFEncodingComposite& encoding = setup.font->GetCompositeEncoding();
    GFSubsetJob job(encoding.GetFont(), GBuffer("BenchCID"), false, nullptr);
    GBuffer codes;
    // Each CID is written high byte first, so 258 becomes 01 02. The loop leaves out CID 0 and
    // ends at 65534, which makes 131068 bytes of text.
    for (int32_t cid = 1; cid < kEmbeddingBenchGlyphs; ++cid) {
        codes.AppendByte(static_cast<char>(cid >> 8));
        codes.AppendByte(static_cast<char>(cid & 0xFF));
    }
    GFReport report;
    const bool added = job.AddText(codes, encoding, &report);
    // A job that missed the highest glyph would make the timed work smaller than the yardstick's,
    // so the benchmark prints what went wrong and stops.
    if (!added || !job.IsGlyphUsed(kEmbeddingBenchGlyphs - 1)) {
        std::fprintf(stderr, "added %d errors %d used %d\n", added, report.GetErrors().GetCount(),
                     job.IsGlyphUsed(kEmbeddingBenchGlyphs - 1));
        for (int32_t i = 0; i < report.GetErrors().GetCount(); ++i)
            std::fprintf(stderr, "error %d\n", report.GetErrors()[i].GetID());
        std::abort();
    }
    for (auto _ : state)
        setup.font->UpdateSubsetInfo(job);
    // Both font benchmarks and both yardsticks count the same number of items a round, so their
    // rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * kEmbeddingBenchGlyphs);
}

// The reset of the map is inside the timed loop as well, since each round needs it.
void BM_WriteCIDToGIDMap(benchmark::State& state) {
    EmbeddingBenchSetup& setup = Setup();
    for (auto _ : state) {
        // Without a map the encoding builds the table again in each round.
        setup.font->GetCompositeEncoding().SetCIDToGIDMap(nullptr);
        setup.font->WriteCIDToGIDMap(true);
    }
    state.SetItemsProcessed(state.iterations() * kEmbeddingBenchGlyphs);
}

// The byte count also selects the content: 8192 gives the full bit set, any other size the
// identity map.
void ZlibYardstick(benchmark::State& state, int32_t bytes) {
    std::vector<unsigned char> data(static_cast<size_t>(bytes));
    // Writes the map that sends each CID to the same glyph, high byte first: at i = 516 the entry
    // is 258, stored as 01 02. The test on i + 1 keeps an odd size from writing past the end.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        data[i] = static_cast<unsigned char>((i / 2) >> 8);
        data[i + 1] = static_cast<unsigned char>(i / 2);
    }
    if (bytes == 8192)
        std::fill(data.begin(), data.end(), 0xFF);
    // compressBound gives the largest size the compressed data can take, so compress cannot run
    // out of room. The buffer is allocated once, outside the timing.
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(bytes)));
    for (auto _ : state) {
        // compress reads the capacity from this variable and overwrites it with the compressed
        // size. It must be set again each round, or the next call would be offered only the
        // previous result's size.
        uLongf length = static_cast<uLongf>(out.size());
        compress(out.data(), &length, data.data(), static_cast<uLong>(bytes));
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kEmbeddingBenchGlyphs);
}

// 65536 bits, the glyph count rounded up to whole bytes.
void BM_ZlibCIDSetBytes(benchmark::State& state) {
    ZlibYardstick(state, 8192);
}

// 65536 entries of two bytes, one entry more than the font has glyphs.
void BM_ZlibCIDToGIDMapBytes(benchmark::State& state) {
    ZlibYardstick(state, 131072);
}

// Each benchmark is registered just before its yardstick, so the two appear next to each other in
// the results.
BENCHMARK(BM_UpdateSubsetInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCIDSetBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCIDToGIDMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCIDToGIDMapBytes)->Unit(benchmark::kMillisecond);

} // namespace
