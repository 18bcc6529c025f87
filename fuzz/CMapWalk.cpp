// Reads the input as a CMap program and, when it maps codes to CIDs, walks it in every mode
// (the sorted walk must come out in ascending code order, each code once), sets a composite
// encoding up on it, generates its ToUnicode CMap and reads the result back, and asks whether
// the CMap can encode the input as text (as UTF-8 and as text of the composite encoding).
// Nothing may crash, hang or leak; CMaps of hostile size end with a font exception.
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFCMapReader.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapCIDWalk.h"
#include "fonts/management/GFCMapServices.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

// Walks longer than this are not turned into ToUnicode CMaps: every code's text is asked for.
constexpr int32_t kMaxGeneratedPairs = 70000;
constexpr int32_t kMaxText = 2048;

bool Ascending(const GShortString& a, const GShortString& b) {
    if (a.Length() != b.Length())
        return a.Length() < b.Length();
    for (int i = 0; i < a.Length(); ++i) {
        if (a.Data()[i] != b.Data()[i])
            return a.Data()[i] < b.Data()[i];
    }
    return false;
}

// The number of pairs the walk listed.
int32_t Walk(const GFCMapCID& cmap, int32_t mode, bool sorted) {
    GFCMapCIDWalk walk(cmap, mode, sorted);
    int32_t count = 0;
    GShortString previous;
    while (walk.Next()) {
        Check(!walk.GetCode().IsEmpty() && walk.GetCID() >= 0);
        if (sorted && count > 0)
            Check(Ascending(previous, walk.GetCode()));
        previous = walk.GetCode();
        ++count;
    }
    Check(walk.GetCID() == -1 && walk.GetCode().IsEmpty() && !walk.Next());
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;
    static GFCMapReader reader;
    // Finds no CMap by name: the input alone is looked at.
    static GFParsedStreamManager manager;

    const GBuffer bytes(data, static_cast<int32_t>(size));
    GSharedObject<GFCMapImp> imp;
    try {
        GMemoryInStream stream(bytes);
        imp = reader.Read(stream);
    } catch (const GException&) {
        return 0;
    }
    if (imp.IsNull() || imp->GetMapKind() != GFCMapImp::kToCID)
        return 0;
    GFCMapCID cmap;
    cmap.SetImp(imp.Get());

    int32_t pairs = 0;
    try {
        pairs = Walk(cmap, GFCMapCIDWalk::kOrdinary, true);
        Walk(cmap, 1, false);
        Walk(cmap, GFCMapCIDWalk::kNotdefOnly, true);
    } catch (const GFException&) {
        return 0;
    }

    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    manager.SetupCompositeEncoding(GFFont(), false, cmap, *encoding);
    if (pairs <= kMaxGeneratedPairs) {
        const bool generated = GenerateToUnicodeCMap(*encoding);
        Check(generated == encoding->HasToUnicodeCMap());
        GFCMapUnicode back;
        if (encoding->GetToUnicodeCMap(back)) {
            GTable<GCodeRange> ranges;
            back.GetImp()->GetCodeSpaceRanges(ranges);
            Check(ranges.GetCount() > 0);
        }
    }

    const GBuffer text(data, static_cast<int32_t>(size < size_t(kMaxText) ? size : kMaxText));
    manager.CanEncodeText(cmap, GString(text, GUtf8EncodingGet(), true));
    manager.CanEncodeText(cmap, GString(text, encoding.Get(), true));
    return 0;
}
