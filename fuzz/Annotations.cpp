// Opens the input bytes as a model document and goes over the annotations of its pages (the first
// 16 pages, 64 annotations each): every reader is asked, the annotation is processed by a visitor
// that reads appearance contents, and then written: flags in and out of the alternate mode,
// opacities, rectangles and quadrilaterals as read, an appearance stream, a changed appearance
// written back, a clone into another document, an annotation added and one removed, and the page
// committed. Hostile dictionaries (wrong types, loops, broken appearance streams) may only end in
// the object layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOAppearanceContent.h"
#include "model/elements/GOAnnotLine.h"
#include "model/elements/GOAnnotSquareCircle.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kMaxPages = 16;
constexpr int32_t kMaxAnnotations = 64;

class AnnotationFuzzVisitor : public GOVDefault {
public:
    AnnotationFuzzVisitor() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

struct AnnotationFuzzScope {
    GOContextStack::Token mToken;
    ~AnnotationFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryAnnotationStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void ReadAnnotation(GOAnnotation& annotation) {
    TryAnnotationStep([&] {
        GBuffer subtype;
        annotation.GetSubtypeName(subtype);
        GString name;
        GOAnnotation::GetTypeDisplayName(name, subtype);
        annotation.ReadSubtype();
    });
    TryAnnotationStep([&] {
        GRectBase<double> rect;
        annotation.GetRect(rect);
    });
    TryAnnotationStep([&] {
        GTable<GQuad> quads;
        annotation.GetQuadPoints(quads);
    });
    TryAnnotationStep([&] { annotation.GetFlags(); });
    TryAnnotationStep([&] { annotation.GetFillOpacity(); });
    TryAnnotationStep([&] {
        GOColorSpec color;
        annotation.GetColor(color);
        if (auto* line = dynamic_cast<GOAnnotLine*>(&annotation))
            line->GetInteriorColor(color);
        if (auto* shape = dynamic_cast<GOAnnotSquareCircle*>(&annotation))
            shape->GetInteriorColor(color);
    });
    if (auto* line = dynamic_cast<GOAnnotLine*>(&annotation)) {
        GPointBase<double> start, end;
        line->GetLine(start, end);
    }
    TryAnnotationStep([&] {
        GBuffer state;
        annotation.GetAppearanceState(state);
        GADict dict;
        annotation.GetAppearanceDict(dict);
        annotation.GetAction(dict);
        annotation.GetViewModeSupport();
    });
    for (const char which : {'N', 'R', 'D', 'X'}) {
        TryAnnotationStep([&] {
            GTable<GBuffer> states;
            annotation.GetAppearanceStates(states, which);
            GAStream stream;
            annotation.GetAppearanceStream(stream, GBuffer(), which);
            if (states.GetCount() > 0)
                annotation.GetAppearanceStream(stream, states[0], which);
        });
    }
}

void WriteAnnotation(GOAnnotation& annotation, GODocument& target) {
    TryAnnotationStep([&] {
        AnnotationFuzzVisitor visitor;
        annotation.Process(visitor);
    });
    TryAnnotationStep([&] {
        annotation.UseAlternateFlags();
        annotation.SetFlags(annotation.GetFlags() | GOAnnotation::kNoZoomFlag);
        annotation.RestoreOriginalFlags();
    });
    TryAnnotationStep([&] { annotation.SetOpacities(annotation.GetOpacity(), 0.5); });
    TryAnnotationStep([&] {
        GTable<GQuad> quads;
        if (annotation.GetQuadPoints(quads))
            annotation.SetQuadPoints(quads);
        GRectBase<double> rect;
        annotation.GetRect(rect);
        annotation.SetRect(rect);
    });
    TryAnnotationStep([&] {
        for (int32_t i = 0; i < annotation.GetAppearanceCount(); ++i) {
            if (GOAppearanceContent* content = annotation.GetAppearance(i)->GetLoadedContent())
                content->SetChanged();
        }
        annotation.CommitAppearances();
    });
    TryAnnotationStep([&] {
        const GADoc doc = annotation.GetDict().GetDoc();
        annotation.SetAppearanceStream(CreateStreamFromBuffer(doc, GBuffer("0 0 m 1 1 l S")),
                                       GBuffer("Fuzz"), 'D');
    });
    TryAnnotationStep([&] { annotation.RemoveStructParent(); });
    TryAnnotationStep([&] {
        GOCloneStrategyDeepRes strategy(target.GetPDFDoc(), true);
        const std::unique_ptr<GOObject> clone = annotation.Clone(strategy);
        if (auto* copy = dynamic_cast<GOAnnotation*>(clone.get()))
            ReadAnnotation(*copy);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-annotations");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        GODocument target(true);
        const AnnotationFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
        const int32_t count = std::min(doc.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i) {
            TryAnnotationStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                const AnnotationFuzzScope pageScope{GOContextStack::PushPage(page.Get())};
                TryAnnotationStep([&] { page->GetAnnotations(); });
                const int32_t annotations = std::min(page->GetAnnotationCount(), kMaxAnnotations);
                for (int32_t k = 0; k < annotations; ++k)
                    ReadAnnotation(*page->GetAnnotation(k));
                for (int32_t k = 0; k < annotations; ++k)
                    WriteAnnotation(*page->GetAnnotation(k), target);
                TryAnnotationStep([&] {
                    page->AddAnnotation(
                        std::make_unique<GOAnnotWidget>(file, GRectBase<double>(0, 0, 10, 10)));
                });
                TryAnnotationStep([&] {
                    if (page->GetAnnotationCount() > 0)
                        page->RemoveAnnotation(page->GetAnnotation(0));
                });
                TryAnnotationStep([&] { page->CommitContent(true); });
            });
        }
    });
    return 0;
}
