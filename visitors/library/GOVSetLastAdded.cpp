/*
 * Sets or clears one user-flag bit on the objects it is handed, in a direction fixed by the mode
 * at construction. The constructor adds all content and clipping kinds to the strategy, so the
 * visit itself filters nothing. A clone copies the mode, so clones of the registered prototype
 * clear too; setting the mark takes an object constructed with a non-zero mode.
 */
#include "visitors/library/GOVSetLastAdded.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace setlastadded {

const int32_t kNameMessage = 494160;

} // namespace setlastadded
} // namespace

GOVSetLastAdded::GOVSetLastAdded(int32_t mode) : mMode(mode) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllClippingObjects));
    SetID(kVisitorID);
    SetFlags(0);
    SetSeverity(kDoNotLog);
}

GOVSetLastAdded::GOVSetLastAdded(const GOVSetLastAdded& other) = default;

GOVSetLastAdded::~GOVSetLastAdded() = default;

GOVisitorBase* GOVSetLastAdded::Clone() const {
    return new GOVSetLastAdded(*this);
}

int32_t GOVSetLastAdded::GetKind() const {
    return kInternal;
}

void GOVSetLastAdded::GetName(GString& out) const {
    LookupLocalizedString(setlastadded::kNameMessage, out);
}

void GOVSetLastAdded::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSetLastAdded::GetCategory() const {
    return 0;
}

// The mark goes into an object's user flags, which are not counted as a change here.
bool GOVSetLastAdded::ModifiesDocument() const {
    return false;
}

void GOVSetLastAdded::WriteSettings(const GOTaggedRecord&) const {}

// Succeeds without touching mMode, which keeps its constructed or copied value.
bool GOVSetLastAdded::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSetLastAdded::VisitObject(GOObject* object) {
    if (mMode != 0)
        object->SetUserFlags(kLastAddedFlag);
    else
        object->ClearUserFlags(kLastAddedFlag);
}

void CreateSetLastAdded() {
    Register(new GOVSetLastAdded(0));
}
