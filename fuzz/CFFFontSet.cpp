// Reads the input as a CFF program, all fonts and font 0 alone, writes each font set back, reads
// the written program again and writes it once more, and maps every font's charset. A write
// that fails says why; written output is as long as the writer computed, and unless a DICT was
// left empty it reads back and writes to the same bytes. Nothing may crash, hang or leak.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

namespace {

constexpr int32_t kMaxFonts = 4;
constexpr int32_t kMaxGlyphs = 500;

const uint8_t* Start(const GBuffer& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.Data());
}

void MapCharsets(const GFCFFFontSet& set) {
    for (int32_t font = 0; font < set.topDicts.GetCount() && font < kMaxFonts; ++font) {
        GFReport report;
        GFCFFCharsetMap map(set, font, &report);
        for (int32_t glyph = 0; glyph < map.GetCount() && glyph < kMaxGlyphs; ++glyph) {
            const int32_t sid = map.GetSid(glyph);
            const int32_t found = map.FindGlyph(sid);
            Check(found >= 0 && found <= glyph && map.GetSid(found) == sid);
        }
        Check(map.GetSid(map.GetCount()) == -1);
    }
}

bool HasEmptyDict(const GFCFFObject* object, std::unordered_set<const GFCFFObject*>& seen) {
    if (!object || !seen.insert(object).second)
        return false;
    if (object->GetKind() == CFFObjectKind::DictIndex) {
        const auto& index = *static_cast<const GFCFFDictIndex*>(object);
        for (int32_t i = 0; i < index.GetCount(); ++i) {
            if (HasEmptyDict(index.GetDict(i), seen))
                return true;
        }
    } else if (object->GetKind() == CFFObjectKind::Dict) {
        const auto& dict = *static_cast<const GFCFFDict*>(object);
        if (dict.GetCount() == 0)
            return true;
        for (int32_t i = 0; i < dict.GetCount(); ++i) {
            if (HasEmptyDict(dict.GetValue(i), seen))
                return true;
        }
    }
    return false;
}

// A DICT left empty (its only entry was operands without an operator) is written as an empty
// INDEX item, or as a Private DICT of size 0 that may end the program; readers refuse both.
bool HasEmptyDict(const GFCFFFontSet& set) {
    std::unordered_set<const GFCFFObject*> seen;
    return HasEmptyDict(&set.topDicts, seen);
}

void RoundTrip(const uint8_t* data, size_t size, int32_t selected, bool copy) {
    GFReport report;
    GFCFFObjectReader reader(data, data + size, copy, selected);
    std::unique_ptr<GFCFFFontSet> set;
    // An INDEX cut inside its header fails without a report, as the format's readers do.
    if (!reader.ReadFontSet(set, &report))
        return;
    Check(selected < 0 || (set->names.GetCount() == 1 && set->topDicts.GetCount() == 1));
    MapCharsets(*set);

    GFCFFToCFF writer(*set);
    std::unique_ptr<GBuffer> written;
    if (!writer.WriteFontSet(written, &report)) {
        // A model too large for the format, or one whose DICT repeats an offset operator (only
        // the first entry is written), fails with an error.
        Check(report.HasErrors());
        return;
    }
    const uint8_t offSize = uint8_t(written->Data()[3]);
    Check(offSize == 1 || offSize == 2 || offSize == 4);
    Check(written->Length() == writer.ComputeTotalSize(offSize == 1 ? 1 : offSize == 2 ? 3 : 5));

    if (HasEmptyDict(*set))
        return;
    GFCFFObjectReader again(Start(*written), Start(*written) + written->Length(), false, -1);
    std::unique_ptr<GFCFFFontSet> back;
    Check(again.ReadFontSet(back, &report) != nullptr);
    GFCFFToCFF rewriter(*back);
    std::unique_ptr<GBuffer> second;
    Check(rewriter.WriteFontSet(second, &report));
    Check(*second == *written);
    MapCharsets(*back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundTrip(data, size, -1, false);
    RoundTrip(data, size, 0, true);
    return 0;
}
