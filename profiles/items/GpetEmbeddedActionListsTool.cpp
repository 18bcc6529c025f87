#include "profiles/items/GpetEmbeddedActionListsTool.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetActionListUse.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {

const GName kVariablesKey("Variables");
const GName kEnabledKey("Enabled");

constexpr int32_t kActionListFileType = 5;
constexpr int32_t kSaveSelectionID = 4830;
constexpr int32_t kConfigurationErrorsText = 11022020;

int32_t ListOfKind(int32_t kind) {
    return kind == 1 || kind == 2 ? kind : 0;
}

// The tree owns its visitors only as far as whoever built it deletes them.
class TreeGuard {
public:
    ~TreeGuard() { GmtVisitorNode::DeleteTree(mRoot); }
    GmtVisitorNode& Root() { return mRoot; }

private:
    GmtVisitorNode mRoot;
};

GString ConfigurationErrorsMessage(const GString& listName) {
    GString message = GetLocalizedString(kConfigurationErrorsText);
    message.ReplaceArgs(listName);
    return message;
}

} // namespace

GpetEmbeddedActionListsTool::GpetEmbeddedActionListsTool(int32_t kind, GmProfile& profile)
    : mReadingProfile(&profile), mWritingProfile(&profile), mKind(kind), mList(ListOfKind(kind)) {}

GpetEmbeddedActionListsTool::GpetEmbeddedActionListsTool(int32_t kind, GmProfile& profile, ReadOnly)
    : mReadingProfile(&profile), mWritingProfile(nullptr), mKind(kind), mList(ListOfKind(kind)) {}

GpetEmbeddedActionListsTool::~GpetEmbeddedActionListsTool() = default;

int32_t GpetEmbeddedActionListsTool::Count() const {
    return mReadingProfile->CountEmbeddedLists(mList);
}

void GpetEmbeddedActionListsTool::AfterChange() {
    mNames.RemoveAll();
    mEnabledFlags.RemoveAll();
    mValidationState = kNotValidated;
    Notify();
}

void GpetEmbeddedActionListsTool::Append(const GPathName& path, int32_t restrictionID) {
    if (!Writer())
        return;
    Writer()->AppendEmbeddedList(mList, restrictionID, path);
    AfterChange();
}

int32_t GpetEmbeddedActionListsTool::CheckUse(const GPathName& path) const {
    GmAcquiredActionList acquired(path);
    GmActionList* list = acquired.GetActionList();
    if (!acquired.IsValid() || !list || !list->IsValid())
        return kActionListNotReadable;
    return GetActionListUseError(mKind, *list);
}

int32_t GpetEmbeddedActionListsTool::Replace(int32_t index, const GPathName& path) {
    const int32_t code = CheckUse(path);
    // The profile's insertion pads a list with empty elements up to an index beyond its end, so
    // such an index must not get that far.
    if (code != kActionListUsable || !Writer() || index < 0 || index >= Count())
        return code;
    const bool enabled = mReadingProfile->IsEmbeddedListEnabled(mList, index);
    GString variable;
    GetEnablingVariable(index, variable);
    const int32_t restriction =
        mKind == 2 ? -1 : mReadingProfile->GetEmbeddedListRestriction(mList, index);
    Writer()->RemoveEmbeddedList(mList, index);
    Writer()->InsertEmbeddedList(mList, index, restriction, path);
    Writer()->SetEmbeddedListEnabled(mList, index, enabled);
    WriteEnablingVariable(index, variable);
    AfterChange();
    return kActionListUsable;
}

void GpetEmbeddedActionListsTool::Remove(int32_t index) {
    if (!Writer() || index < 0 || index >= Count())
        return;
    Writer()->RemoveEmbeddedList(mList, index);
    AfterChange();
}

void GpetEmbeddedActionListsTool::Export(int32_t index, const GPathName& destination) {
    if (index < 0 || index >= Count())
        return;
    GPathName cached;
    mReadingProfile->GetEmbeddedListPath(mList, index, cached);
    // An element that holds no stream has no file to give.
    if (cached.IsEmpty())
        return;
    cached.CopyFile(destination, true, true);
    GPathName copy = destination;
    copy.SetFileType(FindFileType(kActionListFileType), false);
}

void GpetEmbeddedActionListsTool::MoveUp(int32_t index) {
    Move(index, -1);
}

void GpetEmbeddedActionListsTool::MoveDown(int32_t index) {
    Move(index, 1);
}

void GpetEmbeddedActionListsTool::Move(int32_t index, int32_t step) {
    if (!Writer() || index < 0 || index >= Count())
        return;
    const GTable<int32_t> group =
        IndicesOfRestriction(mReadingProfile->GetEmbeddedListRestriction(mList, index));
    const int32_t position = group.IndexOf(index);
    const int32_t other = position + step;
    if (position < 0 || other < 0 || other >= group.GetCount())
        return;
    Writer()->SwapEmbeddedLists(mList, index, group[other]);
    AfterChange();
}

void GpetEmbeddedActionListsTool::SetEnabled(int32_t index, bool enabled) {
    if (!Writer())
        return;
    Writer()->SetEmbeddedListEnabled(mList, index, enabled);
    AfterChange();
}

void GpetEmbeddedActionListsTool::SetEnablingVariable(int32_t index, const GString& variableName) {
    if (!Writer() || index < 0 || index >= Count())
        return;
    WriteEnablingVariable(index, variableName);
    // The names and flags do not depend on the binding: only the validation is due again.
    mValidationState = kNotValidated;
    Notify();
}

