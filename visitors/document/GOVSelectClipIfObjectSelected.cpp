/*
 * Finds the clips used by the elements of a page and then answers, clip by clip, whether it is one
 * of them. SelectPage sends a gathering visitor over the page, which puts each element's clip
 * state into the shared GOVClipSet. SelectClippingObject only looks the clip up there, so the page
 * has to be entered before its clips are asked about.
 */
#include "visitors/document/GOVSelectClipIfObjectSelected.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "pdf/objects/GAException.h"

namespace {

const int32_t kGOVSelectClipIfObjectSelectedName = 474090;
const uint32_t kGOVSelectClipIfObjectSelectedFlags = 0x1F000;
// Deeper nesting than this is a damaged structure, as the groups themselves take it.
const int32_t kGOVClipSetMaxDepth = 256;

} // namespace

// Gives back the one reference GatherAt took per clip. The cast is needed because the set stores
// const pointers, which lets Contains look up a const clip.
GOVClipSet::~GOVClipSet() {
    for (const GOClippingObject* clip : mClips)
        const_cast<GOClippingObject*>(clip)->Release();
}

void GOVClipSet::Gather(GOClippingObject* clip) {
    GatherAt(clip, 0);
}

void GOVClipSet::GatherAt(GOClippingObject* clip, int32_t depth) {
    // Null ends here, so InformElement can pass a clip state unchecked; a clip met twice takes no
    // second reference.
    if (!clip || mClips.count(clip))
        return;
    // The outermost clip is at depth 0, so depth 256 still passes and 257 throws.
    if (depth > kGOVClipSetMaxDepth)
        throw GOSimpleException(GAException::kGeneral);
    // Entered before its members are visited, so a group that contains itself stops at the first
    // check. The reference keeps the address from being reused while the set compares by pointer.
    clip->AddRef();
    mClips.insert(clip);
    if (!clip->GetKindSet().Intersects(GOObjectKindSet(GOClippingGroup::kKind)))
        return;
    GOClippingGroup* group = static_cast<GOClippingGroup*>(clip);
    for (int32_t i = 0; i < group->GetMemberCount(); ++i)
        GatherAt(group->GetMember(i), depth + 1);
}

bool GOVClipSet::Contains(const GOClippingObject* clip) const {
    return mClips.count(clip) != 0;
}

GOVGatherClipsOfSelectedObjects::GOVGatherClipsOfSelectedObjects(GOVClipSet* clips)
    : mClips(clips) {}

GOVGatherClipsOfSelectedObjects::GOVGatherClipsOfSelectedObjects(
    const GOVGatherClipsOfSelectedObjects& other) = default;

GOVGatherClipsOfSelectedObjects::~GOVGatherClipsOfSelectedObjects() = default;

GOVisitorBase* GOVGatherClipsOfSelectedObjects::Clone() const {
    return new GOVGatherClipsOfSelectedObjects(*this);
}

void GOVGatherClipsOfSelectedObjects::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGatherClipsOfSelectedObjects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVGatherClipsOfSelectedObjects::InformElement(GOElement* element) {
    mClips->Gather(element->GetClipState());
}

GOVSelectClipIfObjectSelected::GOVSelectClipIfObjectSelected() {
    SetID(kVisitorID);
    SetFlags(kGOVSelectClipIfObjectSelectedFlags);
}

// The set cannot be copied, so a defaulted copy constructor would be deleted.
GOVSelectClipIfObjectSelected::GOVSelectClipIfObjectSelected(
    const GOVSelectClipIfObjectSelected& other)
    : GOVDefaultSelect(other) {}

GOVSelectClipIfObjectSelected::~GOVSelectClipIfObjectSelected() = default;

GOVisitorBase* GOVSelectClipIfObjectSelected::Clone() const {
    return new GOVSelectClipIfObjectSelected(*this);
}

void GOVSelectClipIfObjectSelected::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectClipIfObjectSelectedName, out);
}

void GOVSelectClipIfObjectSelected::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectClipIfObjectSelected::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectClipIfObjectSelected::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectClipIfObjectSelected::SelectPage(GOPage* page) {
    // The set outlives this local visitor, which holds only a pointer to it. It is not cleared
    // here, so clips from earlier pages stay in it.
    GOVGatherClipsOfSelectedObjects gather(&mClips);
    page->Process(gather);
    return false;
}

bool GOVSelectClipIfObjectSelected::SelectClippingObject(GOClippingObject* clippingObject) {
    return mClips.Contains(clippingObject);
}
