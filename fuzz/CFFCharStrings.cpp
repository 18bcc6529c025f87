// Reads the input as a CFF program and interprets every glyph of its first font three ways: the
// tracker, glyph by glyph, the checker over the whole font, and the plain interpreter; then maps
// the Encoding and the strings the kept glyphs use. Tracked elements lie inside their INDEXes.
// Nothing may crash, hang or leak.
#include "core/containers/GTable.h"
#include "fonts/formats/GFCFFCharStringChecker2.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFEncodingMap.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFStringUsage.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The font set read from the input is shared by the passes that follow. The tracker runs first and
// gathers which CharStrings and subroutines the glyphs use; the string usage at the end is built
// on that same tracker, so it depends on the glyph loop having run. The reports only collect
// messages and are not examined here.
constexpr int32_t kMaxGlyphs = 300;

void CheckUsed(const GFCFFCharStringTracker& tracker, const GFCFFIndex* index) {
    if (!index)
        return;
    GTable<int32_t> used;
    tracker.GetUsedIndexes(index, used);
    for (int32_t i = 0; i < used.GetCount(); ++i) {
        Check(used[i] >= 0 && used[i] < index->GetCount());
        // Strictly ascending, so sorted and free of duplicates: 2, 5, 9 passes, 2, 5, 5 does not.
        Check(i == 0 || used[i] > used[i - 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    GFReport report;
    GFCFFObjectReader reader(data, data + size, false, 0);
    std::unique_ptr<GFCFFFontSet> set;
    if (!reader.ReadFontSet(set, &report) || !set)
        return 0;

    GFCFFCharStringTracker tracker(set.get());
    GFReport glyphReport;
    const GFCFFIndex* charStrings = tracker.GetCharStrings();
    const int32_t glyphs = charStrings ? charStrings->GetCount() : 0;
    for (int32_t glyph = 0; glyph < glyphs && glyph < kMaxGlyphs; ++glyph) {
        const bool ok = tracker.TrackGlyph(glyph, &glyphReport);
        Check(ok == tracker.GlyphHasNoErrors(glyph));
        // Tracking the same glyph again, this time without a report, must give the same verdict.
        Check(tracker.TrackGlyph(glyph, nullptr) == ok);
        int32_t fontDict = -1;
        // Checked inside the loop, so the list has to be valid while tracking is still partial.
        if (tracker.GetFontDictIndex(glyph, fontDict))
            CheckUsed(tracker, tracker.GetLocalSubrs(fontDict));
    }
    CheckUsed(tracker, charStrings);
    CheckUsed(tracker, &set->globalSubrs);

    // These passes take the whole font at once, so a font of 301 glyphs skips them, while the loop
    // above still tracks its first 300.
    if (glyphs <= kMaxGlyphs) {
        GFCFFCharStringChecker2 checker(set.get());
        GFReport checkReport;
        checker.ProcessAllGlyphs(&checkReport);
        GFCFFCharStringProcessor processor(set.get());
        GTable<double> weights;
        weights.Append(0.5);
        weights.Append(0.5);
        processor.SetWeightVector(weights);
        processor.ProcessAllGlyphs(&checkReport);
    }

    for (int32_t font = 0; font < set->topDicts.GetCount() && font < 2; ++font) {
        GFReport encodingReport;
        GFCFFEncodingMap encoding(*set, font, &encodingReport);
        const GTable<int>& codes = encoding.GetCodeToGlyph();
        Check(codes.GetCount() <= 256 && codes.GetCount() == encoding.GetCodeToSid().GetCount());
        for (int32_t code = 0; code < codes.GetCount(); ++code) {
            uint8_t back = 0;
            // A negative entry is a code without a glyph. The code found is not compared with the
            // starting one, since several codes may share a glyph.
            if (codes[code] >= 0)
                Check(encoding.GetCode(codes[code], back));
        }
    }
    GFReport charsetReport;
    GFCFFCharsetMap charset(*set, 0, &charsetReport);
    GFReport usageReport;
    GFCFFStringUsage usage(*set, tracker, &charset, &usageReport);
    Check(!usage.IsUsed(-1));
    return 0;
}
