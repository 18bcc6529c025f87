// The W array of a CID-keyed font from 4 k to 65,535 glyphs: the walk reads each glyph once and
// the run state keeps only the current list, so glyphs per second must stay flat as the font
// grows. The fonts (advances cycling through seven values, so lists, ranges and defaults all
// occur) are written by fontTools on first use.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "model/native/GOCompositeArrayCreator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string FontWith(int32_t glyphs) {
    const std::string path = "/tmp/qzv-bench-w-" + std::to_string(glyphs) + ".ttf";
    const std::string script =
        "import sys\n"
        "from fontTools.fontBuilder import FontBuilder\n"
        "from fontTools.pens.ttGlyphPen import TTGlyphPen\n"
        "n = int(sys.argv[1])\n"
        "order = ['.notdef'] + ['g%d' % i for i in range(1, n)]\n"
        "fb = FontBuilder(1000, isTTF=True)\n"
        "fb.setupGlyphOrder(order)\n"
        "fb.setupCharacterMap({})\n"
        "pen = TTGlyphPen(None)\n"
        "pen.moveTo((0, 0)); pen.lineTo((0, 100)); pen.lineTo((100, 0)); pen.closePath()\n"
        "g = pen.glyph()\n"
        "fb.setupGlyf({name: g for name in order})\n"
        "steps = [1000, 500, 500, 600, 700, 700, 700]\n"
        "fb.setupHorizontalMetrics({name: (steps[i % 7], 0) for i, name in enumerate(order)})\n"
        "fb.setupHorizontalHeader(ascent=800, descent=-200)\n"
        "fb.setupNameTable({'familyName': 'Bench', 'styleName': 'Regular'})\n"
        "fb.setupOS2(); fb.setupPost(keepGlyphNames=False)\n"
        "fb.save(sys.argv[2])\n";
    const std::string command = "/usr/bin/python3 -c \"" + script + "\" " + std::to_string(glyphs) +
                                " " + path + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        std::abort();
    return path;
}

void BM_WArray(benchmark::State& state) {
    static const bool started = InitializeFontLayer();
    if (!started)
        std::abort();
    const int32_t glyphs = static_cast<int32_t>(state.range(0));
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(FontWith(glyphs).c_str()), 0);
    if (face.IsNull())
        std::abort();
    GFEncodingComposite encoding;
    encoding.SetFont(GFFont(face.Get()));
    auto identity = std::make_unique<GFCIDToGIDMap>();
    identity->CreateIdentity();
    encoding.SetCIDToGIDMap(std::move(identity));
    GADoc doc = GADocFactory::GetDefault()->NewDocument();
    for (auto _ : state) {
        GOCompositeArrayCreator creator(encoding, doc);
        benchmark::DoNotOptimize(creator.CreateWArray().GetCount());
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
    doc.Close();
}

BENCHMARK(BM_WArray)->Arg(4096)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace
