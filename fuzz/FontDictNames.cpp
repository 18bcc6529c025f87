// Opens a document from the input bytes and reads the name of every dictionary as a font's:
// the raw name with and without stripping subset tags, the tags stripped again, and the bytes
// decoded to text. Hostile dictionaries may only end in the object layer's or the model's
// exceptions; a stripped name never starts with a tag and never grows.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/resources/GOFontDictBuilders.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>

namespace {

constexpr uint32_t kMaxObjects = 64;

bool StartsWithTag(const GBuffer& name) {
    if (name.Length() <= 7 || name.CStr()[6] != '+')
        return false;
    for (int32_t i = 0; i < 6; ++i)
        if (name.CStr()[i] < 'A' || name.CStr()[i] > 'Z')
            return false;
    return true;
}

void ReadName(const GADict& font) {
    GBuffer plain;
    GBuffer stripped;
    bool plainRead = false;
    try {
        Check(!GetRawFontName(font, plain, false));
        plainRead = true;
        const bool tagPosition = GetRawFontName(font, stripped, true);
        Check(stripped.Length() <= plain.Length());
        Check(!tagPosition || plain.Length() > 7);
        if (tagPosition)
            Check(!StartsWithTag(stripped));
    } catch (const GException&) {
        // No readable name: the model's refusal.
        Check(!plainRead);
        return;
    }
    GBuffer again(plain);
    StripSubsetTags(again);
    Check(!StartsWithTag(again));
    GString text;
    DecodeFontName(plain, text);
    DecodeFontName(again, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-fontnames");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        for (uint32_t number = 1; number <= kMaxObjects; ++number) {
            try {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() == GAObjectImp::kDict)
                    ReadName(GADict(object));
                else if (object.GetType() == GAObjectImp::kStream)
                    ReadName(GAStream(object).GetDict());
            } catch (const GException&) {
            }
        }
    });
    return 0;
}
