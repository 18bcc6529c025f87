/*
 * Works in two stages tied together by one list of replaced XObjects. The resource callback swaps
 * an XObject that has /Name for a copy, takes the key out of the copy and remembers it. The
 * element callbacks then compare the XObject an image or form draws against that list, by pointer,
 * and report a match. An element therefore counts as changed just when its resource was swapped
 * earlier in the same run. The list is emptied when the run finishes.
 */
#include "visitors/structure/GOVChangeRemoveNameFromForm.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removenamefromform {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xe3fe0000;
const int32_t kNameMessage = 476370;
const int32_t kFormMessage = 4312460;
const int32_t kImageMessage = 4312461;
const int32_t kFormResourceKind = 44;
const int32_t kImageResourceKind = 45;
const int32_t kChanged = 3;

} // namespace removenamefromform
} // namespace

GOVChangeRemoveNameFromForm::GOVChangeRemoveNameFromForm() : mForms(nullptr), mImages(nullptr) {
    // Contents are needed besides the two resource kinds because reports are made on the drawing
    // elements, not on the resources.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(removenamefromform::kImageResourceKind) |
                       GOObjectKindSet(removenamefromform::kFormResourceKind));
    SetID(kVisitorID);
    SetFlags(removenamefromform::kWorkflowFlags);
}

// The copies and both report configurations belong to one run, so a clone starts without them.
GOVChangeRemoveNameFromForm::GOVChangeRemoveNameFromForm(const GOVChangeRemoveNameFromForm& other)
    : GOVDefaultChange(other), mForms(nullptr), mImages(nullptr) {}

GOVChangeRemoveNameFromForm::~GOVChangeRemoveNameFromForm() = default;

GOVisitorBase* GOVChangeRemoveNameFromForm::Clone() const {
    return new GOVChangeRemoveNameFromForm(*this);
}

int32_t GOVChangeRemoveNameFromForm::GetVersion() const {
    return removenamefromform::kVersion;
}

void GOVChangeRemoveNameFromForm::GetName(GString& out) const {
    LookupLocalizedString(removenamefromform::kNameMessage, out);
}

void GOVChangeRemoveNameFromForm::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveNameFromForm::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveNameFromForm::FinishRun() {
    mCopies.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeRemoveNameFromForm::ConfigurationCreated() {
    mForms = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mForms, removenamefromform::kFormMessage);
    mImages = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mImages, removenamefromform::kImageMessage);
}

bool GOVChangeRemoveNameFromForm::IsCopy(const GOResource* resource) const {
    if (!resource)
        return false;
    for (const GSharedObject<GOResource>& copy : mCopies)
        if (copy.Get() == resource)
            return true;
    return false;
}

// The key is removed from the replacement, so the original dictionary keeps its /Name. When the
// replacement is no XObject or is the same object, nothing is edited or remembered.
int32_t GOVChangeRemoveNameFromForm::ChangeXObjectResource(GOXObjectResource* resource) {
    if (!resource || IsCopy(resource) || !resource->GetStream().GetDict().HasKey("Name"))
        return 0;
    const GSharedObject<GOResource> copy = mStrategy.ReplaceResource(resource);
    auto* xObject = dynamic_cast<GOXObjectResource*>(copy.Get());
    if (!xObject || xObject == resource)
        return 0;
    xObject->GetStream().GetDict().Remove("Name");
    // Holding a reference keeps the copy alive, so its address cannot be reused by another
    // resource and give IsCopy a false match.
    mCopies.push_back(copy);
    return removenamefromform::kChanged;
}

int32_t GOVChangeRemoveNameFromForm::ChangeImage(GOImage* image) {
    if (!image || !IsCopy(image->GetXObjectResource()))
        return 0;
    if (mImages && IsRecordEnabled(mImages))
        AddInstance(mImages);
    // The element counts as changed even when its report record is disabled or absent.
    return removenamefromform::kChanged;
}

int32_t GOVChangeRemoveNameFromForm::ChangeForm(GOForm*) {
    return 0;
}

// Forms are reported here and not in ChangeForm, so a form yields one instance, at its end.
int32_t GOVChangeRemoveNameFromForm::EndOfForm(GOForm* form) {
    if (!form || !IsCopy(form->GetXObjectResource()))
        return 0;
    if (mForms && IsRecordEnabled(mForms))
        AddInstance(mForms);
    return removenamefromform::kChanged;
}

void CreateChangeRemoveNameFromForm(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveNameFromForm);
}
