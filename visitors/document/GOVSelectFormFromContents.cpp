/*
 * Carries the selection of content outward to the forms around it. SelectForm saves what was found
 * so far in the surrounding content and starts afresh, SelectContentObject records a selected
 * object in mFound, and SelectOnLeaveForm answers for the form and restores the outer state. The
 * answer is known only on leaving, so the calls made before that return false.
 */
#include "visitors/document/GOVSelectFormFromContents.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectformfromcontents {

const int32_t kNameMessage = 474550;
const int32_t kSubID = 2;
const GBuffer kOnlySelectFirstFormKey("OnlySelectFirstForm");

} // namespace selectformfromcontents
} // namespace

GOVSelectFormFromContents::GOVSelectFormFromContents(bool innermostOnly)
    : mInnermostOnly(innermostOnly), mFound(false) {
    SetID(kVisitorID);
    SetFlags(0);
    SetSubID(selectformfromcontents::kSubID);
    PublishDefaults();
}

GOVSelectFormFromContents::GOVSelectFormFromContents(const GOVSelectFormFromContents& other)
    : GOVDefaultSelect(other), mInnermostOnly(other.mInnermostOnly), mFound(false) {}

GOVSelectFormFromContents::~GOVSelectFormFromContents() = default;

GOVisitorBase* GOVSelectFormFromContents::Clone() const {
    return new GOVSelectFormFromContents(*this);
}

int32_t GOVSelectFormFromContents::GetVersion() const {
    return 1;
}

int32_t GOVSelectFormFromContents::OperandCount() const {
    return 1;
}

void GOVSelectFormFromContents::GetName(GString& out) const {
    LookupLocalizedString(selectformfromcontents::kNameMessage, out);
}

void GOVSelectFormFromContents::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kInnermostOnlyTag, mInnermostOnly);
}

bool GOVSelectFormFromContents::ReadSettings(const GOTaggedRecord& record) {
    bool innermostOnly = false;
    if (!record.ReadBool(kInnermostOnlyTag, innermostOnly))
        innermostOnly = false;
    // The record holds the member itself, whereas the settings table holds its negation:
    // innermost-only true is published as "OnlySelectFirstForm" false. A missing value gives false
    // for the member in both cases.
    mInnermostOnly = innermostOnly;
    PublishValues();
    return true;
}

void GOVSelectFormFromContents::PublishDefaults() {
    DeclareSetting(selectformfromcontents::kOnlySelectFirstFormKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(!mInnermostOnly)));
}

void GOVSelectFormFromContents::PublishValues() {
    SetSetting(selectformfromcontents::kOnlySelectFirstFormKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(!mInnermostOnly)));
}

void GOVSelectFormFromContents::LoadSettings() {
    const bool* onlyFirst =
        GetValueAs<bool>(GetSetting(selectformfromcontents::kOnlySelectFirstFormKey).Get());
    mInnermostOnly = onlyFirst ? !*onlyFirst : false;
}

bool GOVSelectFormFromContents::SelectForm(GOForm* form) {
    // The condition groups as (mFound || selected) ? 1 : 0. It must be saved before mFound is
    // cleared, or a selected object painted ahead of this form would be lost to the outer form.
    mStack.push_back(mFound || form->IsSelected() ? 1 : 0);
    mFound = false;
    return false;
}

bool GOVSelectFormFromContents::SelectContentObject(GOContentObject* contentObject) {
    if (!mFound && !contentObject->IsSelected())
        return false;
    mFound = true;
    return false;
}

bool GOVSelectFormFromContents::SelectObject(GOObject*) {
    return false;
}

bool GOVSelectFormFromContents::SelectOnLeaveForm(GOForm* form) {
    const bool found = mFound;
    const bool entered = !mStack.empty() && mStack.back() != 0;
    const bool around = entered || form->IsSelected();
    // Example: form A holds form B, and B holds the one selected object. Leaving B returns true
    // either way. With innermost-only set, mFound goes back to the saved 0 and A is not selected;
    // otherwise it stays true and A is selected too. A form B that is itself selected counts as
    // selected content of A in both modes.
    mFound = mInnermostOnly ? around : (found || around);
    if (!mStack.empty())
        mStack.pop_back();
    return found;
}

void CreateSelectFormFromContents(GOVisitorRegistration&) {
    Register(new GOVSelectFormFromContents(false));
}
