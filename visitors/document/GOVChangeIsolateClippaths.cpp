/*
 * Replaces the clip of chosen elements with a copy, so that a later edit of one clip does not
 * reach elements that shared it. VisitPage decides through mActive whether the page needs work and
 * must run before VisitElement, which picks the elements and hands their clips to IsolateAt. That
 * method clones the clip, recurses into groups and clears the selection on either the source or
 * the copy. The unselected mode reuses copies through mCopies, while the selected mode remembers
 * the original selection in mSaved. Both maps last across pages and are emptied when a document
 * starts.
 */
#include "visitors/document/GOVChangeIsolateClippaths.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GAException.h"
#include "visitors/document/GOVGetSelectedObjects.h"

#include <memory>

namespace {

const int32_t kGOVChangeIsolateClippathsName = 474100;
const uint32_t kGOVChangeIsolateClippathsFlags = 0x1F000;
// As deep as a clipping group may nest before it counts as damaged.
const int32_t kGOVChangeIsolateClippathsMaxDepth = 256;
const uint32_t kGOVChangeIsolateClippathsUserFlag = 1;

// Acts on this one object only. Sub-paths hold a selection and flag of their own, so IsolateAt
// calls it for each entry of IsolateClippathsParts.
void IsolateClippathsForget(GOObject& object) {
    object.Clear();
    object.ClearUserFlags(kGOVChangeIsolateClippathsUserFlag);
}

// The clip itself first, then its sub-paths from the last to the first.
std::vector<GOObject*> IsolateClippathsParts(GOClippingObject& clip) {
    // The fixed order lets IsolateAt match a source with its copy by index: a path with two
    // sub-paths gives the path, sub-path 1, sub-path 0. The pointers are borrowed, so the clip
    // must outlive the vector.
    std::vector<GOObject*> parts{&clip};
    if (clip.GetKindSet().Intersects(GOObjectKindSet(GOClipPath::kKind))) {
        GOClipPath& path = static_cast<GOClipPath&>(clip);
        for (int32_t i = path.GetSubPathCount() - 1; i >= 0; --i)
            if (GOSubPath* subPath = path.GetSubPath(i))
                parts.push_back(subPath);
    }
    return parts;
}

} // namespace

GOVChangeIsolateClippaths::GOVChangeIsolateClippaths(bool unselectedObjects)
    : mUnselectedObjects(unselectedObjects), mActive(false) {
    SetSubID(kSubID);
    SetFlags(kGOVChangeIsolateClippathsFlags);
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo));
    mStrategy.AddKinds(GOObjectKindSet(7));
    // Comes after the additions so that neither can bring sub-paths back in. They are handled
    // together with their clip path in IsolateAt.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSubPath::kKind));
}

GOVChangeIsolateClippaths::GOVChangeIsolateClippaths(const GOVChangeIsolateClippaths& other)
    : GOVisitorBase(other), mUnselectedObjects(other.mUnselectedObjects), mActive(false),
      mStrategy(other.mStrategy) {}

GOVChangeIsolateClippaths::~GOVChangeIsolateClippaths() = default;

GOVisitorBase* GOVChangeIsolateClippaths::Clone() const {
    return new GOVChangeIsolateClippaths(*this);
}

int32_t GOVChangeIsolateClippaths::GetKind() const {
    return kInternal;
}

bool GOVChangeIsolateClippaths::ModifiesDocument() const {
    return true;
}

int32_t GOVChangeIsolateClippaths::ModificationFlags() const {
    return kModifiesPageContents;
}

int32_t GOVChangeIsolateClippaths::GetCategory() const {
    return 0;
}

void GOVChangeIsolateClippaths::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeIsolateClippathsName, out);
}

void GOVChangeIsolateClippaths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeIsolateClippaths::WriteSettings(const GOTaggedRecord&) const {}

// The mode is not read from the record; it stays as the constructor set it.
bool GOVChangeIsolateClippaths::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GOProcessingStrategy& GOVChangeIsolateClippaths::GetProcessingStrategy() {
    return mStrategy;
}

void GOVChangeIsolateClippaths::BeginDocument() {
    mCopies.clear();
    mSaved.clear();
}

// Clears the same maps as BeginDocument, so a run that enters here also starts with no copies from
// elsewhere.
void GOVChangeIsolateClippaths::VisitDocument(GODocument*) {
    mCopies.clear();
    mSaved.clear();
}

void GOVChangeIsolateClippaths::VisitPage(GOPage* page) {
    if (!mUnselectedObjects) {
        mActive = true;
        return;
    }
    mActive = false;
    GOVGetSelectedObjects selected;
    page->Process(selected);
    const GTable<GOObject*>& objects = *selected.GetObjects();
    // One selected element with a clip is enough, so the loop stops at the first. Without one,
    // mActive stays false and VisitElement leaves the whole page alone.
    for (int32_t i = 0; i < objects.GetCount() && !mActive; ++i) {
        GOObject* object = objects[i];
        if (object->GetKindSet().Intersects(GOObjectKindSet(GOElement::kKind)))
            mActive = static_cast<GOElement*>(object)->GetClipState() != nullptr;
    }
}

