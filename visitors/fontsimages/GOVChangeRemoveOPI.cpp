#include "visitors/fontsimages/GOVChangeRemoveOPI.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAObject.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremoveopi {

const uint32_t kChangeRemoveOPIFlags = 0xE3FFF000u;
const int32_t kChangeRemoveOPIName = 400450;
const int32_t kRemovedMessage = 4308125;
const int32_t kChanged = 3;

} // namespace changeremoveopi
} // namespace

GOVChangeRemoveOPI::GOVChangeRemoveOPI() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(changeremoveopi::kChangeRemoveOPIFlags);
}

GOVChangeRemoveOPI::GOVChangeRemoveOPI(const GOVChangeRemoveOPI& other) = default;

GOVChangeRemoveOPI::~GOVChangeRemoveOPI() = default;

GOVisitorBase* GOVChangeRemoveOPI::Clone() const {
    return new GOVChangeRemoveOPI(*this);
}

void GOVChangeRemoveOPI::GetName(GString& out) const {
    LookupLocalizedString(changeremoveopi::kChangeRemoveOPIName, out);
}

void GOVChangeRemoveOPI::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveOPI::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveOPI::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemoveOPI::ChangeImage(GOImage* image) {
    if (!image || !GOVSelectObjectsWithOPI::IsOPIDictionary(image->GetOPI()))
        return 0;
    image->RemoveOPI();
    AddOwnInstance();
    return changeremoveopi::kChanged;
}

int32_t GOVChangeRemoveOPI::ChangeForm(GOForm* form) {
    if (!form || !GOVSelectObjectsWithOPI::IsOPIDictionary(form->GetOPI()))
        return 0;
    form->RemoveOPI();
    AddOwnInstance();
    return changeremoveopi::kChanged;
}

void GOVChangeRemoveOPI::ConfigurationCreated() {
    SetMessage(changeremoveopi::kRemovedMessage);
}

void CreateChangeRemoveOPI(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveOPI());
}
