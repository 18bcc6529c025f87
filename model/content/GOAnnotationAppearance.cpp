/*
 * Turns an annotation's appearance stream into editable content, computes where it lands on the
 * page, and writes changes back. GetContent and GetResources load lazily and cache, and parsing
 * the content pulls in the resources first. Process goes through GetContent, so a walk may trigger
 * the read. WriteBack runs the same content through a generator and then moves mStream to the new
 * stream, which later matrix and box reads use.
 */
#include "model/content/GOAnnotationAppearance.h"

#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOAppearanceContent.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOGraphicsState.h"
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

#include "core/geometry/GRectBase.h"
#include "core/streams/GInStream.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"

#include <cmath>
#include <utility>

namespace {

constexpr uint32_t kAppearancePermission = 8;

// Gives an invalid dictionary for anything but a stream, so callers test IsValid before they look
// up an entry.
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
    // The content goes before the resources it was parsed with. Left to the members' declaration
    // order, the resources would be destroyed first.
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
        // The check at the top takes any non-null mContent as fully read, so a half-parsed one
        // must not stay behind.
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
    // The parent is set once, when the manager is created; later calls return the cached manager
    // without looking at the page again.
    if (page != nullptr)
        mResources->SetParent(page->GetResources(), false);
    return mResources.get();
}

void GOAnnotationAppearance::GetInitialGraphicsState(GOGraphicsState& state, int32_t) {
    // Default may give null, in which case a freshly constructed state is used.
    if (const GOGraphicsState* fallback = GOGraphicsState::Default())
        state.Assign(*fallback);
    else
        state.Assign(GOGraphicsState());
}

void GOAnnotationAppearance::Process(GOVisitor& visitor) {
    // Asked before GetContent, so that an unwanted appearance costs no parsing and cannot fail the
    // walk with a read error.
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
        // A fresh identity rather than matrix, which the failed read may have filled in part.
        return GMatrix();
    }
    return matrix;
}

namespace {

// Puts the lower values in mX0 and mY0, so that widths and heights come out non-negative: corners
// (10, 20) and (0, 5) become (0, 5) and (10, 20).
void NormaliseBox(GRectBase<double>& box) {
    if (box.mX0 > box.mX1)
        std::swap(box.mX0, box.mX1);
    if (box.mY0 > box.mY1)
        std::swap(box.mY0, box.mY1);
}

} // namespace

GMatrix GOAnnotationAppearance::ReadPlacementMatrix(const GRectBase<double>& annotationRect) const {
    GMatrix placed = ReadMatrix();
    GRectBase<double> rect = annotationRect;
    NormaliseBox(rect);
    GRectBase<double> box;
    bool haveBox = false;
    const GADict dict = AppearanceDictOf(mStream);
    const GAObject entry = dict.IsValid() ? dict.Get("BBox") : GAObject();
    if (entry.GetType() == GAObjectImp::kArray) {
        try {
            ReadRectFromArray(GAArray(entry), box);
            // One infinite or NaN coordinate would spread into the scale and the shift, so such a
            // box counts as missing.
            haveBox = std::isfinite(box.mX0) && std::isfinite(box.mY0) && std::isfinite(box.mX1) &&
                      std::isfinite(box.mY1);
        } catch (const GAException&) {
            haveBox = false;
        }
    }
    if (!haveBox) {
        // Without a box there is nothing to fit: the appearance's origin goes to the corner.
        placed.Concat(GMatrix(1, 0, 0, 1, rect.mX0, rect.mY0));
        return placed;
    }
    // The box as the appearance's matrix maps it, fitted onto the rectangle (ISO 32000-1,
    // 12.5.5): scaled to its size, its lower left corner on the rectangle's. A side of no
    // length is not scaled.
    NormaliseBox(box);
    box.Transform(placed);
    const double width = box.mX1 - box.mX0;
    const double height = box.mY1 - box.mY0;
    const double sx = width > 0 ? (rect.mX1 - rect.mX0) / width : 1.0;
    const double sy = height > 0 ? (rect.mY1 - rect.mY0) / height : 1.0;
    // With an identity matrix, a box from (10, 10) to (60, 35) and a rectangle from (100, 200) to
    // (200, 250), both scales are 2 and the shift is (80, 180): (10, 10) lands on (100, 200) and
    // (60, 35) on (200, 250). A box of zero width keeps scale 1 and is only shifted.
    placed.Concat(GMatrix(sx, 0, 0, sy, rect.mX0 - sx * box.mX0, rect.mY0 - sy * box.mY0));
    return placed;
}

bool GOAnnotationAppearance::WriteBack(bool compress) {
    if (!mContent || !mContent->IsChanged() || !mContent->IsComplete())
        return false;
    // Checked ahead of the first change, so a refusal by exception leaves the stream and the
    // resources as they were.
    GOPage* page = mAnnotation != nullptr ? mAnnotation->GetPage() : nullptr;
    if (page != nullptr && page->GetDocument() != nullptr)
        page->GetDocument()->RequirePermission(kAppearancePermission);
    const GAStream stream(mStream);
    const GADoc doc = stream.GetDoc();
    // The new stream gets its own copy of the dictionary, because "Resources" is replaced in it
    // below.
    GAObject copy = stream.GetDict();
    GAShallowCloneStrategy shallow;
    copy.Clone(shallow, doc);
    const GADict dict(copy);
    GOResourceManager* resources = GetResources();
    // The manager moves to a fresh dictionary filled from the stream's own resources, so the
    // generator does not work on the old one.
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
    // Stored only after generation, since the generator works on the same manager and may have
    // added entries.
    dict.Put("Resources", resources->GetResourcesDict());
    GTable<GAFilter> filters;
    if (compress)
        filters.Append(MakeFlateFilter(1, 8, 1, 1));
    const GAStream written(doc, dict, *data, false, filters);
    // Replaced once the new stream exists: a failure up to here keeps the old stream and the
    // changed mark, so the write can be tried again.
    mStream = written;
    mContent->ClearChanged();
    GBuffer now;
    GDate(true).ToPDFString(now);
    written.GetDict().Put("LastModified", GAString(doc, now, GAObjectImp::kCreateDirect));
    // The annotation's own entry is not touched here; GetStream gives the caller the new stream.
    return true;
}
