// Opens the input bytes as a model document and hands every pattern object among its first
// objects to the object factory: each shading pattern is asked for its shading, parameters,
// spaces, box and matrix; each tiling pattern for its steps, box, matrix and colouring, its cell
// is read, walked by a visitor that wants tiling contents, marked changed and written back in
// memory, in place and into a new pattern, and new tiling patterns are made of its first
// elements. Then the pages are walked with every kind wanted.
// Hostile patterns (cells painting their own pattern, broken /BBox, /Matrix, /Resources or
// /Shading) may only end in the object layer's or the model's exceptions: never a crash, a hang
// or unbounded memory.
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOContent.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOTilingColorSpace.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kMaxPatternObjects = 64;
constexpr int32_t kMaxPatternPages = 8;
constexpr int32_t kMaxMadeTilings = 4;

class PatternWalkVisitor : public GOVDefault {
public:
    explicit PatternWalkVisitor(uint8_t mode) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
        mStrategy.SetMode(mode);
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

struct PatternFuzzScope {
    GOContextStack::Token mToken;
    ~PatternFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryPatternStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void ExerciseShading(GOShadingColorSpace& space) {
    GRectBase<double> box;
    GMatrix matrix;
    TryPatternStep([&] { space.GetShading(); });
    TryPatternStep([&] { space.GetExtGState(); });
    TryPatternStep([&] { Check(space.GetExtGState() == space.GetExtGState()); });
    TryPatternStep([&] { space.GetBaseSpace(); });
    TryPatternStep([&] { space.GetProcessSpace(); });
    TryPatternStep([&] { GOColorSpaceResource::IsGrayOnly(&space); });
    TryPatternStep([&] { space.GetBBox(box); });
    TryPatternStep([&] { space.GetMatrix(matrix); });
    TryPatternStep([&] { Check(space.IsEquivalent(space)); });
    PatternWalkVisitor visitor(0);
    TryPatternStep([&] { space.Process(visitor); });
}

void ExerciseTiling(GOTilingColorSpace& space) {
    GRectBase<double> box;
    GMatrix matrix;
    TryPatternStep([&] { space.GetXStep(); });
    TryPatternStep([&] { space.GetYStep(); });
    TryPatternStep([&] { space.IsColored(); });
    TryPatternStep([&] { space.GetBBox(box); });
    TryPatternStep([&] { space.GetMatrix(matrix); });
    TryPatternStep([&] { space.GetResourceManager(); });
    TryPatternStep([&] { Check(space.IsEquivalent(space)); });
    PatternWalkVisitor visitor(0);
    TryPatternStep([&] { space.Process(visitor); });
    TryPatternStep([&] {
        space.GetContent()->SetChanged();
        space.CommitContent(true, false);
    });
    TryPatternStep([&] {
        space.GetContent()->SetChanged();
        Check(space.CommitContent(false, true) == &space);
    });
    TryPatternStep([&] { space.ReleaseCachedContent(); });
    // Tiling patterns made of the cell's first elements: a number cannot hold an infinity, so
    // even the pattern of an unbounded element has a finite box and finite steps.
    TryPatternStep([&] {
        GOContent* content = space.GetContent();
        const GADoc doc = space.GetPDFObject().GetDoc();
        for (int32_t i = 0; i < std::min(content->GetCount(), kMaxMadeTilings); ++i) {
            auto* element = dynamic_cast<GOElement*>(content->GetAt(i));
            if (element == nullptr)
                continue;
            TryPatternStep([&] {
                auto* made = dynamic_cast<GOTilingColorSpace*>(
                    GOObjectFactory::CreateTilingPatternSpace(doc, *element));
                Check(made != nullptr);
                GRectBase<double> cell;
                made->GetBBox(cell);
                Check(std::isfinite(cell.mX0) && std::isfinite(cell.mY0) &&
                      std::isfinite(cell.mX1) && std::isfinite(cell.mY1) &&
                      std::isfinite(made->GetXStep()) && std::isfinite(made->GetYStep()));
            });
        }
    });
}

void ExercisePatternObject(const GAObject& object) {
    if (object.GetType() != GAObjectImp::kDict && object.GetType() != GAObjectImp::kStream)
        return;
    const GADict dict =
        object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict() : GADict(object);
    if (!dict.HasKey(GName("PatternType")))
        return;
    GOColorSpaceResource* space = nullptr;
    TryPatternStep(
        [&] { space = GOObjectFactory::Instance()->GetColorSpaceResource(object, false); });
    if (auto* shading = dynamic_cast<GOShadingColorSpace*>(space))
        ExerciseShading(*shading);
    else if (auto* tiling = dynamic_cast<GOTilingColorSpace*>(space))
        ExerciseTiling(*tiling);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-patternspaces");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const PatternFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
        for (uint32_t number = 1; number <= kMaxPatternObjects; ++number)
            TryPatternStep([&] { ExercisePatternObject(file.GetObject(number)); });
        int32_t count = 0;
        TryPatternStep([&] { count = std::min(doc.GetPageCount(), kMaxPatternPages); });
        for (int32_t i = 0; i < count; ++i) {
            TryPatternStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                const PatternFuzzScope pageScope{GOContextStack::PushPage(page.Get())};
                PatternWalkVisitor visitor(0);
                page->GetContent()->Process(visitor);
            });
        }
    });
    return 0;
}
