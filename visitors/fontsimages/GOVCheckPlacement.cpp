/*
 * Records an instance for every element, clipping text and clipping path that reaches it, without
 * testing the object itself. Which objects count is decided by the select a derived class
 * attaches, and the derived class also supplies the visitor ID and the messages.
 */
#include "visitors/fontsimages/GOVCheckPlacement.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"

namespace checkplacement {

const uint32_t kWorkflowFlags = 0x4000;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kClippingObjectKind = 47;

} // namespace checkplacement

// Attaches no select, so a derived constructor has to do that once its own settings are in place.
GOVCheckPlacementBase::GOVCheckPlacementBase(int32_t id, int32_t nameMessage,
                                             int32_t recordMessage)
    : mNameMessage(nameMessage), mRecordMessage(recordMessage) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkplacement::kPageContentKind) |
                       GOObjectKindSet(checkplacement::kFormContentKind) |
                       GOObjectKindSet(checkplacement::kClippingObjectKind));
    SetID(id);
    SetFlags(checkplacement::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckPlacementBase::GOVCheckPlacementBase(const GOVCheckPlacementBase& other) = default;

void GOVCheckPlacementBase::GetDescription(GString& out) const {
    // The name message doubles as the description.
    LookupLocalizedString(mNameMessage, out);
}

void GOVCheckPlacementBase::CheckElement(GOElement*) {
    AddOwnInstance();
}

void GOVCheckPlacementBase::CheckClipText(GOClipText*) {
    AddOwnInstance();
}

void GOVCheckPlacementBase::CheckClipPath(GOClipPath*) {
    AddOwnInstance();
}

void GOVCheckPlacementBase::ConfigurationCreated() {
    SetMessage(mRecordMessage);
}
