// Opens a document from the input bytes and puts its composite fonts through the operations
// that rewrite their dictionaries: a copy of the font's encoding, and its vertical and
// Adobe-Identity variants, applied as new encodings (W, W2, DW2, ToUnicode and CIDToGIDMap
// rewritten), the CMap embedded and given its name back, the map written, CIDSet removed and
// the program removed. Hostile W, W2, CMaps, CIDToGIDMap and CIDSet entries may only end in the
// object layer's, the font layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>

namespace {

constexpr uint32_t kMaxReencodedObjects = 48;

GOObjectFactory& ReencodingFactory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

template <class Call>
void ReencodingGuarded(Call call) {
    try {
        call();
    } catch (const GException&) {
    }
}

// Two-byte codes to the same CIDs, written vertically.
const GFCMapCID& VerticalCMap() {
    static const GFCMapCID cmap = [] {
        static const GBuffer program(
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
            "/CMapName /Fuzz-V def\n/CMapType 1 def\n/WMode 1 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
            "1 begincidrange\n<0000> <FFFF> 0\nendcidrange\nendcmap\n"
            "CMapName currentdict /CMap defineresource pop\nend\nend\n");
        GMemoryInStream stream(program);
        return GFCMapCID(stream);
    }();
    return cmap;
}

// The font's encoding copied, changed by the step, and applied.
template <class Change>
void ApplyChanged(GOType0FontResource& font, Change change) {
    ReencodingGuarded([&] {
        GSharedObject<GFEncodingComposite> next(
            new GFEncodingComposite(font.GetCompositeEncoding()));
        change(*next);
        font.ApplyEncoding(next.Get(), false);
        Check(&font.GetCompositeEncoding() == next.Get());
    });
}

void Reencode(GOType0FontResource& font) {
    ApplyChanged(font, [](GFEncodingComposite&) {});
    ApplyChanged(font, [](GFEncodingComposite& encoding) {
        encoding.SetCMap(VerticalCMap());
        encoding.RemoveToUnicodeCMap();
    });
    ApplyChanged(font, [](GFEncodingComposite& encoding) {
        encoding.SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    });
    ReencodingGuarded([&] { font.EmbedCMap(); });
    ReencodingGuarded([&] { font.UnembedCMap(); });
    ReencodingGuarded([&] { font.WriteCIDToGIDMap(false); });
    ReencodingGuarded([&] {
        font.RemoveCIDSet();
        Check(!font.HasCIDSet());
    });
    ReencodingGuarded([&] { font.RemoveEmbeddedFont(); });
    ReencodingGuarded([&] { font.HasMissingGlyphs(GBuffer("\x00\x01\x00\x24", 4)); });
    ReencodingGuarded([&] {
        double a = 0;
        double b = 0;
        font.GetCodeMetrics(GShortString(0x0024u, 2), a, b);
    });
    font.ReleaseCaches();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-type0reencoding");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxReencodedObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kDict)
                    continue;
                ReencodingGuarded([&] {
                    if (auto* font = dynamic_cast<GOType0FontResource*>(
                            ReencodingFactory().GetFontResource(GADict(object))))
                        Reencode(*font);
                });
            }
        } catch (const GException&) {
        }
        ReencodingFactory().ForgetDocument(doc);
        ReencodingFactory().PurgeUnusedResources();
    });
    return 0;
}
