/*
 * Keeps the colour profile choices of an action list, one for each kind, and the lists of profiles
 * offered in the popups. Kinds come in pairs, an even source kind and the odd target kind after
 * it, and both share the list at kind / 2. SetChoice adds new profiles to that list, while
 * GetChoiceIndex and SelectChoice translate between choices and popup positions. While source and
 * target are linked, setting a source choice also sets its target.
 */
#include "actiontool/GmtCMMCategoryDataActionList.h"

#include "graphics/colour/GCICCProfile.h"

namespace {

const char* const kDefaultName = "(Default)";
const char* const kNoneName = "(None)";
// "(Default)" and the separator come before the list in the popups.
constexpr int32_t kDefaultEntries = 2;
constexpr int32_t kUsePreference = 0;

} // namespace

GmtCMMCategoryDataActionList::GmtCMMCategoryDataActionList(bool sameSourceAndTarget)
    : GotColorManagementCategoryDatabase(sameSourceAndTarget),
      mOffersDefaults(mEnabledState == kUsePreference) {}

// The base starts from the linked flag only; the assignment then copies the rest, including the
// value for the defaults.
GmtCMMCategoryDataActionList::GmtCMMCategoryDataActionList(
    const GmtCMMCategoryDataActionList& other)
    : GotColorManagementCategoryDatabase(other.mLinked), mOffersDefaults(false) {
    *this = other;
}

GmtCMMCategoryDataActionList&
GmtCMMCategoryDataActionList::operator=(const GmtCMMCategoryDataActionList& other) {
    if (&other == this)
        return *this;
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        mChoices[kind] = other.mChoices[kind];
    for (int32_t colour = 0; colour < kKindCount / 2; ++colour)
        mLists[colour] = other.mLists[colour];
    mOffersDefaults = other.mOffersDefaults;
    // Set directly, as SetLinked would also copy the source choices over the target ones.
    mLinked = other.mLinked;
    SetRenderingIntent(other.GetRenderingIntent());
    // Also derives again from the mode whether defaults are offered, so the mode has the last word
    // over the value copied above.
    SetEnabledState(other.GetEnabledState());
    SetSourceOverride(other.GetSourceOverride());
    SetTargetOverride(other.GetTargetOverride());
    return *this;
}

GmtCMMCategoryDataActionList::~GmtCMMCategoryDataActionList() = default;

void GmtCMMCategoryDataActionList::SetEnabledState(int32_t mode) {
    GotColorManagementCategoryDatabase::SetEnabledState(mode);
    mOffersDefaults = mode == kUsePreference;
}

bool GmtCMMCategoryDataActionList::IsActionListVariant() const {
    return true;
}

// With defaults and two profiles the entries are "(Default)", an empty separator and the two
// names, so the profiles start at index 2. With an empty list the separator is left out as well.
void GmtCMMCategoryDataActionList::GetChoiceNames(int32_t kind, GTable<GString>& out) const {
    out.RemoveAll();
    if (!IsKind(kind))
        return;
    const GTable<GOCMMProfileChoice>& list = mLists[kind / 2];
    if (mOffersDefaults) {
        out.Append(GString(kDefaultName));
        if (list.GetCount() > 0)
            out.Append(GString());
    }
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.Append(list[i].GetName());
}

// The reverse of SelectChoice: the second profile of the list has index 3 with defaults offered
// and 1 without. "(None)" and a choice that is not in the list both give -1.
int32_t GmtCMMCategoryDataActionList::GetChoiceIndex(int32_t kind) const {
    if (!IsKind(kind))
        return -1;
    const GOCMMProfileChoice& choice = mChoices[kind];
    if (choice.GetName() == GString(kNoneName))
        return -1;
    if (mOffersDefaults && choice.GetName() == GString(kDefaultName))
        return 0;
    const GTable<GOCMMProfileChoice>& list = mLists[kind / 2];
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i] == choice)
            return mOffersDefaults ? i + kDefaultEntries : i;
    }
    return -1;
}

void GmtCMMCategoryDataActionList::GetInfoText(GString& out) const {
    out = GString();
}

// Copies a source choice to its target while linked: kind 2 goes to kind 3. For an odd kind it
// does nothing, so a target can still be set on its own.
void GmtCMMCategoryDataActionList::FollowSource(int32_t kind) {
    if (kind % 2 == 0 && mLinked)
        mChoices[kind + 1] = mChoices[kind];
}

void GmtCMMCategoryDataActionList::SetChoice(const GOCMMProfileChoice& choice, int32_t kind) {
    if (!IsKind(kind))
        return;
    // A choice without a profile becomes the current one but is not offered in the list.
    if (!choice.GetProfile().IsNull()) {
        GTable<GOCMMProfileChoice>& list = mLists[kind / 2];
        bool known = false;
        for (int32_t i = 0; i < list.GetCount() && !known; ++i)
            known = list[i] == choice;
        if (!known)
            list.Append(choice);
    }
    mChoices[kind] = choice;
    FollowSource(kind);
}

// Does not check the kind, so callers have to do that first, as SelectChoice does.
void GmtCMMCategoryDataActionList::SetChoiceName(const char* name, int32_t kind) {
    mChoices[kind].SetName(GString(name));
    FollowSource(kind);
}

void GmtCMMCategoryDataActionList::SetProfile(const GSharedObject<GCICCProfile>& profile,
                                              int32_t kind) {
    SetChoice(GOCMMProfileChoice(profile), kind);
}

void GmtCMMCategoryDataActionList::SelectChoice(int32_t index, int32_t kind) {
    if (!IsKind(kind))
        return;
    if (index == -1) {
        SetChoiceName(kNoneName, kind);
        return;
    }
    if (mOffersDefaults) {
        if (index == 0) {
            SetChoiceName(kDefaultName, kind);
            return;
        }
        // Position 3 becomes list index 1. The separator at position 1 becomes -1, which the range
        // check below turns into "(None)".
        index -= kDefaultEntries;
    }
    const GTable<GOCMMProfileChoice>& list = mLists[kind / 2];
    if (index < 0 || index >= list.GetCount()) {
        SetChoiceName(kNoneName, kind);
        return;
    }
    mChoices[kind] = list[index];
    FollowSource(kind);
}

void GmtCMMCategoryDataActionList::SetLinked(bool linked) {
    GotColorManagementCategoryDatabase::SetLinked(linked);
    if (!linked)
        return;
    // Linking brings the targets in line with their sources at once; unlinking leaves all choices
    // as they are.
    for (int32_t kind = 0; kind < kKindCount; kind += 2)
        mChoices[kind + 1] = mChoices[kind];
    SetTargetOverride(mSourceOverride);
}

// For an invalid kind the output keeps its earlier content, so callers should not expect it to be
// cleared.
void GmtCMMCategoryDataActionList::GetChoice(int32_t kind, GOCMMProfileChoice& out) const {
    if (IsKind(kind))
        out = mChoices[kind];
}

void GmtCMMCategoryDataActionList::GetChoiceList(int32_t kind,
                                                 GTable<GOCMMProfileChoice>& out) const {
    if (IsKind(kind))
        out = mLists[kind / 2];
}
