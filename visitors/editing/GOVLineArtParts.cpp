/*
 * Builds replacement objects for paths and holds them back until the visited content can take
 * them. FillShape or StrokeShape yields a compound, MakePartPath turns it into a path with
 * suitable colours, QueueParts hands the results to Queue, and PopList puts them into the owner
 * contents. The lists form a stack, so PushList must come before any queuing and nested contents
 * keep their objects apart. That stack is the sole instance state; the shape, clone and delete
 * helpers are static.
 */
#include "visitors/editing/GOVLineArtParts.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

GOVLineArtParts::GOVLineArtParts() = default;

// Pending objects belong to a running walk; a copy starts without lists.
GOVLineArtParts::GOVLineArtParts(const GOVLineArtParts&) {}

GOVLineArtParts::~GOVLineArtParts() = default;

void GOVLineArtParts::PushList() {
    mLists.emplace_back();
}

namespace {

using Insertions = std::vector<std::pair<const GOContentObject*, std::unique_ptr<GOContentObject>>>;

} // namespace

// A pending object whose reference has no owner content by now is not inserted and is destroyed
// together with the local list.
void GOVLineArtParts::PopList() {
    if (mLists.empty())
        return;
    std::vector<Pending> list = std::move(mLists.back());
    mLists.pop_back();
    // One pass over each content for all its insertions: a page of many paths would otherwise
    // search its child list once for every part.
    std::vector<GOContent*> contents;
    // The map's iteration order is unspecified, so contents records the order in which owners
    // first appear and the insertions follow it. Within one content the queue order is kept.
    std::unordered_map<GOContent*, Insertions> insertions;
    for (Pending& pending : list) {
        GOContent* content = pending.reference->GetOwnerContent();
        if (content == nullptr)
            continue;
        pending.object->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        Insertions& into = insertions[content];
        if (into.empty())
            contents.push_back(content);
        into.emplace_back(pending.reference, std::move(pending.object));
    }
    for (GOContent* content : contents)
        content->InsertBehindEach(insertions[content]);
}

// Owners are looked up for the whole input before the first deletion, so no pointer is followed
// after its object is gone. Objects without an owner are skipped. The caller's pointers to deleted
// objects dangle afterwards.
void GOVLineArtParts::DeleteObjects(const std::vector<GOContentObject*>& objects) {
    std::vector<GOContent*> contents;
    std::unordered_map<GOContent*, std::vector<GOContentObject*>> doomed;
    for (GOContentObject* object : objects)
        if (GOContent* owner = object->GetOwnerContent()) {
            std::vector<GOContentObject*>& list = doomed[owner];
            if (list.empty())
                contents.push_back(owner);
            list.push_back(object);
        }
    for (GOContent* content : contents)
        content->DeleteEach(doomed[content]);
}

// Takes ownership at once: with no open list the object is destroyed on return. The reference is
// stored as a bare pointer and followed in PopList, so it must live until then.
void GOVLineArtParts::Queue(GOContentObject& reference, std::unique_ptr<GOContentObject> object) {
    if (mLists.empty() || !object)
        return;
    Pending pending;
    pending.reference = &reference;
    pending.object = std::move(object);
    mLists.back().push_back(std::move(pending));
}

// Destroys the queued objects of all open lists without inserting them.
void GOVLineArtParts::Clear() {
    mLists.clear();
}

GAutoPtr<GpgCompound> GOVLineArtParts::FillShape(GOPath& path, const GTable<GOSubPath*>& subPaths) {
    GOGraphicsState state;
    path.FillGraphicsState(state);
    GAutoPtr<GpgCompound> shape = GpgCompound::CreateFromSubPaths(subPaths, state);
    if (!shape.Get() || shape->IsEmpty())
        return GAutoPtr<GpgCompound>();
    shape->ApplyMatrix();
    return shape;
}

GAutoPtr<GpgCompound> GOVLineArtParts::StrokeShape(GOPath& path,
                                                   const GTable<GOSubPath*>& subPaths) {
    GOGraphicsState state;
    path.FillGraphicsState(state);
    GAutoPtr<GpgCompound> shape = GpgCompound::CreateFromSubPaths(subPaths, state);
    if (!shape.Get())
        return GAutoPtr<GpgCompound>();
    // The outline is taken before the matrix is applied, so the line width is transformed along
    // with the shape; under an uneven scaling the stroke becomes wider in one direction, as the
    // painted one does.
    GAutoPtr<GpgCompound> outline = shape->StrokeOutline(true);
    if (!outline.Get() || outline->IsEmpty())
        return GAutoPtr<GpgCompound>();
    outline->ApplyMatrix();
    return outline;
}

