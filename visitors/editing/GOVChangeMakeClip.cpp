/*
 * Turns selected paths or texts into a clip while walking each page from the top object down. The
 * first usable path or text becomes mMask in page space, further texts may join it while
 * mCollecting holds, and later selected objects receive it through ApplyMask. The stack mLevels
 * has one entry per open content, with a copy of the mask in that content's space. Enter and leave
 * calls must stay paired, because the top entry decides whether and how the mask applies.
 * LeavePageContent deletes the source objects if anything was clipped, then clears the state for
 * the next page.
 */
#include "visitors/editing/GOVChangeMakeClip.h"

#include "actiontool/GOObjectGroupMarks.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cstdint>
#include <memory>

namespace changemakeclip {

const int32_t kRecordMessage = 4308118;
const uint32_t kWorkflowFlags = 201453696;
const int32_t kSubID = 3;
const int32_t kGlyphContentKind = 8;
const int32_t kTilingContentKind = 9;
const int32_t kSoftMaskContentKind = 10;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;

} // namespace changemakeclip

// Folds the upper half of the address into the lower one: 0x00007F1200001000 gives 0x7F12 ^ 0x1000
// = 0x6F12. Different clips may share a hash; operator== compares the full address.
uint32_t GOVChangeMakeClip::ClipKey::Hash() const {
    const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(clip));
    return static_cast<uint32_t>(address >> 32) ^ static_cast<uint32_t>(address);
}

GOVChangeMakeClip::GOVChangeMakeClip() : mCollecting(true), mApplied(false), mClipMap(5) {
    mStrategy.AddKinds(GOObjectKindSet(changemakeclip::kPageContentKind) |
                       GOObjectKindSet(changemakeclip::kFormContentKind));
    mStrategy.RemoveKinds(GOObjectKindSet(changemakeclip::kGlyphContentKind) |
                          GOObjectKindSet(changemakeclip::kTilingContentKind) |
                          GOObjectKindSet(changemakeclip::kSoftMaskContentKind));
    // The walk must run from the top down, since the first usable object met becomes the mask and
    // those met later are clipped.
    mStrategy.SetContentOrder(GOProcessingStrategy::kLastToFirst);
    SetID(kVisitorID);
    SetFlags(changemakeclip::kWorkflowFlags);
    SetSubID(changemakeclip::kSubID);
}

GOVChangeMakeClip::GOVChangeMakeClip(const GOVChangeMakeClip& other)
    : GOVDefaultChange(other),
      mMask(other.mMask),
      mLevels(other.mLevels),
      mCollecting(other.mCollecting),
      mApplied(other.mApplied),
      mClipMap(other.mClipMap),
      mSources(other.mSources) {}

GOVChangeMakeClip::~GOVChangeMakeClip() = default;

GOVisitorBase* GOVChangeMakeClip::Clone() const {
    return new GOVChangeMakeClip(*this);
}

void GOVChangeMakeClip::GetName(GString& out) const {
    out = GString("Make mask");
}

void GOVChangeMakeClip::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeMakeClip::Validate(GString&) const {
    return true;
}

void GOVChangeMakeClip::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeMakeClip::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeMakeClip::ConfigurationCreated() {
    SetMessage(changemakeclip::kRecordMessage);
}

void GOVChangeMakeClip::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    ResetPage();
}

// Returns to the state before a page: no mask, no levels, and texts may be collected again.
// mSources must be dropped here because it holds bare pointers to objects that may just have been
// deleted.
void GOVChangeMakeClip::ResetPage() {
    mLevels.clear();
    mMask = nullptr;
    mCollecting = true;
    mApplied = false;
    mClipMap.RemoveAll();
    mSources.clear();
}

void GOVChangeMakeClip::TransformClip(GOClippingObject& clip, const GMatrix& matrix) {
    // A group has no matrix handled here, so the mapping goes down to its members, nested groups
    // included, and skips null ones.
    if (auto* group = dynamic_cast<GOClippingGroup*>(&clip)) {
        const GOClippingGroup::NestingScope scope;
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
            if (GOClippingObject* member = group->GetMember(i))
                TransformClip(*member, matrix);
        return;
    }
    if (auto* path = dynamic_cast<GOClipPath*>(&clip)) {
        // Concat adds the new matrix after the clip's own, so points go through the old mapping
        // first.
        GMatrix mapped = path->GetMatrix();
        mapped.Concat(matrix);
        path->SetMatrix(mapped);
    } else if (auto* text = dynamic_cast<GOClipText*>(&clip)) {
        GMatrix mapped = text->GetMatrix();
        mapped.Concat(matrix);
        text->SetMatrix(mapped);
    }
}

void GOVChangeMakeClip::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    Level level;
    // Page content is where the mask may apply; form levels inherit this from the level around
    // them.
    level.applies = true;
    mLevels.push_back(level);
}

void GOVChangeMakeClip::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    Level level;
    // A form inside a level that is not clipped is not clipped either, and neither is one entered
    // with no level open.
    level.applies = !mLevels.empty() && mLevels.back().applies;
    // A selected form is clipped as a whole, never inside.
    if (mMask.Get() != nullptr && formContent != nullptr)
        if (GOForm* form = formContent->GetForm())
            if (form->IsSelected())
                level.applies = false;
    // Pushed even for a null form content, so that the pop in LeaveFormContent has its match.
    mLevels.push_back(level);
}

