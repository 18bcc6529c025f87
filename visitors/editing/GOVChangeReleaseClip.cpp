/*
 * Takes the clip off page elements and leaves a painted path or text in its place. A clipping
 * object passed to ChangeClippingObject is only remembered, and the element visits then release an
 * element if its clip is remembered or the element itself is selected. ChangeElement does the
 * release, and MakeVisible builds the painted form, using a second list to avoid doing so twice.
 * Both lists belong to one page, so ChangeClippingObject and VisitGuarded call CheckPage before
 * touching them.
 */
#include "visitors/editing/GOVChangeReleaseClip.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <algorithm>
#include <memory>

namespace changereleaseclip {

const int32_t kRecordMessage = 4308120;
const uint32_t kWorkflowFlags = 16384;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kClippingObjectKind = 47;

// Compares addresses only and never dereferences an entry, so a null clip can be asked about too.
bool Holds(const std::vector<const GOClippingObject*>& list, const GOClippingObject* clip) {
    return std::find(list.begin(), list.end(), clip) != list.end();
}

} // namespace changereleaseclip

GOVChangeReleaseClip::GOVChangeReleaseClip() : mPageIndex(-1) {
    // With the walk going from last to first, the first element released from a shared clip is the
    // last one in content order. The painted clip goes in after that element and so follows the
    // other elements released from the same clip in that content.
    mStrategy.SetContentOrder(GOProcessingStrategy::kLastToFirst);
    mStrategy.AddKinds(GOObjectKindSet(changereleaseclip::kPageContentKind) |
                       GOObjectKindSet(changereleaseclip::kFormContentKind) |
                       GOObjectKindSet(changereleaseclip::kClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(changereleaseclip::kWorkflowFlags);
}

GOVChangeReleaseClip::GOVChangeReleaseClip(const GOVChangeReleaseClip& other)
    : GOVDefaultChange(other),
      mReleased(other.mReleased),
      mConverted(other.mConverted),
      mPageIndex(other.mPageIndex) {}

GOVChangeReleaseClip::~GOVChangeReleaseClip() = default;

GOVisitorBase* GOVChangeReleaseClip::Clone() const {
    return new GOVChangeReleaseClip(*this);
}

void GOVChangeReleaseClip::GetName(GString& out) const {
    out = GString("Release mask");
}

void GOVChangeReleaseClip::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeReleaseClip::Validate(GString&) const {
    return true;
}

void GOVChangeReleaseClip::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeReleaseClip::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeReleaseClip::ConfigurationCreated() {
    SetMessage(changereleaseclip::kRecordMessage);
}

void GOVChangeReleaseClip::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    mReleased.clear();
    mConverted.clear();
    // The value -1 also stands for "no page" in CheckPage. The lists are emptied here because a
    // new run that starts without a page would not see a change of index.
    mPageIndex = -1;
}

void GOVChangeReleaseClip::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

void GOVChangeReleaseClip::CheckPage() {
    const GOPage* page = GOContextStack::TopPage();
    const int32_t index = page != nullptr ? page->GetPageIndex() : -1;
    // Clips remembered or painted on the previous page must not count on this one, so both lists
    // are emptied together whenever the index changes.
    if (index != mPageIndex) {
        mPageIndex = index;
        mReleased.clear();
        mConverted.clear();
    }
}

void GOVChangeReleaseClip::VisitGuarded(GOElement* element) {
    CheckPage();
    if (element == nullptr)
        return;
    // Either condition is enough: an unselected element still passes if its clip was remembered
    // earlier on this page. An element without a clip may pass as selected, and ChangeElement then
    // returns 0 for it.
    if (!changereleaseclip::Holds(mReleased, element->GetClipState()) && !element->IsSelected())
        return;
    ChangeElement(element);
}

void GOVChangeReleaseClip::VisitShading(GOShading* shading) {
    VisitGuarded(shading);
}

void GOVChangeReleaseClip::VisitInlineImage(GOInlineImage* inlineImage) {
    VisitGuarded(inlineImage);
}

void GOVChangeReleaseClip::VisitImage(GOImage* image) {
    VisitGuarded(image);
}

void GOVChangeReleaseClip::VisitText(GOText* text) {
    VisitGuarded(text);
}

void GOVChangeReleaseClip::VisitPath(GOPath* path) {
    VisitGuarded(path);
}

void GOVChangeReleaseClip::EnterForm(GOForm* form) {
    VisitGuarded(form);
}

// Changes no element itself. The entry takes effect in VisitGuarded, so it reaches only elements
// visited after this call on the same page.
int32_t GOVChangeReleaseClip::ChangeClippingObject(GOClippingObject* clippingObject) {
    CheckPage();
    mReleased.push_back(clippingObject);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeReleaseClip::ChangeElement(GOElement* element) {
    GOClippingObject* clip = element->GetClipState();
    if (clip == nullptr)
        return 0;
    // Holds a reference until the method ends, so the clip does not depend on the element's own
    // reference when that is dropped below.
    const GSharedObject<GOClippingObject> keep(clip);
    MakeVisible(clip, *element);
    element->SetClipState(nullptr);
    AddOwnInstance();
    return 3;
}

void GOVChangeReleaseClip::MakeVisible(GOClippingObject* clip, GOContentObject& after) {
    if (changereleaseclip::Holds(mConverted, clip))
        return;
    // Recorded before anything is built, so a group is not expanded again for the next element it
    // clips, and a member shared by two groups is painted once.
    mConverted.push_back(clip);
    std::unique_ptr<GOElement> visible;
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    if (auto* text = dynamic_cast<GOClipText*>(clip)) {
        text->FillGraphicsState(state);
        // These overrides must follow FillGraphicsState, which would otherwise have the last word
        // on the clip, stroke and fill settings.
        state.SetTextClip(false);
        state.SetTextStroke(false);
        state.SetTextFill(1);
        visible = std::make_unique<GOText>(*text, state);
    } else if (auto* path = dynamic_cast<GOClipPath*>(clip)) {
        state.SetMatrixState(path->GetMatrixState());
        state.SetStroked(true);
        state.SetFillMode(0);
        visible = std::make_unique<GOPath>(*path, state);
    } else if (auto* group = dynamic_cast<GOClippingGroup*>(clip)) {
        const GOClippingGroup::NestingScope scope;
        // Each member is inserted directly after the same object, so going backwards keeps the
        // group's order: inserting members 2, 1, 0 yields object, 0, 1, 2.
        for (int32_t i = group->GetMemberCount() - 1; i >= 0; --i)
            if (GOClippingObject* member = group->GetMember(i))
                MakeVisible(member, after);
        return;
    }
    // A clip of another kind has no painted form; ChangeElement still takes it off the element.
    if (!visible)
        return;
    visible->SetMarkedContentState(clip->GetMarkedContentState());
    visible->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    if (GOContent* owner = after.GetOwnerContent())
        owner->InsertRelative(&after, std::move(visible), false);
}

void CreateChangeReleaseClip(GOVisitorRegistration&) {
    Register(new GOVChangeReleaseClip());
}
