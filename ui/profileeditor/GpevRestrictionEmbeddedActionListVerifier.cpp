/*
 * Decides whether an action list may serve as a restriction, first by its actions and then by its
 * name. Verify returns true when the list is refused and fills the message with the reason; false
 * means it is accepted and leaves the message alone. CheckName can also be called by itself when
 * only the name matters.
 */
#include "ui/profileeditor/GpevRestrictionEmbeddedActionListVerifier.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/items/GpetActionListUse.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/actionlisteditor/GmvActionListUse.h"

namespace {

constexpr int32_t kRestrictingUse = 2;

} // namespace

GpevRestrictionEmbeddedActionListVerifier::GpevRestrictionEmbeddedActionListVerifier(
    GpetRestrictionsTool& restrictions)
    : mRestrictions(restrictions), mNewRestriction(true),
      mRestriction(GpetRestrictionsTool::kNotRestricted) {}

GpevRestrictionEmbeddedActionListVerifier::GpevRestrictionEmbeddedActionListVerifier(
    GpetRestrictionsTool& restrictions, int32_t restriction)
    : mRestrictions(restrictions), mNewRestriction(false), mRestriction(restriction) {}

GpevRestrictionEmbeddedActionListVerifier::~GpevRestrictionEmbeddedActionListVerifier() = default;

int32_t GpevRestrictionEmbeddedActionListVerifier::CheckName(GmActionList& list) const {
    GString name;
    list.GetName(name);
    // The trimmed copy serves only the test for a blank name. The comparisons below use the name
    // as it stands, with its surrounding blanks.
    GString trimmed(name);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.IsEmpty())
        return kNameEmpty;
    // The restriction's own name is accepted before the loop, because GetAllIds lists this
    // restriction too and the loop would report its unchanged name as taken.
    if (!mNewRestriction) {
        try {
            if (name == mRestrictions.GetName(mRestriction))
                return kNameUsable;
        } catch (const GException&) {
            // A restriction deleted meanwhile has no name of its own to keep.
        }
    }
    GTable<int32_t> ids;
    mRestrictions.GetAllIds(ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (mRestrictions.GetName(ids[i]) == name)
            return kNameTaken;
    }
    return kNameUsable;
}

bool GpevRestrictionEmbeddedActionListVerifier::Verify(GmActionList& list, GString& message) {
    // The use check comes first, so a list that fails on both counts is reported for its actions
    // and not for its name.
    const int32_t code = GetActionListUseError(kRestrictingUse, list);
    if (code != 0) {
        GetActionListUseErrorText(code, message);
        return true;
    }
    switch (CheckName(list)) {
    case kNameEmpty:
        message = GetLocalizedString(kNameEmptyText);
        return true;
    case kNameTaken: {
        GString name;
        list.GetName(name);
        message = GetLocalizedString(kNameTakenText);
        message.ReplaceArgs(name);
        return true;
    }
    default:
        return false;
    }
}

GAutoPtr<GmtActionListVerifier> NewRestrictionVerifier(GpetRestrictionsTool& restrictions) {
    return GAutoPtr<GmtActionListVerifier>(
        new GpevRestrictionEmbeddedActionListVerifier(restrictions));
}
