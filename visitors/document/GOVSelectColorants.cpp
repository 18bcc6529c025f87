/*
 * Uses the page visit to change the page's colorant selection, steered by a single mode that is
 * stored under one tag. The mode also picks the description text.
 */
#include "visitors/document/GOVSelectColorants.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectcolorants {
const int32_t kNameMessage = 476360;
const int32_t kSelectAllMessage = 476361;
const int32_t kDeselectAllMessage = 476362;
} // namespace selectcolorants
} // namespace

GOVSelectColorants::GOVSelectColorants(int32_t mode) : mMode(mode) {
    SetID(kVisitorID);
}

GOVSelectColorants::GOVSelectColorants(const GOVSelectColorants& other) = default;

GOVSelectColorants::~GOVSelectColorants() = default;

GOVisitorBase* GOVSelectColorants::Clone() const {
    return new GOVSelectColorants(*this);
}

void GOVSelectColorants::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, mMode);
}

bool GOVSelectColorants::ReadSettings(const GOTaggedRecord& record) {
    int32_t mode = 0;
    // A record without the tag leaves the current mode in place. Any number is accepted, including
    // ones outside the two named modes.
    if (record.ReadLong(kModeTag, mode))
        mMode = mode;
    return true;
}

void GOVSelectColorants::GetName(GString& out) const {
    LookupLocalizedString(selectcolorants::kNameMessage, out);
}

void GOVSelectColorants::GetDescription(GString& out) const {
    switch (mMode) {
    case kSelectAll:
        LookupLocalizedString(selectcolorants::kSelectAllMessage, out);
        break;
    case kDeselectAll:
        LookupLocalizedString(selectcolorants::kDeselectAllMessage, out);
        break;
    default:
        LookupLocalizedString(selectcolorants::kNameMessage, out);
        break;
    }
}

bool GOVSelectColorants::SelectPage(GOPage* page) {
    // Modes other than the two named ones clear the colorants like kDeselectAll but answer false:
    // mode 2 empties the selection and returns false, mode 1 empties it and returns true.
    if (mMode == kSelectAll)
        page->SetAllColorants();
    else
        page->SetNoColorants();
    return mMode == kDeselectAll;
}

void CreateSelectColorants(GOVisitorRegistration&) {
    auto* visitor = new GOVSelectColorants(GOVSelectColorants::kSelectAll);
    visitor->SetID(GOVSelectColorants::kVisitorID);
    // The constructor sets the ID but not the flags, so they are given here, before the visitor is
    // registered.
    visitor->SetFlags(0);
    Register(visitor);
}
