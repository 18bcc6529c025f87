// Texts in DejaVu Sans, as a simple TrueType font and as a Type 0 font with two-byte codes:
// the outline quadrilateral of 100,000 texts of 20 glyphs each, timed against pdftotext -bbox
// on a page of the same texts (written by reportlab, timed once per run), and both glyph
// iterators over a million glyphs, with the heap requests per glyph counted.
#include "bench/model/ModelBenchAllocations.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOTextState.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Embedded in both PDF fonts and also handed to reportlab, so both sides of the comparison work
// with the same outlines.
constexpr const char* kTextBenchFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The Python script in PdftotextSeconds has this count written out as 100000; the two must change
// together.
constexpr int32_t kTexts = 100000;
// Must equal the number of characters in the line below, since the glyph rate is computed from it.
constexpr int32_t kGlyphsPerText = 20;
// Letters and spaces only: TextBenchCodes has glyph indices for no other characters. The line is
// also passed to the shell in single quotes, so it can't contain one.
const char kTextBenchLine[] = "Quartz glyph vexed b";

struct TextBenchModel {
    TextBenchModel() {
        // The library has to be started before the document is created; without it no measurement
        // is possible, so the program stops.
        if (!GOLibraryStartup())
            std::abort();
        document = std::make_unique<GODocument>(true);
        doc = document->GetPDFDoc();
    }
    std::unique_ptr<GODocument> document;
    GADoc doc;
};

// Built on first use, so the helpers below can be called in any order. The fonts are made in this
// document, which lives until the program ends.
TextBenchModel& Model() {
    static TextBenchModel model;
    return model;
}

GAName TextBenchName(const char* name) {
    return GAName(Model().doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GANumber TextBenchNumber(double value) {
    return GANumber(Model().doc, value, GAObjectImp::kCreateDirect);
}

GAStream TextBenchStream(const std::string& bytes) {
    const GADict dict(Model().doc, GAObjectImp::kCreateDirect);
    const GBuffer data(bytes.data(), static_cast<int32_t>(bytes.size()));
    // The empty filter table means that the bytes are stored as they are, so the Length1 set next,
    // the length of the decoded font program, is simply their number.
    GAStream stream(Model().doc, dict, data, false, GTable<GAFilter>());
    stream.GetDict().Put("Length1", TextBenchNumber(static_cast<double>(bytes.size())));
    return stream;
}

// A file that can't be opened gives an empty string rather than an error.
std::string TextBenchFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each call makes a new descriptor with its own copy of the font program, so the simple and the
// composite font share no objects.
GADict TextBenchDescriptor() {
    const GADict descriptor(Model().doc, GAObjectImp::kCreateIndirect);
    descriptor.Put("Type", TextBenchName("FontDescriptor"));
    descriptor.Put("FontName", TextBenchName("DejaVuSans"));
    descriptor.Put("Flags", TextBenchNumber(32));
    descriptor.Put("FontFile2", TextBenchStream(TextBenchFile(kTextBenchFont)));
    return descriptor;
}

GOFontResource* SimpleBenchFont() {
    // The font is created once and then shared by the texts of all runs. The cast gives null if
    // the factory returns another kind of font.
    static GOFontResource* font = [] {
        const GADict dict(Model().doc, GAObjectImp::kCreateIndirect);
        dict.Put("Type", TextBenchName("Font"));
        dict.Put("Subtype", TextBenchName("TrueType"));
        dict.Put("BaseFont", TextBenchName("DejaVuSans"));
        dict.Put("Encoding", TextBenchName("WinAnsiEncoding"));
        dict.Put("FontDescriptor", TextBenchDescriptor());
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(dict));
    }();
    return font;
}

GOFontResource* CompositeBenchFont() {
    static GOFontResource* font = [] {
        // Maps the two-byte codes 0000 to FFFF to CIDs counted from 0, so a CID equals its code.
        // With the Identity CIDToGIDMap below it is also the glyph index: code 0034 selects glyph
        // 52, the Q.
        const std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
            "/CMapName /Bench-H def\n/CMapType 1 def\n/WMode 0 def\n1 begincodespacerange\n"
            "<0000> <FFFF>\nendcodespacerange\n1 begincidrange\n<0000> <FFFF> 0\n"
            "endcidrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const GADict descendant(Model().doc, GAObjectImp::kCreateIndirect);
        descendant.Put("Type", TextBenchName("Font"));
        descendant.Put("Subtype", TextBenchName("CIDFontType2"));
        descendant.Put("BaseFont", TextBenchName("DejaVuSans"));
        descendant.Put("CIDToGIDMap", TextBenchName("Identity"));
        // There is no W array, so each glyph has this width, 600 thousandths of the font size.
        descendant.Put("DW", TextBenchNumber(600));
        descendant.Put("FontDescriptor", TextBenchDescriptor());
        const GADict dict(Model().doc, GAObjectImp::kCreateIndirect);
        dict.Put("Type", TextBenchName("Font"));
        dict.Put("Subtype", TextBenchName("Type0"));
        dict.Put("BaseFont", TextBenchName("DejaVuSans"));
        const GADict cmapDict(Model().doc, GAObjectImp::kCreateDirect);
        // The map is embedded as a stream instead of being named, so the codes are decoded through
        // the text above.
        dict.Put("Encoding", GAStream(Model().doc, cmapDict,
                                      GBuffer(cmap.data(), static_cast<int32_t>(cmap.size())),
                                      false, GTable<GAFilter>()));
        const GAArray descendants(Model().doc, GAObjectImp::kCreateDirect);
        descendants.Append(descendant);
        dict.Put("DescendantFonts", descendants);
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(dict));
    }();
    return font;
}

