// Opens a document from the input bytes and takes every Type 3 font dictionary among its first
// objects as a Type 3 font resource, with the first page on the context stack: its widths from
// the dictionary and from the glyphs, glyph and content boxes, glyphs read for a text state,
// the width table built from the glyphs, and a walk with a visitor that changes nothing (write
// back included). CharProcs of any kind, glyphs showing their own font and Resources that name
// themselves may only end in the object layer's, the font layer's or the model's exceptions:
// never a crash, a hang or unbounded memory.
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kMaxType3Objects = 48;

template <class Call>
void Type3Guarded(Call call) {
    try {
        call();
    } catch (const GException&) {
    }
}

// Changes nothing and takes every failure handed to it.
class Type3NoOpVisitor : public GOVDefault, public GExceptionHandler {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return *this; }
    void OnSimpleException(const GSimpleException&) override {}
    void OnMemoryException(const GMemoryException&) override {}
    void OnException(const GException&) override {}
    void HandleException() override {}

private:
    GOProcessingStrategyDefault mStrategy;
};

void AskType3Font(GOType3FontResource& font) {
    const uint8_t codes[] = {0, 1, 32, 65, 97, 98, 127, 200, 255};
    for (uint8_t code : codes) {
        Type3Guarded([&] { font.GetWidth(code); });
        Type3Guarded([&] {
            double width = 0;
            font.GetGlyphWidth(code, width);
        });
        Type3Guarded([&] {
            GRectBase<double> box;
            font.GetGlyphBBox(code, box);
        });
        Type3Guarded([&] {
            GRectBase<double> box;
            font.GetGlyphContentBBox(code, box);
        });
        Type3Guarded([&] {
            GOGraphicsState state;
            font.GetGlyphContentInState(code, state);
        });
    }
    Type3Guarded([&] {
        double matrix[6];
        font.GetFontMatrix(matrix);
    });
    Type3Guarded([&] { font.HasWidthMismatch(); });
    Type3Guarded([&] {
        int32_t first = 0;
        int32_t last = 0;
        const GSharedObject<GFEncodingSimple> encoding = font.GetSimpleEncoding();
        const GAArray widths =
            font.BuildType3Widths(*encoding, 0, font.GetPDFObject().GetDoc(), first, last);
        Check(first <= last);
        Check(first < 0 || widths.GetCount() == last - first + 1);
    });
    Type3Guarded([&] {
        Type3NoOpVisitor visitor;
        font.Process(visitor);
    });
    Type3Guarded([&] { font.RewriteWidths(); });
    font.ReleaseCachedContent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-type3fonts");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        GSharedObject<GOPage> page;
        Type3Guarded([&] {
            if (doc.GetPageCount() > 0)
                page = doc.GetPage(0);
        });
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        for (uint32_t number = 1; number <= kMaxType3Objects; ++number) {
            Type3Guarded([&] {
                const GAObject object = file.GetObject(number);
                if (object.GetType() != GAObjectImp::kDict ||
                    GOObjectFactory::GetFontKind(GADict(object)) != GOObjectFactory::kFontKindType3)
                    return;
                if (auto* font = dynamic_cast<GOType3FontResource*>(
                        GOObjectFactory::Instance()->GetFontResource(object)))
                    AskType3Font(*font);
            });
        }
        GOContextStack::Pop(pageToken);
        GOContextStack::Pop(docToken);
        page = GSharedObject<GOPage>();
        GOObjectFactory::Instance()->ForgetDocument(file);
    });
    return 0;
}
