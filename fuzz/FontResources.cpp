// Opens a document from the input bytes and hands its objects to the object factory: each
// object is classified as a resource and built as one, each dictionary is classified as a font
// and, when composite, asked for its encoding (CMap, collection, CIDToGIDMap, ToUnicode), code
// metrics and glyph status, completeness, glyph boxes, widths, vertical metrics, CIDSet, font
// file and program, names, flags, statuses and embedding answers; each object is loaded as a CMap (UseCMap chains included) and as a ToUnicode
// map, and taken as a function. Hostile bytes may only end in the object layer's, the font
// layer's or the model's exceptions: never a crash, a hang (looping or huge W and W2 ranges,
// looping UseCMap chains) or unbounded memory.
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 64;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

template <class Call>
void Guarded(Call call) {
    try {
        call();
    } catch (const GException&) {
    }
}

void AskFont(GOFontResource& font) {
    Guarded([&] {
        GString name;
        font.GetFontName(name, true);
    });
    Guarded([&] { font.IsSubset(); });
    Guarded([&] { font.GetEmbeddingKind(); });
    Guarded([&] { font.GetFlags(); });
    Guarded([&] { font.GetFontStatus(); });
    Guarded([&] { Check(font.GetCapHeight() >= 0); });
    Guarded([&] { font.GetSpaceWidth(); });
    Guarded([&] { font.IsInstalledFontAvailable(); });
    Guarded([&] { font.IsUseAllowed(1); });
    Guarded([&] {
        int32_t reason = 0;
        if (!font.CanEmbed(reason))
            Check(reason >= 1 && reason <= 3);
    });
    Guarded([&] {
        GFFont program;
        if (font.GetFontProgram(program))
            Check(!program.IsEmpty());
    });
    Guarded([&] {
        GRectBase<double> box;
        font.GetFontBBox(box);
    });
    auto* type0 = dynamic_cast<GOType0FontResource*>(&font);
    if (!type0)
        return;
    Guarded([&] { type0->GetCIDFontSubtype(); });
    Guarded([&] {
        GAStream file;
        type0->GetFontFile(file);
    });
    const int32_t cids[] = {0, 1, 2, 3, 100, 1000, 65535, 65536, -1, 2147483647};
    for (int32_t cid : cids) {
        Guarded([&] { type0->GetGlyphWidth(cid); });
        Guarded([&] {
            double w1y = 0, vx = 0, vy = 0;
            type0->GetVerticalMetrics(cid, w1y, vx, vy);
        });
    }
    Guarded([&] {
        const auto set = type0->GetCIDSet();
        Check(!set || set->size() <= 65536);
    });
    Guarded([&] {
        GString name;
        type0->GetBaseFontName(name);
    });
    Guarded([&] {
        GFEncodingComposite& encoding = type0->GetCompositeEncoding();
        Check(&encoding == &type0->GetCompositeEncoding());
    });
    const GShortString codes[] = {GShortString(0u, 1), GShortString(0x41u, 1),
                                  GShortString(0x0001u, 2), GShortString(0xFFFFu, 2)};
    for (const GShortString& code : codes) {
        Guarded([&] {
            double a = 0, b = 0;
            type0->GetCodeMetrics(code, a, b);
        });
        Guarded([&] {
            const int32_t status = type0->GetCodeStatus(code);
            Check(status >= 0 && status <= 2);
        });
    }
    Guarded([&] { type0->HasMissingGlyphs(GBuffer("\x00\x01A\xff", 4)); });
    Guarded([&] { type0->IsVertical(); });
    Guarded([&] { type0->IsComplete(); });
    for (int32_t cid : {0, 1, 65535, -1}) {
        Guarded([&] {
            GRectBase<double> box;
            type0->GetGlyphBBoxForCID(cid, box);
        });
    }
    type0->ReleaseCaches();
}

void AskObject(const GAObject& object) {
    GOObjectFactory& factory = Factory();
    Guarded([&] { GOObjectFactory::GetResourceKind(object); });
    Guarded([&] { factory.GetResource(object); });
    Guarded([&] { factory.GetFunction(object); });
    {
        GFCMapCID cmap;
        const bool loaded = factory.LoadCMap(object, cmap);
        Check(loaded != cmap.IsEmpty());
        GFCMapUnicode map;
        const bool mapped = factory.LoadToUnicodeCMap(object, map);
        Check(mapped != map.IsEmpty());
    }
    if (object.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(object);
    Guarded([&] {
        const int32_t kind = GOObjectFactory::GetFontKind(dict);
        Check(kind >= 1 && kind <= 6);
    });
    Guarded([&] {
        if (auto* font = dynamic_cast<GOFontResource*>(factory.GetFontResource(dict)))
            AskFont(*font);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-fontresources");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number)
                AskObject(doc.GetObject(number));
        } catch (const GException&) {
        }
        // The document goes; nothing of it may stay in the factory.
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