// The codes of the bench line: its bytes, or for the composite font DejaVu's glyph indices
// (the letter's Unicode minus 29 for a-z and A-Z, 3 for the space) in two bytes each.
GBuffer TextBenchCodes(bool composite) {
    std::string codes;
    for (const char c : std::string(kTextBenchLine)) {
        if (!composite) {
            codes.push_back(c);
            continue;
        }
        // Q is 81 - 29 = 52 and becomes the bytes 00 34; a space becomes 00 03. The high byte
        // comes first, as the code space of the map requires. The 20 characters give 40 bytes.
        const int glyph = c == ' ' ? 3 : c - 29;
        codes.push_back(static_cast<char>(glyph >> 8));
        codes.push_back(static_cast<char>(glyph & 0xFF));
    }
    return GBuffer(codes.data(), static_cast<int32_t>(codes.size()));
}

std::vector<std::unique_ptr<GOText>> TextBenchTexts(bool composite, int32_t count) {
    GOFontResource* font = composite ? CompositeBenchFont() : SimpleBenchFont();
    const GBuffer codes = TextBenchCodes(composite);
    std::vector<std::unique_ptr<GOText>> texts;
    texts.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        auto text = std::make_unique<GOText>();
        text->SetFontResource(font);
        text->SetFontSize(10);
        // Four columns 130 apart and 70 rows 11 apart: text 5 stands at 150, 31, and text 280 is
        // back at 20, 20. The Python script uses the same formula, so both sides place the texts
        // alike.
        text->AppendSegment(codes, GMatrix(1, 0, 0, 1, 20 + (i % 4) * 130, 20 + (i / 4) % 70 * 11));
        texts.push_back(std::move(text));
    }
    return texts;
}

// pdftotext -bbox over a page of the same 100,000 texts, once per run, in seconds.
double PdftotextSeconds() {
    // The benchmark function may be entered several times while the iteration count is being
    // settled; the static keeps the external commands to one run. A result of -1 means that one of
    // them failed.
    static const double seconds = [] {
        const std::string pdf = "/tmp/qzv-bench-text-quads.pdf";
        // The script goes to the shell inside double quotes, so it must use single quotes for its
        // own strings.
        const std::string script =
            "import sys\n"
            "from reportlab.pdfgen import canvas\n"
            "from reportlab.pdfbase import pdfmetrics\n"
            "from reportlab.pdfbase.ttfonts import TTFont\n"
            "pdfmetrics.registerFont(TTFont('DejaVu', sys.argv[1]))\n"
            "c = canvas.Canvas(sys.argv[2], pageCompression=0)\n"
            "c.setFont('DejaVu', 10)\n"
            "for i in range(100000):\n"
            "    c.drawString(20 + (i % 4) * 130, 20 + (i // 4) % 70 * 11, sys.argv[3])\n"
            "c.save()\n";
        // sys.argv[1] to [3] are the font, the PDF file and the line; the line contains spaces and
        // needs its quotes.
        const std::string make = "/usr/bin/python3 -c \"" + script + "\" " + kTextBenchFont + " " +
                                 pdf + " '" + kTextBenchLine + "' > /dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            return -1.0;
        // The clock starts after the PDF has been written. The time includes starting the
        // pdftotext process.
        const auto start = std::chrono::steady_clock::now();
        const std::string run = "pdftotext -bbox " + pdf + " /dev/null > /dev/null 2>&1";
        if (std::system(run.c_str()) != 0)
            return -1.0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }();
    return seconds;
}

void BM_TextQuads(benchmark::State& state) {
    const bool composite = state.range(0) != 0;
    std::vector<std::unique_ptr<GOText>> texts = TextBenchTexts(composite, kTexts);
    for (auto _ : state) {
        for (const std::unique_ptr<GOText>& text : texts) {
            // Cleared before each request, so that no iteration can build on an outline left in
            // the text by an earlier one.
            text->ClearOutline();
            GQuad quad;
            text->GetQuad(quad, 0);
            benchmark::DoNotOptimize(quad.mPoints[2].mX);
        }
    }
    // Two million glyphs per iteration.
    state.SetItemsProcessed(state.iterations() * kTexts * kGlyphsPerText);
    // Read after the timed loop, so the external commands don't count towards the benchmark's own
    // time.
    state.counters["pdftotext_s"] = PdftotextSeconds();
}

BENCHMARK(BM_TextQuads)->ArgName("type0")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextIterator(benchmark::State& state) {
    const bool composite = state.range(0) != 0;
    // One text of 50,000 entries of 20 glyphs: a million glyphs per walk.
    GOText text;
    text.SetFontResource(composite ? CompositeBenchFont() : SimpleBenchFont());
    text.SetFontSize(10);
    const GBuffer codes = TextBenchCodes(composite);
    for (int32_t i = 0; i < 50000; ++i)
        text.AppendText(codes, -10);
    int64_t glyphs = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        GOTextIterator it = text.CreateTextIterator();
        // Taken after the iterator has been created, so heap requests made by creating it are not
        // counted, only those of the walk.
        const int64_t before = modelbenchallocations::HeapAllocations();
        while (it.Next()) {
            benchmark::DoNotOptimize(it.GetGlyphOutline());
            benchmark::DoNotOptimize(it.GetGlyphMatrix().mE);
            ++glyphs;
        }
        allocations += modelbenchallocations::HeapAllocations() - before;
    }
    // The glyphs were counted across all iterations, so there is no multiplication by the
    // iteration count here.
    state.SetItemsProcessed(glyphs);
    state.counters["heap_per_glyph"] =
        static_cast<double>(allocations) / static_cast<double>(glyphs);
}

// Argument 0 is the simple font, 1 the composite one.
BENCHMARK(BM_TextIterator)->ArgName("type0")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