// Fill alpha alone does not call for a group: stroke alpha 1 with fill alpha 0.5, normal blending,
// no mask and no stroke overprint gives false. An empty list of blend modes counts as normal.
bool GOVLineArtParts::NeedsGroupForSeparation(const GOGraphicsState& state) {
    GTable<GBuffer> modes;
    state.GetBlendModes(modes);
    bool normal = true;
    for (int32_t i = 0; i < modes.GetCount(); ++i)
        if (modes[i] != GBuffer("Normal") && modes[i] != GBuffer("Compatible"))
            normal = false;
    if (state.GetStrokeAlpha() == 1.0 && normal && state.GetSoftMask() == nullptr &&
        !state.GetStrokeOverprint())
        return false;
    // Reached once something special is set. Stroke and fill alpha both 0.5 with both overprinting
    // gives false; the same alphas with the fill not overprinting give true.
    return !(state.GetStrokeOverprint() && state.GetFillOverprint() &&
             state.GetStrokeAlpha() == state.GetFillAlpha());
}

std::unique_ptr<GOPath> GOVLineArtParts::MakePartPath(GOPath& source, const GpgCompound& part,
                                                      bool stroke, bool dropClip) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return nullptr;
    GOCloneStrategyShallow strategy(document->GetPDFDoc());
    std::unique_ptr<GOObject> copy = source.Clone(strategy);
    // The cast comes before the release, so a clone of another type is still owned by copy and
    // gets destroyed on the early return.
    auto* path = dynamic_cast<GOPath*>(copy.get());
    if (path == nullptr)
        return nullptr;
    copy.release();
    std::unique_ptr<GOPath> result(path);
    GOGraphicsState state;
    source.FillGraphicsState(state);
    state.SetStroked(false);
    // The stroke's values replace the fill's in the state read from the source; the source path
    // itself is not changed. A fill part skips this and keeps its own fill mode, colour, overprint
    // and alpha.
    if (stroke) {
        state.SetFillMode(1);
        state.SetFillColor(state.GetStrokeColor());
        state.SetFillOverprint(state.GetStrokeOverprint());
        state.SetFillAlpha(state.GetStrokeAlpha());
    }
    if (dropClip)
        state.SetClipState(nullptr);
    result->SetFromGraphicsState(state);
    part.WriteToPath(*result);
    return result;
}

void GOVLineArtParts::DeleteSubPaths(GOPath& path, const GTable<GOSubPath*>& subPaths) {
    std::unordered_set<const GOSubPath*> doomed;
    for (int32_t i = 0; i < subPaths.GetCount(); ++i)
        doomed.insert(subPaths[i]);
    // Runs from the end so that a deletion does not shift the indexes still to be visited. Going
    // forwards, deleting index 1 would move the old index 2 into its place and the loop would step
    // over it.
    for (int32_t i = path.GetSubPathCount() - 1; i >= 0; --i)
        if (doomed.count(path.GetSubPath(i)) != 0)
            path.DeleteSubPathAt(i);
}

std::unique_ptr<GOPath> GOVLineArtParts::CloneWithSubPaths(GOPath& path,
                                                           const GTable<GOSubPath*>& subPaths) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return nullptr;
    GOCloneStrategyShallow strategy(document->GetPDFDoc());
    std::unique_ptr<GOObject> copy = path.Clone(strategy);
    auto* clone = dynamic_cast<GOPath*>(copy.get());
    if (clone == nullptr)
        return nullptr;
    copy.release();
    std::unique_ptr<GOPath> result(clone);
    // The clone's sub-paths are different objects, so the listed pointers cannot be matched
    // against it. They are translated into indexes of the source, which the clone shares. A
    // pointer that is not in the source is ignored, and an empty list leaves the clone without
    // sub-paths.
    std::vector<bool> keep(size_t(path.GetSubPathCount()), false);
    for (int32_t i = 0; i < subPaths.GetCount(); ++i) {
        const int32_t index = path.IndexOfSubPath(subPaths[i]);
        if (index >= 0)
            keep[size_t(index)] = true;
    }
    for (int32_t i = result->GetSubPathCount() - 1; i >= 0; --i)
        if (size_t(i) >= keep.size() || !keep[size_t(i)])
            result->DeleteSubPathAt(i);
    return result;
}

void GOVLineArtParts::QueueParts(GOPath& source, std::unique_ptr<GOPath> fill,
                                 std::unique_ptr<GOPath> stroke, bool knockout) {
    // A form is built only for two parts; a single part has nothing to knock out. Without a
    // current document neither pointer has been moved yet, so both fall through to separate
    // queuing.
    if (knockout && fill && stroke) {
        GODocument* document = GOContextStack::CurrentDocument();
        if (document != nullptr) {
            std::vector<std::unique_ptr<GOContentObject>> objects;
            // Inside the form the order is the paint order, fill below stroke, which is the
            // reverse of the queuing order used for separate parts.
            objects.push_back(std::move(fill));
            objects.push_back(std::move(stroke));
            auto form = std::make_unique<GOForm>(*document, objects);
            form->MakeTransparencyGroup();
            form->SetKnockout(true);
            Queue(source, std::move(form));
            return;
        }
    }
    if (stroke)
        Queue(source, std::move(stroke));
    if (fill)
        Queue(source, std::move(fill));
}