void GOVChangeMakeClip::LeaveFormContent(GOFormContent* formContent) {
    if (!mLevels.empty())
        mLevels.pop_back();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeMakeClip::LeavePageContent(GOPageContent* pageContent) {
    // Only the end of the page tells whether the mask was used. If nothing was clipped, the
    // sources stay in place.
    if (mApplied) {
        for (auto source = mSources.rbegin(); source != mSources.rend(); ++source) {
            GOContent* owner = (*source)->GetOwner();
            if (owner == nullptr)
                continue;
            // The index is looked up for each source just before its deletion, because earlier
            // deletions shift the positions.
            const int32_t index = owner->IndexOf(*source);
            if (index >= 0)
                owner->DeleteAt(index);
        }
    }
    ResetPage();
    GOVDefaultChange::LeavePageContent(pageContent);
}

// Returns this level's copy of the mask, made at the first request, or null if the level is not
// clipped or there is no mask yet. The callers end the collecting of texts before they ask, so the
// mask no longer grows once a copy exists.
GOClippingObject* GOVChangeMakeClip::MaskForLevel() {
    if (mLevels.empty() || !mLevels.back().applies)
        return nullptr;
    Level& level = mLevels.back();
    if (level.copy.Get() != nullptr)
        return level.copy.Get();
    if (mMask.Get() == nullptr)
        return nullptr;
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return nullptr;
    GOCloneStrategyDeepClipping strategy(document->GetPDFDoc());
    std::unique_ptr<GOObject> copy = mMask->Clone(strategy);
    auto* clip = dynamic_cast<GOClippingObject*>(copy.get());
    if (clip == nullptr)
        return nullptr;
    // Ownership passes from the unique pointer to the shared reference. On a failed cast above,
    // the unique pointer still deletes the clone.
    copy.release();
    level.copy = GSharedObject<GOClippingObject>(clip);
    // A singular matrix inverts to the identity.
    GMatrix inverse;
    // The mask is in page space, so the inverse content matrix brings it into this content. In a
    // content scaled by 2, a mask edge at x = 100 becomes 50, which the content draws at 100
    // again.
    GOContextStack::TopContentMatrix().Inverted(inverse);
    TransformClip(*clip, inverse);
    return clip;
}

// Clips one element and returns false if no mask is available here. Elements that shared a clip go
// on sharing one: the first with clip C gets C combined with the mask, the result is stored under
// C, and the next element with C takes that stored result.
bool GOVChangeMakeClip::ApplyMask(GOElement& element) {
    GOClippingObject* mask = MaskForLevel();
    if (mask == nullptr)
        return false;
    GOClippingObject* old = element.GetClipState();
    if (old == nullptr) {
        element.SetClipState(mask);
    } else if (const GSharedObject<GOClippingObject>* mapped = mClipMap.Find(ClipKey{old})) {
        element.SetClipState(mapped->Get());
    } else {
        // Holds the old clip while AddClip changes the element's clip state, as its address is
        // still needed as the key.
        const GSharedObject<GOClippingObject> keep(old);
        element.AddClip(mask);
        mClipMap.Set(ClipKey{keep.Get()}, GSharedObject<GOClippingObject>(element.GetClipState()));
    }
    // Once an object has been clipped, later texts are clipped too instead of joining the mask.
    mCollecting = false;
    mApplied = true;
    return true;
}

GSharedObject<GOClippingObject> GOVChangeMakeClip::MakeClipText(GOText& text) const {
    GOGraphicsState state;
    text.FillGraphicsState(state);
    const GSharedObject<GOClipText> clip(new GOClipText(text));
    clip->SetFromGraphicsState(state);
    clip->SetMarkedContentState(text.GetMarkedContentState());
    clip->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    // Moves the text from its content's space to page space, so texts from different contents can
    // form one mask.
    TransformClip(*clip, GOContextStack::TopContentMatrix());
    return GSharedObject<GOClippingObject>(clip.Get());
}

int32_t GOVChangeMakeClip::ChangePath(GOPath* path) {
    // A path ends the run of texts: a text met later can no longer join an existing mask.
    mCollecting = false;
    if (mMask.Get() == nullptr) {
        if (IsInObjectGroup(*path))
            return 0;
        GOGraphicsState state;
        path->FillGraphicsState(state);
        const GSharedObject<GOClipPath> clip(new GOClipPath(*path));
        clip->SetFromGraphicsState(state);
        // A path that is only stroked clips by nonzero winding.
        if (clip->GetFillRule() == 0)
            clip->SetFillRule(1);
        clip->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        TransformClip(*clip, GOContextStack::TopContentMatrix());
        mMask = GSharedObject<GOClippingObject>(clip.Get());
        // Remembered for deletion at the end of the page. The result is 0 because the path itself
        // is not changed.
        mSources.push_back(path);
        return 0;
    }
    if (!ApplyMask(*path))
        return 0;
    AddOwnInstance();
    return 3;
}

// Handles a text by the state of the mask: with none it becomes the mask, after collecting has
// ended it is clipped, and otherwise it joins. With texts T3 and T2 above an image and T1 below
// it, T3 starts the mask, T2 turns it into a group of two, the image is clipped and ends the run,
// and T1 is clipped.
int32_t GOVChangeMakeClip::ChangeText(GOText* text) {
    if (mMask.Get() == nullptr) {
        if (IsInObjectGroup(*text))
            return 0;
        mMask = MakeClipText(*text);
        mSources.push_back(text);
        return 0;
    }
    if (!mCollecting) {
        if (!ApplyMask(*text))
            return 0;
        AddOwnInstance();
        return 3;
    }
    if (auto* group = dynamic_cast<GOTextClippingGroup*>(mMask.Get())) {
        // While texts are being collected, one in an object group is passed over, neither joined
        // nor clipped.
        if (IsInObjectGroup(*text))
            return 0;
        group->AddMember(MakeClipText(*text).Get(), false);
        mSources.push_back(text);
        return 0;
    }
    if (dynamic_cast<GOClipText*>(mMask.Get()) != nullptr) {
        if (IsInObjectGroup(*text))
            return 0;
        const GSharedObject<GOClippingObject> added = MakeClipText(*text);
        // A second text needs a group, which takes the single clip text as its first member and
        // replaces it as the mask.
        const GSharedObject<GOTextClippingGroup> group(new GOTextClippingGroup());
        group->AddMember(mMask.Get(), false);
        group->AddMember(added.Get(), false);
        mMask = GSharedObject<GOClippingObject>(group.Get());
        mSources.push_back(text);
    }
    return 0;
}

int32_t GOVChangeMakeClip::ChangeElement(GOElement* element) {
    // Other elements cannot form a mask but end the run of texts. One met before a mask exists
    // stays unclipped.
    mCollecting = false;
    if (!ApplyMask(*element))
        return 0;
    AddOwnInstance();
    return 3;
}

void CreateChangeMakeClip(GOVisitorRegistration&) {
    Register(new GOVChangeMakeClip());
}