void GOVChangeIsolateClippaths::VisitElement(GOElement* element) {
    // With mode true a selected element gives true == true and is skipped; with mode false an
    // unselected one gives false == false and is skipped.
    if (!mActive || element->IsSelected() == mUnselectedObjects)
        return;
    GOClippingObject* clip = element->GetClipState();
    if (!clip)
        return;
    // Held while the element lets go of its source, so that the source outlives the call.
    const GSharedObject<GOClippingObject> source(clip);
    const GSharedObject<GOClippingObject> copy = IsolateClipState(clip);
    if (!copy.IsNull())
        element->SetClipState(copy.Get());
}

GSharedObject<GOClippingObject>
GOVChangeIsolateClippaths::IsolateClipState(GOClippingObject* clip) {
    return IsolateAt(clip, 0);
}

// Returns a copy of the clip with its group members copied in turn, and null for a null clip. In
// mode true a clip met again yields the copy made earlier; in mode false each call makes a new
// one.
GSharedObject<GOClippingObject> GOVChangeIsolateClippaths::IsolateAt(GOClippingObject* clip,
                                                                     int32_t depth) {
    if (!clip)
        return GSharedObject<GOClippingObject>();
    if (mUnselectedObjects) {
        const auto found = mCopies.find(clip);
        if (found != mCopies.end())
            return found->second.copy;
    }
    // The outermost clip has depth 0, so depth 256 still passes and 257 throws. A clip enters
    // mCopies only after its members are done, so a group that contains itself is not caught by
    // the lookup above and ends here.
    if (depth > kGOVChangeIsolateClippathsMaxDepth)
        throw GOSimpleException(GAException::kGeneral);
    GOCloneStrategyShallow strategy;
    std::unique_ptr<GOObject> made = clip->Clone(strategy);
    GOClippingObject* raw = dynamic_cast<GOClippingObject*>(made.get());
    if (!raw)
        throw GOSimpleException(GAException::kGeneral);
    // Ownership passes from the unique_ptr to the shared pointer. Until the cast has succeeded the
    // unique_ptr keeps the clone, so the throw above does not leak it.
    made.release();
    const GSharedObject<GOClippingObject> copy(raw);
    // The shallow clone's member slots are refilled with copies of the members. The temporary
    // returned by IsolateAt keeps each member copy alive until SetMember returns.
    if (clip->GetKindSet().Intersects(GOObjectKindSet(GOClippingGroup::kKind))) {
        GOClippingGroup* sourceGroup = static_cast<GOClippingGroup*>(clip);
        GOClippingGroup* copyGroup = static_cast<GOClippingGroup*>(raw);
        for (int32_t i = 0; i < sourceGroup->GetMemberCount() && i < copyGroup->GetMemberCount();
             ++i)
            copyGroup->SetMember(i, IsolateAt(sourceGroup->GetMember(i), depth + 1).Get());
    }
    // The side that loses its selection: the copy in mode true, the source in mode false.
    GOClippingObject* target = mUnselectedObjects ? raw : clip;
    const std::vector<GOObject*> parts = IsolateClippathsParts(*target);
    // This has to happen before the clearing loop below, because afterwards the source no longer
    // shows what was selected. The first copy needs no restoring, as it was cloned before the
    // source was cleared.
    if (!mUnselectedObjects) {
        const auto saved = mSaved.find(clip);
        if (saved == mSaved.end()) {
            Saved state{GSharedObject<GOClippingObject>(clip), {}};
            for (GOObject* part : parts)
                state.held.push_back(
                    Held{*part, (part->GetUserFlags() & kGOVChangeIsolateClippathsUserFlag) != 0});
            mSaved[clip] = state;
        } else {
            // A later copy of a source already taken from: it gets what the source had.
            const std::vector<GOObject*> copyParts = IsolateClippathsParts(*raw);
            // Entry i of the copy takes entry i of the saved state; the double bound covers lists
            // of different length.
            for (size_t i = 0; i < copyParts.size() && i < saved->second.held.size(); ++i) {
                copyParts[i]->CopyFrom(saved->second.held[i].stack);
                if (saved->second.held[i].flag)
                    copyParts[i]->SetUserFlags(kGOVChangeIsolateClippathsUserFlag);
            }
        }
    }
    for (GOObject* part : parts)
        IsolateClippathsForget(*part);
    // The entry shares ownership of the source, so the address used as key cannot pass to another
    // clip while the entry exists. Only this mode fills mCopies, so GetCopyCount stays 0 in the
    // other.
    if (mUnselectedObjects)
        mCopies[clip] = Copy{GSharedObject<GOClippingObject>(clip), copy};
    return copy;
}