void GpetEmbeddedActionListsTool::WriteEnablingVariable(int32_t index,
                                                        const GString& variableName) {
    GAStream stream;
    if (!mReadingProfile->GetEmbeddedListEntry(mList, index, stream))
        return;
    const GADict dict = stream.GetDict();
    if (variableName.IsEmpty()) {
        dict.Remove(kVariablesKey);
        return;
    }
    GOVariableBindings bindings;
    bindings.Rebind(kEnabledKey, &variableName);
    dict.Put(kVariablesKey, bindings.Write(mReadingProfile->GetDict().GetDoc()));
}

void GpetEmbeddedActionListsTool::ReplaceRestriction(int32_t oldID, int32_t newID) {
    if (!Writer())
        return;
    const GTable<int32_t> indices = IndicesOfRestriction(oldID);
    for (int32_t i = 0; i < indices.GetCount(); ++i)
        Writer()->SetEmbeddedListRestriction(mList, indices[i], newID);
    // Which entries belong together does not change, so neither do the caches nor the
    // validation.
    Notify();
}

const GTable<GString>& GpetEmbeddedActionListsTool::GetNames() {
    if (mNames.GetCount() != Count())
        mReadingProfile->GetEmbeddedListNames(mList, mNames);
    return mNames;
}

const GTable<bool>& GpetEmbeddedActionListsTool::GetEnabledFlags() {
    if (mEnabledFlags.GetCount() != Count())
        mReadingProfile->GetEmbeddedListFlags(mList, mEnabledFlags);
    return mEnabledFlags;
}

void GpetEmbeddedActionListsTool::GetEnablingVariable(int32_t index, GString& out) const {
    out = GString();
    GAStream stream;
    if (!mReadingProfile->GetEmbeddedListEntry(mList, index, stream))
        return;
    const GAObject stored = stream.GetDict().Get(kVariablesKey);
    if (stored.IsNull())
        return;
    GOVariableBindings bindings;
    bindings.Read(stored);
    if (const GString* name = bindings.Find(kEnabledKey))
        out = *name;
}

bool GpetEmbeddedActionListsTool::HasEnablingVariables() const {
    const int32_t count = Count();
    GString variable;
    for (int32_t i = 0; i < count; ++i) {
        GetEnablingVariable(i, variable);
        if (!variable.IsEmpty())
            return true;
    }
    return false;
}

GTable<int32_t> GpetEmbeddedActionListsTool::GetRestrictionIDs() const {
    GTable<int32_t> ids;
    const int32_t count = Count();
    for (int32_t i = 0; i < count; ++i)
        ids.Append(mReadingProfile->GetEmbeddedListRestriction(mList, i));
    return ids;
}

GTable<int32_t> GpetEmbeddedActionListsTool::IndicesOfRestriction(int32_t restrictionID) const {
    GTable<int32_t> indices;
    const int32_t count = Count();
    for (int32_t i = 0; i < count; ++i)
        if (mReadingProfile->GetEmbeddedListRestriction(mList, i) == restrictionID)
            indices.Append(i);
    return indices;
}

bool GpetEmbeddedActionListsTool::Validate(GString& message) {
    if (mValidationState == kNotValidated)
        RunValidation();
    message = mValidationMessage;
    return mValidationState == kValid;
}

void GpetEmbeddedActionListsTool::RunValidation() {
    GOVTable table;
    GTable<GString> names;
    GTable<int32_t> counts;
    const int32_t entries = Count();
    GString variable;
    for (int32_t i = 0; i < entries; ++i) {
        GetEnablingVariable(i, variable);
        if (!mReadingProfile->IsEmbeddedListEnabled(mList, i) && variable.IsEmpty())
            continue;
        GPathName path;
        mReadingProfile->GetEmbeddedListPath(mList, i, path);
        if (path.IsEmpty())
            continue;
        GmAcquiredActionList acquired(path);
        GmActionList* list = acquired.GetActionList();
        if (!acquired.IsValid() || !list || !list->IsValid())
            continue;
        GString name;
        list->GetName(name);
        names.Append(name);
        TreeGuard tree;
        if (BuildTree(*list, tree.Root(), nullptr) != 0) {
            mValidationState = kInvalid;
            mValidationMessage = ConfigurationErrorsMessage(name);
            return;
        }
        int32_t added = ExpandVisitorTree(tree.Root(), table);
        // A restricting list keeps its selection for the items it restricts: the save at its end
        // is the profile's business, not part of the run.
        const GTable<GOVisitorBase*>& visitors = table.Visitors();
        if (mKind == 2 && added > 0 &&
            visitors[visitors.GetCount() - 1]->GetID() == kSaveSelectionID) {
            table.RemoveAt(visitors.GetCount() - 1);
            --added;
        }
        counts.Append(added);
    }

    GString why;
    int32_t failing = -1;
    if (table.Validate(why, failing, true) == GOVTable::kValid) {
        mValidationState = kValid;
        mValidationMessage = GString();
        return;
    }
    GString culprit;
    int32_t sum = 0;
    for (int32_t i = 0; i < counts.GetCount(); ++i) {
        sum += counts[i];
        if (sum >= failing) {
            culprit = names[i];
            break;
        }
    }
    mValidationState = kInvalid;
    mValidationMessage = ConfigurationErrorsMessage(culprit);
}
