// Reads the input as a CMap program and asks the CMap what text extraction and text encoding
// ask: the input's bytes cut into codes, the CID or Unicode value of every code, and the way
// back from CIDs and Unicode values to codes, also through a used CMap (a second reading of the
// same program). Nothing may crash, hang or leak.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFCMapReader.h"
#include "fonts/management/GFCMapUnicodeImp.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"

#include <cstddef>
#include <cstdint>

namespace {

// Codes looked up per input; the text is the input itself.
constexpr int32_t kMaxCodes = 2000;
constexpr int32_t kMaxReverse = 300;

void ExerciseCID(const GFCMapCIDImp& cmap, const GTable<GShortString>& codes) {
    for (int32_t i = 0; i < codes.GetCount() && i < kMaxCodes; ++i) {
        int32_t cid = 0;
        if (!cmap.GetCID(codes[i], cid))
            Check(cid == -1);
        if (i < kMaxReverse) {
            GShortString code;
            Check(cmap.GetCode(cid, code) == !code.IsEmpty());
            GTable<GShortString> all;
            cmap.GetCodes(cid, all);
        }
    }
    GShortString code;
    for (int32_t cid = -2; cid < kMaxReverse; ++cid)
        cmap.GetCode(cid, code);
    cmap.GetCode(cmap.GetHighestCID(), code);
    cmap.GetCode(cmap.GetLowestCID(), code);
}

void ExerciseUnicode(const GFCMapUnicodeImp& cmap, const GTable<GShortString>& codes) {
    for (int32_t i = 0; i < codes.GetCount() && i < kMaxCodes; ++i) {
        GShortString value;
        if (!cmap.CodeToUnicode(codes[i], value))
            continue;
        GBuffer text;
        Check(cmap.CodeToUnicodeText(codes[i], text));
        if (i >= kMaxReverse)
            continue;
        GTable<GShortString> back;
        cmap.UnicodeToCodes(value, back);
        if (value.Length() == 2) {
            GBuffer code;
            cmap.UnicodeToCode(static_cast<uint16_t>(value.Value16()), code);
        }
    }
}

void Exercise(GFCMapImp& cmap, const GBuffer& text) {
    GTable<GShortString> codes;
    cmap.SplitCodes(text, codes);
    // The codes are the text's first bytes, in order.
    int32_t offset = 0;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        Check(codes[i].Length() > 0 && offset + codes[i].Length() <= text.Length());
        offset += codes[i].Length();
    }
    if (cmap.GetMapKind() == GFCMapImp::kToCID) {
        const auto& cids = static_cast<const GFCMapCIDImp&>(cmap);
        ExerciseCID(cids, codes);
        GTable<int32_t> found;
        cids.GetCIDs(text, found);
    } else {
        Check(cmap.GetMapKind() == GFCMapImp::kToUnicode);
        ExerciseUnicode(static_cast<const GFCMapUnicodeImp&>(cmap), codes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        Check(GAInitializePDFLayer());
        return true;
    }();
    (void)started;
    static GFCMapReader reader;

    const GBuffer bytes(data, static_cast<int32_t>(size));
    GMemoryInStream stream(bytes);
    GSharedObject<GFCMapImp> cmap;
    try {
        cmap = reader.Read(stream);
    } catch (const GException&) {
        return 0;
    }
    if (cmap.IsNull())
        return 0;
    Exercise(*cmap, bytes);

    // The same program once more, as the CMap that the first one uses.
    GSharedObject<GFCMapImp> child = reader.Read(stream);
    Check(!child.IsNull() && child->GetMapKind() == cmap->GetMapKind());
    child->SetUseCMap(cmap.Get());
    Check(child->IsEqual(*child));
    Exercise(*child, bytes);
    return 0;
}
