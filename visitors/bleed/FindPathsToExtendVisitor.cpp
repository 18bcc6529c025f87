#include "visitors/bleed/FindPathsToExtendVisitor.h"

#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

namespace findpathstoextend {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;

GOGraphicsState NonZero() {
    GOGraphicsState state;
    state.SetFillMode(GOLineState::kNonZero);
    return state;
}

// The compound's region in its own space, mapped by the matrix into a nonzero compound.
std::shared_ptr<GpgCompound> Mapped(GAutoPtr<GpgCompound> compound, const GMatrix& matrix) {
    if (compound.Get() == nullptr)
        return nullptr;
    GTable<GOPathSegments> parts;
    compound->WriteToSegments(parts);
    for (int32_t i = 0; i < parts.GetCount(); ++i)
        parts[i].Transform(matrix);
    return std::shared_ptr<GpgCompound>(
        GpgCompound::CreateFromSegmentTable(parts, NonZero()).Release());
}

} // namespace findpathstoextend

namespace fpe = findpathstoextend;

FindPathsToExtendVisitor::FindPathsToExtendVisitor(std::vector<PathToExtend>* out,
                                                   const GOVBleedObjectSet* excluded)
    : mOut(out), mExcluded(excluded) {
    mStrategy.AddKinds(GOObjectKindSet(fpe::kPageContentKind) |
                       GOObjectKindSet(fpe::kFormContentKind));
}

FindPathsToExtendVisitor::~FindPathsToExtendVisitor() = default;

void FindPathsToExtendVisitor::VisitPage(GOPage* page) {
    mDepth = 1;
    if (page == nullptr)
        return;
    GOPathSegments box;
    box.AddRect(page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace));
    mMediaBox.reset(GpgCompound::CreateFromSegments(box, fpe::NonZero()).Release());
}

void FindPathsToExtendVisitor::LeavePage(GOPage*) {
    mDepth = 0;
    mMediaBox.reset();
}

void FindPathsToExtendVisitor::EnterForm(GOForm*) {
    ++mDepth;
}

void FindPathsToExtendVisitor::LeaveForm(GOForm*) {
    --mDepth;
}

void FindPathsToExtendVisitor::VisitPath(GOPath* path) {
    if (path == nullptr || mOut == nullptr || mDepth != 1 || !mMediaBox)
        return;
    if (mExcluded && mExcluded->count(static_cast<const void*>(path)))
        return;
    const bool stroked = path->IsStroked();
    if (stroked == path->IsFilled() || path->GetSoftMask() != nullptr)
        return;
    const GMatrix& pageMatrix = GOContextStack::TopPageMatrix();
    std::vector<GpgCompound*> areas{mMediaBox.get()};
    std::shared_ptr<GpgCompound> clip;
    if (GOClippingObject* clipState = path->GetClipState()) {
        clip = ClipRegionInDisplay(clipState, pageMatrix);
        if (!clip || clip->IsEmpty())
            return;
        areas.push_back(clip.get());
    }
    GOGraphicsState state;
    path->FillGraphicsState(state);
    state.SetMatrix(GMatrix());
    GMatrix matrix = path->GetMatrix();
    matrix.Concat(pageMatrix);
    GAutoPtr<GpgCompound> own = GpgCompound::CreateFromPathGeometry(*path, state);
    if (own.Get() == nullptr)
        return;
    const std::shared_ptr<GpgCompound> painted =
        fpe::Mapped(stroked ? own->StrokeOutline(true) : GpgCompound::Simplify(*own), matrix);
    if (!painted || painted->IsEmpty())
        return;
    areas.push_back(painted.get());
    GTable<GpgCompound*> list;
    for (GpgCompound* area : areas)
        list.Append(area);
    std::shared_ptr<GpgCompound> visible(GpgCompound::Intersect(list).Release());
    if (!visible || visible->IsEmpty())
        return;
    PathToExtend record;
    record.ownerContent = GOContextStack::TopContent();
    record.path = path;
    record.matrix = pageMatrix;
    record.visibleArea = visible;
    mOut->push_back(record);
}

std::shared_ptr<GpgCompound> ClipRegionInDisplay(GOClippingObject* clip, const GMatrix& toDisplay) {
    auto* clipPath = dynamic_cast<GOClipPath*>(clip);
    if (clipPath == nullptr)
        return nullptr;
    GOGraphicsState state;
    clipPath->FillGraphicsState(state);
    state.SetMatrix(GMatrix());
    GMatrix matrix = clipPath->GetMatrix();
    matrix.Concat(toDisplay);
    GAutoPtr<GpgCompound> own = GpgCompound::CreateFromPathGeometry(*clipPath, state);
    if (own.Get() == nullptr)
        return nullptr;
    return fpe::Mapped(GpgCompound::Simplify(*own), matrix);
}

void FindPathsToExtend(GOPage* page, std::vector<PathToExtend>& out,
                       const GOVBleedObjectSet& excluded) {
    out.clear();
    if (page == nullptr)
        return;
    FindPathsToExtendVisitor finder(&out, &excluded);
    page->Process(finder);
}
