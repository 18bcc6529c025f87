#include "model/content/GOAnnotationAppearance.h"

#include "model/GOAnnotation.h"
#include "model/GODocument.h"
#include "model/GOGraphicsState.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOAppearanceContent.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentParser.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include "core/streams/GInStream.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"

namespace {

constexpr uint32_t kAppearancePermission = 8;

GADict AppearanceDictOf(const GAObject& stream) {
    if (stream.IsValid() && stream.GetType() == GAObjectImp::kStream)
        return GAStream(stream).GetDict();
    return GADict();
}

} // namespace

GOAnnotationAppearance::GOAnnotationAppearance(GOAnnotation* annotation, const GAObject& stream,
                                               int32_t kind, const GBuffer& stateName)
    : mAnnotation(annotation), mStream(stream), mKind(kind), mStateName(stateName) {}

GOAnnotationAppearance::~GOAnnotationAppearance() {
    mContent.reset();
    mResources.reset();
}

GOContent* GOAnnotationAppearance::GetContent() {
    if (mContent)
        return mContent.get();
    mContent = std::make_unique<GOAppearanceContent>(this);
    GTable<GAObject> streams;
    streams.Append(mStream);
    try {
        GOContentParser parser;
        parser.Parse(streams, *GetResources(), *mContent);
    } catch (...) {
        mContent.reset();
        throw;
    }
    return mContent.get();
}

GOResourceManager* GOAnnotationAppearance::GetResources() {
    if (mResources)
        return mResources.get();
    const GADict dict = AppearanceDictOf(mStream);
    const GAObject resources = dict.IsValid() ? dict.Get("Resources") : GAObject();
    if (resources.GetType() == GAObjectImp::kDict)
        mResources = std::make_unique<GOResourceManager>(resources);
    else
        mResources = std::make_unique<GOResourceManager>(mStream.GetDoc());
    GOPage* page = mAnnotation != nullptr ? mAnnotation->GetPage() : nullptr;
    if (page != nullptr)
        mResources->SetParent(page->GetResources(), false);
    return mResources.get();
}

void GOAnnotationAppearance::GetInitialGraphicsState(GOGraphicsState& state, int32_t) {
    if (const GOGraphicsState* fallback = GOGraphicsState::Default())
        state.Assign(*fallback);
    else
        state.Assign(GOGraphicsState());
}

void GOAnnotationAppearance::Process(GOVisitor& visitor) {
    if (!visitor.GetProcessingStrategy().WantsKinds(GOObjectKindSet(GOAppearanceContent::kKind)))
        return;
    GetContent()->Process(visitor);
}

GMatrix GOAnnotationAppearance::ReadMatrix() const {
    GMatrix matrix;
    const GADict dict = AppearanceDictOf(mStream);
    if (!dict.IsValid())
        return matrix;
    const GAObject entry = dict.Get("Matrix");
    if (entry.GetType() != GAObjectImp::kArray)
        return matrix;
    try {
        ReadMatrixFromArray(GAArray(entry), matrix);
    } catch (const GAException&) {
        return GMatrix();
    }
    return matrix;
}

bool GOAnnotationAppearance::WriteBack(bool compress) {
    if (!mContent || !mContent->IsChanged() || !mContent->IsComplete())
        return false;
    GOPage* page = mAnnotation != nullptr ? mAnnotation->GetPage() : nullptr;
    if (page != nullptr && page->GetDocument() != nullptr)
        page->GetDocument()->RequirePermission(kAppearancePermission);
    const GAStream stream(mStream);
    const GADoc doc = stream.GetDoc();
    GAObject copy = stream.GetDict();
    GAShallowCloneStrategy shallow;
    copy.Clone(shallow, doc);
    const GADict dict(copy);
    GOResourceManager* resources = GetResources();
    resources->SetResourcesDict(GADict(doc, GAObjectImp::kCreateDirect));
    const GAObject ownResources = dict.Get("Resources");
    if (ownResources.GetType() == GAObjectImp::kDict)
        resources->CopyResourcesFrom(ownResources);
    std::unique_ptr<GInStream> data;
    {
        GOContentGenerator generator(resources);
        mContent->Process(generator);
        data = generator.TakeStream();
    }
    dict.Put("Resources", resources->GetResourcesDict());
    GTable<GAFilter> filters;
    if (compress)
        filters.Append(MakeFlateFilter(1, 8, 1, 1));
    const GAStream written(doc, dict, *data, false, filters);
    mStream = written;
    mContent->ClearChanged();
    GBuffer now;
    GDate(true).ToPDFString(now);
    written.GetDict().Put("LastModified", GAString(doc, now, GAObjectImp::kCreateDirect));
    return true;
}
