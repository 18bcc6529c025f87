/*
 * Keeps the chosen ICC profile of each slot and the lists of profiles offered for them. Slots come
 * in pairs, an even source and the odd target after it, and a pair shares one offered list. While
 * the data is linked, setting a source also sets its target. The constructor fills empty slots
 * from the standard profiles, and later changes go through SetProfile or SelectChoice, which keep
 * the pairs in step.
 */
#include "profiles/items/GpetCMMCategoryDataProfile.h"

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"

namespace {

// The colour kind of each slot's offered list: Gray, RGB, CMYK, Lab.
constexpr int32_t kSlotKinds[GpetCMMCategoryDataProfile::kSlotCount] = {2, 2, 3, 3, 4, 4, 8, 8};
const char* const kNoneName = "(None)";

// Slot 4 is a source and slot 5 its target; both use offered list 4 / 2 = 5 / 2 = 2, the CMYK one.
bool IsSource(int32_t slot) {
    return slot % 2 == 0;
}

} // namespace

GpetCMMCategoryDataProfile::GpetCMMCategoryDataProfile(bool linked)
    : GotColorManagementCategoryDatabase(linked) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // Slots already holding a profile are kept. When linked, filling slot 0 also fills slot 1,
        // which this test then skips.
        if (!mChoices[slot].GetProfile().IsNull())
            continue;
        GOCMMProfileChoice::ProfileHandle standard;
        if (manipulation)
            standard = manipulation->GetDefaultProfile(kSlotKinds[slot]);
        if (!standard.IsNull() && standard->HasColorKind())
            SetProfile(standard, slot);
        else
            SelectChoice(-1, slot);
    }
}

GpetCMMCategoryDataProfile::~GpetCMMCategoryDataProfile() = default;

void GpetCMMCategoryDataProfile::GetChoiceNames(int32_t slot, GTable<GString>& out) const {
    out.RemoveAll();
    if (!IsSlot(slot))
        return;
    const GTable<GOCMMProfileChoice>& offered = mOffered[slot / 2];
    for (int32_t i = 0; i < offered.GetCount(); ++i)
        out.Append(offered[i].GetName());
}

// The result is -1 for a bad slot and for a choice not in the list, such as "(None)". Passing -1
// to SelectChoice selects "(None)" again.
int32_t GpetCMMCategoryDataProfile::GetChoiceIndex(int32_t slot) const {
    if (!IsSlot(slot))
        return -1;
    const GTable<GOCMMProfileChoice>& offered = mOffered[slot / 2];
    for (int32_t i = 0; i < offered.GetCount(); ++i) {
        if (offered[i] == mChoices[slot])
            return i;
    }
    return -1;
}

void GpetCMMCategoryDataProfile::GetInfoText(GString& out) const {
    out = GString();
}

// Does no range check; SetProfile and SelectChoice test the slot first. A change to a target is
// not carried back to its source.
void GpetCMMCategoryDataProfile::FollowSource(int32_t slot) {
    if (IsSource(slot) && mLinked)
        mChoices[slot + 1] = mChoices[slot];
}

void GpetCMMCategoryDataProfile::SetProfile(const GSharedObject<GCICCProfile>& profile,
                                            int32_t slot) {
    if (!IsSlot(slot))
        return;
    if (!profile.IsNull()) {
        const GOCMMProfileChoice offer(profile);
        GTable<GOCMMProfileChoice>& offered = mOffered[slot / 2];
        bool known = false;
        for (int32_t i = 0; i < offered.GetCount() && !known; ++i)
            known = offered[i] == offer;
        // The list is shared by source and target, so the same profile set on both is offered
        // once.
        if (!known)
            offered.Append(offer);
        mChoices[slot].SetProfile(profile);
    }
    // Runs for a null profile too: the slot keeps its choice, and a linked target is still brought
    // level with it.
    FollowSource(slot);
}

void GpetCMMCategoryDataProfile::SelectChoice(int32_t index, int32_t slot) {
    if (!IsSlot(slot))
        return;
    const GTable<GOCMMProfileChoice> offered = mOffered[slot / 2];
    if (index >= 0 && index < offered.GetCount()) {
        mChoices[slot] = offered[index];
    } else {
        GOCMMProfileChoice none;
        none.SetName(GString(kNoneName));
        mChoices[slot] = none;
    }
    FollowSource(slot);
}

// Linking overwrites the targets and the target override with the source side. Unlinking leaves
// the targets as they are.
void GpetCMMCategoryDataProfile::SetLinked(bool linked) {
    GotColorManagementCategoryDatabase::SetLinked(linked);
    if (!linked)
        return;
    for (int32_t slot = 0; slot < kSlotCount; slot += 2)
        mChoices[slot + 1] = mChoices[slot];
    SetTargetOverride(mSourceOverride);
}

// A bad slot leaves the caller's value untouched.
void GpetCMMCategoryDataProfile::GetChoice(int32_t slot, GOCMMProfileChoice& out) const {
    if (IsSlot(slot))
        out = mChoices[slot];
}

const GTable<GOCMMProfileChoice>& GpetCMMCategoryDataProfile::GetOffered(int32_t slot) const {
    // Being static, the empty table outlives the call, so the returned reference stays valid for a
    // bad slot.
    static const GTable<GOCMMProfileChoice> kNothing;
    return IsSlot(slot) ? mOffered[slot / 2] : kNothing;
}

void GpetCMMCategoryDataProfile::CopyFrom(const GpetCMMCategoryDataProfile& other) {
    if (&other == this)
        return;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        mChoices[slot] = other.mChoices[slot];
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        mOffered[kind] = other.mOffered[kind];
    // Assigned directly, since SetLinked(true) would replace the targets just copied with their
    // sources.
    mLinked = other.mLinked;
    SetEnabledState(other.GetEnabledState());
    SetRenderingIntent(other.GetRenderingIntent());
    SetSourceOverride(other.GetSourceOverride());
    SetTargetOverride(other.GetTargetOverride());
}
