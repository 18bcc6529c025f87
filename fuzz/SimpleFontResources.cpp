// Opens a document from the input bytes and builds the simple font resource of every Type 1,
// TrueType and multiple-master font dictionary among its objects, then asks it for the width,
// glyph status, glyph box and displacement of every code, its encoding, completeness, missing
// glyphs, CharSet and instance name. Hostile Widths, FirstChar and LastChar, Encoding and
// Differences of every kind, ToUnicode streams, CharSet values and embedded programs may only end
// in the object layer's, the font layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOSimpleFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kMaxObjects = 48;

GOObjectFactory& SimpleFontFactory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

template <class Call>
void SimpleFontGuarded(Call call) {
    try {
        call();
    } catch (const GException&) {
    }
}

void AskCodes(GOSimpleFontResource& font) {
    for (int32_t code = 0; code < 256; ++code) {
        const uint8_t byte = static_cast<uint8_t>(code);
        SimpleFontGuarded([&] {
            const double width = font.GetWidth(byte);
            Check(!std::isnan(width));
        });
        SimpleFontGuarded([&] {
            const int32_t status = font.GetCodeStatus(byte);
            Check(status >= 0 && status <= 2);
        });
        SimpleFontGuarded([&] {
            GRectBase<double> box;
            font.GetGlyphBBox(byte, box);
        });
    }
    SimpleFontGuarded([&] {
        double a = 0, b = 0;
        font.GetCodeMetrics(GShortString(0x4142u, 2), a, b);
        Check(b == 0);
    });
    SimpleFontGuarded([&] { font.HasMissingGlyphs(GBuffer("Hello")); });
    SimpleFontGuarded([&] { font.IsComplete(); });
    SimpleFontGuarded([&] { font.GetCharWidth('A'); });
    SimpleFontGuarded([&] {
        GRectBase<double> box;
        font.GetCharGlyphBBox('e', box);
    });
}

void AskSimpleFont(GOSimpleFontResource& font) {
    SimpleFontGuarded([&] {
        const GSharedObject<GFEncodingSimple> encoding = font.GetSimpleEncoding();
        Check(!encoding.IsNull());
        Check(font.GetEncoding() == encoding.Get());
    });
    AskCodes(font);
    if (auto* type1 = dynamic_cast<GOType1FontResource*>(&font)) {
        SimpleFontGuarded([&] {
            const auto set = type1->GetCharSet();
            Check(type1->HasCharSet() == (set != nullptr));
        });
        SimpleFontGuarded([&] { type1->IsStandard14(); });
    }
    if (auto* mm = dynamic_cast<GOMMFontResource*>(&font)) {
        SimpleFontGuarded([&] {
            GBuffer family;
            GOMMFontResource::AxisValues axes;
            mm->ParseInstanceName(family, axes);
            Check(axes.Count() <= 4);
        });
    }
    // The caches go and come back: a second round reads everything again.
    font.ReleaseCaches();
    SimpleFontGuarded([&] { font.GetWidth(65); });
    SimpleFontGuarded([&] { font.GetCodeStatus(uint8_t(65)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-simplefontresources");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        GOObjectFactory& factory = SimpleFontFactory();
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kDict)
                    continue;
                SimpleFontGuarded([&] {
                    if (auto* font =
                            dynamic_cast<GOSimpleFontResource*>(factory.GetFontResource(object)))
                        AskSimpleFont(*font);
                });
            }
        } catch (const GException&) {
        }
        // The document goes; nothing of it may stay in the factory.
        factory.ForgetDocument(doc);
        factory.PurgeUnusedResources();
    });
    return 0;
}
