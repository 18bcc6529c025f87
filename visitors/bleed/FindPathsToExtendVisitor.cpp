/*
 * Finds the painted paths of a page that can be seen and works out the visible part of each, and
 * offers the clip helpers that the search for clips uses too. The visitor keeps a nesting depth
 * and the media box from VisitPage to LeavePage, and VisitPath relies on both. For a path it
 * intersects the media box, the clip region and the painted area, all in display space, and
 * records the path when something is left.
 */
#include "visitors/bleed/FindPathsToExtendVisitor.h"

#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOLineState.h"
#include "model/content/GOMarkedContentState.h"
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
    // The matrix is applied to the segments, and a new compound is then built from them, so the
    // source compound keeps its own space.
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
    // The page counts as depth 1 and an open form adds one. VisitPath accepts depth 1 alone, so
    // paths inside forms are visited but not recorded.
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
    // Equal flags mean that the path is both filled and stroked or neither; just the paths with
    // exactly one of the two go on.
    if (stroked == path->IsFilled() || path->GetSoftMask() != nullptr)
        return;
    const GMatrix& pageMatrix = GOContextStack::TopPageMatrix();
    // The list holds bare pointers, so mMediaBox, clip and painted have to stay alive until
    // Intersect has run.
    std::vector<GpgCompound*> areas{mMediaBox.get()};
    std::shared_ptr<GpgCompound> clip;
    if (GOClippingObject* clipState = path->GetClipState()) {
        clip = ClipRegionInDisplay(clipState, pageMatrix);
        // A clip state without a usable region hides the path altogether, whereas a path without
        // clip state is limited by the media box alone.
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
    // This is the page matrix alone; the path's own matrix was joined in just to compute the area.
    record.matrix = pageMatrix;
    record.visibleArea = visible;
    mOut->push_back(record);
}

// Flattens nested clipping groups into a list of clip paths, all or nothing: a null member, an
// empty group, an unknown kind, too deep a nesting or too many paths empties the list and gives
// false. Paths collected from earlier members are lost too, so callers start with an empty list
// and depth 0. The depth limit also ends the recursion for groups that contain each other.
bool CollectClipPaths(GOClippingObject* clip, std::vector<GOClipPath*>& out, int32_t depth) {
    if (clip == nullptr || depth > kMaxClipNesting) {
        out.clear();
        return false;
    }
    if (auto* clipPath = dynamic_cast<GOClipPath*>(clip)) {
        if (out.size() >= kMaxClipPaths) {
            out.clear();
            return false;
        }
        out.push_back(clipPath);
        return true;
    }
    auto* group = dynamic_cast<GOClippingGroup*>(clip);
    if (group == nullptr || group->GetMemberCount() == 0) {
        out.clear();
        return false;
    }
    for (int32_t i = 0; i < group->GetMemberCount(); ++i)
        if (!CollectClipPaths(group->GetMember(i), out, depth + 1))
            return false;
    return true;
}

GSharedObject<GOMarkedContentState> GetClipMarkedContent(GOClippingObject* clip) {
    std::vector<GOClipPath*> paths;
    if (clip == nullptr)
        return GSharedObject<GOMarkedContentState>();
    // The first clip path found speaks for the whole clip; when the paths cannot be collected, the
    // clip's own state is used.
    if (!CollectClipPaths(clip, paths, 0) || paths.empty())
        return clip->GetMarkedContentState();
    return paths.front()->GetMarkedContentState();
}

// Null covers several cases: no collectable clip paths, one path whose region is missing or empty,
// or regions that do not overlap. One empty region is enough, since the intersection would be
// empty as well.
std::shared_ptr<GpgCompound> ClipRegionInDisplay(GOClippingObject* clip, const GMatrix& toDisplay) {
    std::vector<GOClipPath*> clipPaths;
    if (!CollectClipPaths(clip, clipPaths, 0) || clipPaths.empty())
        return nullptr;
    std::vector<std::shared_ptr<GpgCompound>> regions;
    for (GOClipPath* clipPath : clipPaths) {
        GOGraphicsState state;
        clipPath->FillGraphicsState(state);
        state.SetMatrix(GMatrix());
        GMatrix matrix = clipPath->GetMatrix();
        matrix.Concat(toDisplay);
        GAutoPtr<GpgCompound> own = GpgCompound::CreateFromPathGeometry(*clipPath, state);
        if (own.Get() == nullptr)
            return nullptr;
        std::shared_ptr<GpgCompound> region = fpe::Mapped(GpgCompound::Simplify(*own), matrix);
        if (!region || region->IsEmpty())
            return nullptr;
        regions.push_back(region);
    }
    // A single region needs no intersection and is returned as it is.
    if (regions.size() == 1)
        return regions.front();
    GTable<GpgCompound*> list;
    for (const std::shared_ptr<GpgCompound>& region : regions)
        list.Append(region.get());
    std::shared_ptr<GpgCompound> region(GpgCompound::Intersect(list).Release());
    if (!region || region->IsEmpty())
        return nullptr;
    return region;
}

void FindPathsToExtend(GOPage* page, std::vector<PathToExtend>& out,
                       const GOVBleedObjectSet& excluded) {
    out.clear();
    if (page == nullptr)
        return;
    // The finder borrows the list and the set, which outlive it here because it ends with this
    // call.
    FindPathsToExtendVisitor finder(&out, &excluded);
    page->Process(finder);
}
