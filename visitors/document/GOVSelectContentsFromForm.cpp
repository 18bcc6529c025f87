/*
 * Gives everything painted inside a selected form one common answer, selected or deselected
 * according to mSelectAction, and lets objects elsewhere keep the selection they have. SelectForm
 * pushes one flag per entered form, SelectObject answers from the top flag and SelectOnLeaveForm
 * pops it, so entries and exits must pair up for the flags to match the nesting. The action is
 * held both in the member and in the settings table, and PublishValues and LoadSettings carry it
 * between the two.
 */
#include "visitors/document/GOVSelectContentsFromForm.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectcontentsfromform {

const int32_t kNameMessage = 473870;
const int32_t kSubID = 2;
const GBuffer kSelectActionKey("SelectAction");

} // namespace selectcontentsfromform
} // namespace

// The parentheses in mStack(1, 0) make one flag of value 0, the bottom entry for content outside
// forms; braces would make two entries.
GOVSelectContentsFromForm::GOVSelectContentsFromForm(int32_t selectAction)
    : mSelectAction(selectAction), mStack(1, 0) {
    SetID(kVisitorID);
    SetFlags(0);
    SetSubID(selectcontentsfromform::kSubID);
    PublishDefaults();
}

GOVSelectContentsFromForm::GOVSelectContentsFromForm(const GOVSelectContentsFromForm& other)
    : GOVDefaultSelect(other), mSelectAction(other.mSelectAction), mStack(1, 0) {}

GOVSelectContentsFromForm::~GOVSelectContentsFromForm() = default;

GOVisitorBase* GOVSelectContentsFromForm::Clone() const {
    return new GOVSelectContentsFromForm(*this);
}

int32_t GOVSelectContentsFromForm::GetVersion() const {
    return 1;
}

int32_t GOVSelectContentsFromForm::OperandCount() const {
    return 1;
}

void GOVSelectContentsFromForm::GetName(GString& out) const {
    LookupLocalizedString(selectcontentsfromform::kNameMessage, out);
}

void GOVSelectContentsFromForm::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSelectActionTag, mSelectAction);
}

bool GOVSelectContentsFromForm::ReadSettings(const GOTaggedRecord& record) {
    int32_t action = 0;
    // A record without the tag yields 0, kSelectContents, although the registered prototype starts
    // with kDeselectContents.
    if (!record.ReadLong(kSelectActionTag, action))
        action = 0;
    mSelectAction = action;
    PublishValues();
    return true;
}

void GOVSelectContentsFromForm::PublishDefaults() {
    DeclareSetting(selectcontentsfromform::kSelectActionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSelectAction)));
}

void GOVSelectContentsFromForm::PublishValues() {
    SetSetting(selectcontentsfromform::kSelectActionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSelectAction)));
}

void GOVSelectContentsFromForm::LoadSettings() {
    const int32_t* action =
        GetValueAs<int32_t>(GetSetting(selectcontentsfromform::kSelectActionKey).Get());
    mSelectAction = action ? *action : 0;
}

bool GOVSelectContentsFromForm::InsideSelectedForm() const {
    return !mStack.empty() && mStack.back() != 0;
}

bool GOVSelectContentsFromForm::SelectForm(GOForm* form) {
    // The flag is tested before the push, so it describes the surroundings of this form. If
    // selected form A holds form B, A pushes 1 and stays selected itself, while B pushes 1 and is
    // answered like any other content: false under kDeselectContents.
    if (InsideSelectedForm()) {
        mStack.push_back(1);
        return SelectObject(form);
    }
    const bool selected = form->IsSelected();
    mStack.push_back(selected ? 1 : 0);
    return selected;
}

bool GOVSelectContentsFromForm::SelectObject(GOObject* object) {
    if (InsideSelectedForm())
        return mSelectAction == kSelectContents;
    return object->IsSelected();
}

bool GOVSelectContentsFromForm::SelectOnLeaveForm(GOForm*) {
    if (!mStack.empty())
        mStack.pop_back();
    return false;
}

void CreateSelectContentsFromForm(GOVisitorRegistration&) {
    Register(new GOVSelectContentsFromForm(GOVSelectContentsFromForm::kDeselectContents));
}
