// Opens a document from the input bytes and shows code bytes in every font dictionary it holds:
// all 256 single bytes, then the input's last bytes cut into three strings with displacements
// taken from them. Each text is asked for its outline, bounding box, baseline, character count,
// Unicode, cap height and hit tests, and walked glyph by glyph with every accessor. Hostile
// fonts (damaged Type 0 dictionaries, huge W ranges, looping CMaps) may only end in the layers'
// exceptions: never a crash, a hang or unbounded memory.
#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOTextState.h"
#include "model/native/GOTextIteratorImp.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kMaxObjects = 64;
constexpr size_t kMaxTailCodes = 96;

template <class Call>
void TextRunsGuarded(Call call) {
    try {
        call();
    } catch (const GException&) {
    }
}

void AskText(GOText& text, int32_t bytes) {
    TextRunsGuarded([&] {
        GQuad quad;
        text.GetQuad(quad, 0);
        Check(quad.mValid == 1);
        GRectBase<double> box;
        text.GetBBox(box, 0);
    });
    TextRunsGuarded([&] { Check(text.GetCharCount() <= bytes); });
    TextRunsGuarded([&] {
        GPointBase<double> start;
        GPointBase<double> end;
        text.GetBaseline(start, end);
    });
    TextRunsGuarded([&] {
        GString unicode;
        text.GetUnicodeText(unicode);
    });
    TextRunsGuarded([&] { text.GetRenderedCapHeight(); });
    TextRunsGuarded([&] { text.GetScaledFontSize(); });
    TextRunsGuarded([&] {
        const GQuad probe(GPointBase<double>(0, 0), GPointBase<double>(3, 0),
                          GPointBase<double>(3, 5), GPointBase<double>(0, 5));
        text.IntersectsQuad(probe);
        text.GOTextBase::IntersectsQuad(probe, true);
    });
    TextRunsGuarded([&] {
        GOTextIterator it = text.CreateTextIterator();
        int32_t glyphs = 0;
        while (it.Next()) {
            Check(++glyphs <= bytes);
            GBuffer code;
            it.GetCode(code);
            Check(it.GetCodeOffset() >= 0);
            it.GetGlyphMatrix();
            TextRunsGuarded([&] { it.GetGlyphOutline(); });
            TextRunsGuarded([&] { it.GetGlyphIndex(); });
            TextRunsGuarded([&] {
                GString unicode;
                it.GetUnicode(unicode);
            });
            TextRunsGuarded([&] { it.GetImp().GetGlyphStatus(); });
        }
        Check(!it.Next());
    });
}

void ShowCodes(GOFontResource* font, const uint8_t* data, size_t size) {
    GOText text;
    text.SetFontResource(font);
    text.SetFontSize(12);
    char all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    text.AppendSegment(GBuffer(all, 256), GMatrix());
    const size_t tail = std::min(size, kMaxTailCodes);
    const uint8_t* codes = data + size - tail;
    const size_t third = tail / 3;
    for (int part = 0; part < 3; ++part) {
        const size_t from = part * third;
        const size_t to = part == 2 ? tail : from + third;
        const double displacement = to > from ? (codes[from] - 128) * 10.0 : 0;
        text.AppendText(GBuffer(codes + from, static_cast<int32_t>(to - from)), displacement);
    }
    AskText(text, 256 + static_cast<int32_t>(tail));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-textruns");
    static const bool model = GOLibraryStartup();
    Check(model);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kDict)
                    continue;
                TextRunsGuarded([&] {
                    auto* font = dynamic_cast<GOFontResource*>(
                        GOObjectFactory::Instance()->GetFontResource(GADict(object)));
                    if (font != nullptr)
                        ShowCodes(font, data, size);
                });
            }
        } catch (const GException&) {
        }
        GOObjectFactory::Instance()->ForgetDocument(doc);
        GOObjectFactory::Instance()->PurgeUnusedResources();
    });
    return 0;
}
