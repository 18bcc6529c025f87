/*
 * Edits the restrictions of one profile through a table of pointers: the first entry is a built-in
 * object owned here, the others belong to the editor's item list of category 116. Changes look the
 * id up first, then check its membership in the category where one is involved, then alter profile
 * and items, and notify observers last. Which restrictions a category uses is stored in the
 * profile; the selection per category is remembered only here. Removing or replacing a restriction
 * also carries the items or embedded lists that name it along. Export goes through a temporary
 * file into the file manager's database.
 */
#include "profiles/items/GpetRestrictionsTool.h"

#include "core/containers/GTreeNode.h"
#include "core/containers/GTreePath.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtFilter.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetRestriction.h"
#include "visitors/framework/GOVariableBindings.h"

#include <algorithm>

namespace {

// Category 100 lies outside this range, so GetAvailable offers nothing for it, yet its "not
// restricted" entry can still be bound to a variable, which is why UsesEnablingVariables starts
// one category earlier.
constexpr int32_t kFirstRestrictable = 101;
constexpr int32_t kLastRestrictable = 113;
constexpr int32_t kGeneralPDFCategory = 100;
constexpr int32_t kGpetRestrictionsToolListCategory = 113;
constexpr int32_t kRestrictionCategory = 116;
constexpr int32_t kGpetRestrictionsToolChangeLists = 0;
constexpr int32_t kGpetRestrictionsToolCheckLists = 1;
constexpr int32_t kGpetRestrictionsToolRestrictingLists = 2;
constexpr int32_t kGpetRestrictionsToolActionListFileType = 5;
constexpr int32_t kTemporaryFolder = -2;
// Mask of SanitizeFileName: every character Windows refuses in file names.
constexpr int32_t kWindowsFileNameSet = 4;
constexpr int32_t kMaxFileNameUnits = 255;

const GName kGpetRestrictionsToolVariablesKey("Variables");
const GName kGpetRestrictionsToolEnabledKey("Enabled");

// A name from a profile may hold anything: it must not leave the folder it is put in.
GString FileSafe(const GString& name) {
    // Refused characters are replaced, not dropped, so "a/b" becomes "a_b" and stays one path
    // component.
    GString safe(name);
    SanitizeFileName(safe, kWindowsFileNameSet, u'_');
    return safe.Mid(0, kMaxFileNameUnits);
}

} // namespace

GpetRestrictionsTool::GpetRestrictionsTool(GpetProfileEditorTool& editor)
    : mEditor(editor), mBuiltIn(std::make_unique<GpetRestriction>()) {
    // The defaults must come first, since they would reset the id to 0 and clear the name. The
    // built-in restriction is appended before the stored ones and so stays at index 0, which
    // Remove relies on when it starts a loop at 1.
    mBuiltIn->SetDefaults();
    mBuiltIn->SetOwnID(kNotRestricted);
    mBuiltIn->SetName(GetLocalizedString(GpetException::kNotRestricted));
    mBuiltIn->SetListIndex(-1);
    mRestrictions.Append(mBuiltIn.get());
    // The table borrows these pointers from the editor's list. They survive growth of that list,
    // because the items are held by unique_ptr, but not the deletion of an item, so Remove has to
    // drop an entry here too.
    if (GpetItemList* items = mEditor.FindItems(kRestrictionCategory))
        for (const std::unique_ptr<GpetProfileItem>& item : *items)
            if (item->GetID() == GpetRestriction::kTypeID)
                if (auto* restriction = dynamic_cast<GpetRestriction*>(item.get()))
                    mRestrictions.Append(restriction);
}

GpetRestrictionsTool::~GpetRestrictionsTool() = default;

// Asks the editor each time instead of keeping the pointer; the editor must have a profile
// whenever this is called.
GmProfile& GpetRestrictionsTool::Profile() const {
    return *mEditor.GetProfile();
}

bool GpetRestrictionsTool::IsRestrictable(int32_t category) {
    return category >= kFirstRestrictable && category <= kLastRestrictable;
}

bool GpetRestrictionsTool::IsVersion4() const {
    return Profile().GetMajorVersion() == 4;
}

void GpetRestrictionsTool::Send(int32_t kind, int32_t category, int32_t first, int32_t second) {
    const GpetRestrictionsToolNotification notification{kind, category, first, second};
    Notify(kind, notification);
}

// Throws instead of returning -1, so a bare IndexOf(id) elsewhere serves as the check that the id
// exists. Should two restrictions share an id, the first one is found.
int32_t GpetRestrictionsTool::IndexOf(int32_t id) const {
    for (int32_t i = 0; i < mRestrictions.GetCount(); ++i)
        if (mRestrictions[i]->GetOwnID() == id)
            return i;
    throw GpetException(GpetException::kNoSuchRestriction);
}

GpetRestriction& GpetRestrictionsTool::At(int32_t id) const {
    return *mRestrictions[IndexOf(id)];
}

void GpetRestrictionsTool::CheckNotBuiltIn(int32_t id) const {
    // An unknown id is reported as such before the built-in one is refused; -1 passes this lookup
    // because the built-in restriction is in the table.
    IndexOf(id);
    if (id == kNotRestricted)
        throw GpetException(GpetException::kBuiltInRestriction);
}

void GpetRestrictionsTool::GetAllIds(GTable<int32_t>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; i < mRestrictions.GetCount(); ++i)
        out.Append(mRestrictions[i]->GetOwnID());
}

GString GpetRestrictionsTool::GetName(int32_t id) const {
    return At(id).GetName();
}

int32_t GpetRestrictionsTool::GetActionListIndex(int32_t id) const {
    return At(id).GetListIndex();
}

bool GpetRestrictionsTool::GetReuseSelection(int32_t id) const {
    return At(id).GetReuseSelection();
}

void GpetRestrictionsTool::GetCategoryRestrictions(int32_t category, GTable<int32_t>& out) const {
    Profile().GetRestrictionIDs(category, out);
    // The result is therefore not empty, which lets GetSelected take ids[0] without a test.
    if (out.GetCount() == 0)
        out.Append(kNotRestricted);
}

void GpetRestrictionsTool::VerifyInCategory(int32_t category, int32_t id,
                                            bool mustBePresent) const {
    GTable<int32_t> ids;
    GetCategoryRestrictions(category, ids);
    // The test sees the implied -1 as well: in a category without entries, "not restricted" counts
    // as present and cannot be added again.
    const bool present = ids.IndexOf(id) >= 0;
    if (mustBePresent && !present)
        throw GpetException(GpetException::kRestrictionNotInCategory);
    if (!mustBePresent && present)
        throw GpetException(GpetException::kRestrictionAlreadyInCategory);
}

void GpetRestrictionsTool::GetAvailable(int32_t category, GTable<int32_t>& out) const {
    out.RemoveAll();
    if (!IsRestrictable(category))
        return;
    GTable<int32_t> used;
    GetCategoryRestrictions(category, used);
    // The built-in restriction is offered like the others: with -1, 1 and 2 known and only 2 used
    // in the category, the result is -1 and 1.
    for (int32_t i = 0; i < mRestrictions.GetCount(); ++i) {
        const int32_t id = mRestrictions[i]->GetOwnID();
        if (used.IndexOf(id) < 0)
            out.Append(id);
    }
}

int32_t GpetRestrictionsTool::GetSelected(int32_t category) {
    if (!IsRestrictable(category))
        return kNotRestricted;
    // A remembered id is returned without checking it again. RemoveFromCategory and
    // ReplaceInCategory keep it valid by calling Select after they change the entries.
    const auto found = mSelected.find(category);
    if (found != mSelected.end())
        return found->second;
    GTable<int32_t> ids;
    GetCategoryRestrictions(category, ids);
    mSelected[category] = ids[0];
    return ids[0];
}

void GpetRestrictionsTool::Select(int32_t category, int32_t id) {
    IndexOf(id);
    VerifyInCategory(category, id, true);
    // Selecting what is already selected sends nothing, so an observer that answers a selection by
    // selecting the same id does not loop.
    if (id == GetSelected(category))
        return;
    mSelected[category] = id;
    Send(kSelected, category, id, id);
}

void GpetRestrictionsTool::EnsureEntries(int32_t category) {
    GmProfile& profile = Profile();
    GTable<int32_t> ids;
    profile.GetRestrictionIDs(category, ids);
    // Makes the implied -1 a real entry before another is added or changed. Without it, adding id
    // 5 to a category that reads as [-1] would leave [5], and "not restricted" would silently drop
    // out.
    if (IsVersion4() && ids.GetCount() == 0)
        profile.AddRestriction(category, kNotRestricted);
}

bool GpetRestrictionsTool::IsEnabled(int32_t category, int32_t id) const {
    IndexOf(id);
    VerifyInCategory(category, id, true);
    const GmProfile& profile = Profile();
    // A version-4 category without entries reads as its switch says, like one of version 3.
    if (IsVersion4() && profile.IndexOfRestriction(category, id) >= 0)
        return profile.IsRestrictionEnabled(category, id);
    return profile.IsCategoryOn(category);
}

void GpetRestrictionsTool::SetEnabled(int32_t category, int32_t id, bool on) {
    IndexOf(id);
    VerifyInCategory(category, id, true);
    if (on == IsEnabled(category, id))
        return;
    GmProfile& profile = Profile();
    // After the membership check the id is either a stored entry or the implied -1, which
    // EnsureEntries stores, so there is an entry to switch. Outside version 4 the category has a
    // single switch for everything in it.
    if (IsVersion4()) {
        EnsureEntries(category);
        profile.SetRestrictionEnabled(category, id, on);
    } else {
        profile.SetCategoryOn(category, on);
    }
    Send(kEnabledChanged, category, id, id);
}

void GpetRestrictionsTool::GetEnablingVariable(int32_t category, int32_t id, GString& out) const {
    IndexOf(id);
    VerifyInCategory(category, id, true);
    // Cleared first, so a profile that is not version 4 gives an empty name and not the caller's
    // old text.
    out = GString();
    if (IsVersion4())
        GetEntryEnablingVariable(Profile(), category, id, out);
}

void GpetRestrictionsTool::SetEnablingVariable(int32_t category, int32_t id, const GString& name) {
    IndexOf(id);
    VerifyInCategory(category, id, true);
    // A version-3 profile is raised first, even for an empty name, because the variables are read
    // back in version 4 only. The ids are checked before this, so a refused call does not change
    // the version.
    UpgradeToVersion4();
    EnsureEntries(category);
    GmProfile& profile = Profile();
    // An empty name overwrites the bindings with a default-constructed object; any other name
    // replaces them with a new set that binds just the "Enabled" key.
    if (name.IsEmpty()) {
        profile.SetRestrictionValue(category, id, kGpetRestrictionsToolVariablesKey, GAObject());
        return;
    }
    GOVariableBindings bindings;
    bindings.Rebind(kGpetRestrictionsToolEnabledKey, &name);
    profile.SetRestrictionValue(category, id, kGpetRestrictionsToolVariablesKey,
                                bindings.Write(profile.GetDict().GetDoc()));
}

bool GpetRestrictionsTool::UsesEnablingVariables() const {
    if (!IsVersion4())
        return false;
    const GmProfile& profile = Profile();
    GString name;
    for (int32_t category = kGeneralPDFCategory; category <= kLastRestrictable; ++category) {
        GTable<int32_t> ids;
        profile.GetRestrictionIDs(category, ids);
        for (int32_t i = 0; i < ids.GetCount(); ++i) {
            // In category 100 only the "not restricted" entry counts; entries for other ids there
            // are passed over.
            if (category == kGeneralPDFCategory && ids[i] != kNotRestricted)
                continue;
            GetEntryEnablingVariable(profile, category, ids[i], name);
            if (!name.IsEmpty())
                return true;
        }
    }
    return false;
}

void GpetRestrictionsTool::DecideMajorVersion(int32_t& major) {
    // More than one entry in the table means that a restriction besides the built-in one exists.
    // In that case 3 becomes 4, while 5 or more is kept. Otherwise major is left as given and the
    // profile itself is changed: its version-4 data is stripped.
    if (mRestrictions.GetCount() > 1 || UsesEnablingVariables()) {
        if (major < 5)
            major = 4;
        return;
    }
    Profile().StripVersion4();
}

void GpetRestrictionsTool::UpgradeToVersion4() {
    GmProfile& profile = Profile();
    // Only version 3 is raised, so a profile of version 5 is not lowered to 4.
    if (profile.GetMajorVersion() != 3)
        return;
    profile.SetVersion(4, 0);
    AddDefaultRestrictionEntries(profile);
}

int32_t GpetRestrictionsTool::Add() {
    UpgradeToVersion4();
    // One above the highest id in use, and at least 1: ids -1, 1 and 4 give 5, and the built-in
    // one alone gives 1. The highest id becomes free again once its restriction is removed.
    int32_t newID = 1;
    for (int32_t i = 0; i < mRestrictions.GetCount(); ++i)
        newID = std::max(newID, mRestrictions[i]->GetOwnID() + 1);
    mEditor.AddItem(kRestrictionCategory, GpetRestriction::kTypeID, kNotRestricted);
    // Takes the last item of the category as the new one, so this depends on AddItem putting it at
    // the end. The id is set before the notification, so that observers can look it up.
    auto* added =
        dynamic_cast<GpetRestriction*>(mEditor.FindItems(kRestrictionCategory)->back().get());
    mRestrictions.Append(added);
    added->SetOwnID(newID);
    Send(kAdded, kRestrictionCategory, newID, -1);
    return newID;
}

void GpetRestrictionsTool::Remove(int32_t id) {
    CheckNotBuiltIn(id);
    // Clears the restriction out of the categories while it is still in the table, because
    // RemoveFromCategory looks the id up and would throw later on. This also deletes the items and
    // embedded lists that use it.
    for (int32_t category = kFirstRestrictable; category <= kLastRestrictable; ++category) {
        GTable<int32_t> ids;
        Profile().GetRestrictionIDs(category, ids);
        if (ids.IndexOf(id) >= 0)
            RemoveFromCategory(category, id);
    }
    GpetRestriction* restriction = &At(id);
    // Read now, since the restriction must not be touched once its item has been deleted below.
    const int32_t listIndex = restriction->GetListIndex();
    if (listIndex >= 0)
        mEditor.GetEmbeddedActionListsTool(kGpetRestrictionsToolRestrictingLists)->Remove(listIndex);
    // The borrowed pointer leaves the table before the item is deleted, so the table does not hold
    // a dangling pointer during the deletion.
    mRestrictions.RemoveAt(IndexOf(id));
    if (GpetItemList* items = mEditor.FindItems(kRestrictionCategory))
        for (size_t i = 0; i < items->size(); ++i)
            if ((*items)[i].get() == restriction) {
                mEditor.DeleteItem(kRestrictionCategory, static_cast<int32_t>(i));
                break;
            }
    // Restricting lists behind the removed one have moved down, so the remaining restrictions
    // follow: with list 1 gone, one that used list 2 now uses list 1. Index 0 is the built-in
    // restriction, which has no list.
    if (listIndex >= 0)
        for (int32_t i = 1; i < mRestrictions.GetCount(); ++i)
            mRestrictions[i]->ListRemoved(listIndex);
    Send(kRemoved, kRestrictionCategory, id, -1);
}

void GpetRestrictionsTool::Rename(int32_t id, const GString& name) {
    CheckNotBuiltIn(id);
    GpetRestriction& restriction = At(id);
    if (restriction.GetName() == name)
        return;
    restriction.SetName(name);
    Send(kNameChanged, kRestrictionCategory, id, -1);
}

void GpetRestrictionsTool::SetReuseSelection(int32_t id, bool reuse) {
    CheckNotBuiltIn(id);
    GpetRestriction& restriction = At(id);
    if (restriction.GetReuseSelection() == reuse)
        return;
    restriction.SetReuseSelection(reuse);
    Send(kReuseSelectionChanged, kRestrictionCategory, id, -1);
}

void GpetRestrictionsTool::SetActionList(int32_t id, const GPathName& actionList,
                                         bool takeOverName) {
    CheckNotBuiltIn(id);
    GpetRestriction& restriction = At(id);
    GpetEmbeddedActionListsTool& lists = *mEditor.GetEmbeddedActionListsTool(kGpetRestrictionsToolRestrictingLists);
    int32_t index = restriction.GetListIndex();
    // A restriction without a list gets a new one at the end, so its index is the count less one:
    // with three lists before, it becomes 3. One that has a list keeps its index and only the
    // content is replaced.
    if (index < 0) {
        lists.Append(actionList, kNotRestricted);
        index = Profile().CountEmbeddedLists(kGpetRestrictionsToolRestrictingLists) - 1;
        restriction.SetListIndex(index);
    } else if (lists.Replace(index, actionList) != 0) {
        // A file the restricting lists cannot use leaves the restriction as it was.
        return;
    }
    // An unnamed restriction, such as one just added, takes the name of its list even when this
    // was not asked for. The name change is announced only if the name differs, and before the
    // list change.
    if (takeOverName || restriction.GetName().IsEmpty()) {
        const GTable<GString>& names = lists.GetNames();
        const GString name = index < names.GetCount() ? names[index] : GString();
        if (name != restriction.GetName()) {
            restriction.SetName(name);
            Send(kNameChanged, kRestrictionCategory, id, -1);
        }
    }
    Send(kActionListChanged, kRestrictionCategory, id, -1);
}

void GpetRestrictionsTool::AddToCategory(int32_t category, int32_t id) {
    IndexOf(id);
    VerifyInCategory(category, id, false);
    EnsureEntries(category);
    GmProfile& profile = Profile();
    profile.AddRestriction(category, id);
    // A new entry is switched on explicitly, so it does not depend on the state AddRestriction
    // gives it.
    profile.SetRestrictionEnabled(category, id, true);
    Send(kAddedToCategory, category, id, id);
}

void GpetRestrictionsTool::AddToAllCategories(int32_t id) {
    IndexOf(id);
    for (int32_t category = kFirstRestrictable; category <= kLastRestrictable; ++category) {
        GTable<int32_t> available;
        GetAvailable(category, available);
        // Skips categories that have the restriction already; AddToCategory would throw there and
        // leave the later ones undone.
        if (available.IndexOf(id) >= 0)
            AddToCategory(category, id);
    }
}

void GpetRestrictionsTool::RemoveFromCategory(int32_t category, int32_t id) {
    IndexOf(id);
    VerifyInCategory(category, id, true);
    GTable<int32_t> ids;
    GetCategoryRestrictions(category, ids);
    // The position is noted before the entry goes, as it decides what is selected afterwards.
    const int32_t position = ids.IndexOf(id);
    // Category 113 holds embedded action lists instead of items. Both are deleted from the highest
    // index down, so that the indices still to come stay valid: with 1 and 3 to delete, removing 1
    // first would move 3 to 2.
    if (category == kGpetRestrictionsToolListCategory) {
        for (const int32_t kind : {kGpetRestrictionsToolCheckLists, kGpetRestrictionsToolChangeLists}) {
            GpetEmbeddedActionListsTool& lists = *mEditor.GetEmbeddedActionListsTool(kind);
            const GTable<int32_t> indices = lists.IndicesOfRestriction(id);
            for (int32_t i = indices.GetCount() - 1; i >= 0; --i)
                lists.Remove(indices[i]);
        }
    } else if (const GpetItemList* items = mEditor.FindItems(category)) {
        for (size_t i = items->size(); i-- > 0;)
            if ((*items)[i]->GetRestrictionID() == id)
                mEditor.DeleteItem(category, static_cast<int32_t>(i));
    }
    // ids still shows the state before the removal. If -1 is the sole restriction, its items are
    // gone but its entry stays. For another id, -1 is added before that id is taken out, so the
    // category is not empty in between.
    if (ids.GetCount() == 1) {
        // A category never ends without a restriction: "Not restricted" stays or comes back.
        if (id == kNotRestricted)
            return;
        AddToCategory(category, kNotRestricted);
    }
    EnsureEntries(category);
    Profile().RemoveRestriction(category, id);
    GetCategoryRestrictions(category, ids);
    // Selects the neighbour in front, or the new first one: removing 2 from [-1, 1, 2] selects 1,
    // and removing -1 from it selects 1 too. Select checks membership, so it has to follow the
    // removal.
    const int32_t before = position > 0 ? position - 1 : 0;
    Select(category, ids[std::min(before, ids.GetCount() - 1)]);
    Send(kRemovedFromCategory, category, id, id);
}

void GpetRestrictionsTool::ReplaceInCategory(int32_t category, int32_t oldID, int32_t newID) {
    IndexOf(oldID);
    IndexOf(newID);
    if (oldID == newID)
        return;
    VerifyInCategory(category, oldID, true);
    // The new id must not be in the category yet, or it would end up with two entries.
    VerifyInCategory(category, newID, false);
    EnsureEntries(category);
    GmProfile& profile = Profile();
    profile.ChangeRestrictionID(category, oldID, newID);
    profile.Touch();
    // What was under the old id is kept and moved to the new one: in category 113 the lists of
    // both kinds, elsewhere the items. Otherwise they would name a restriction the category no
    // longer uses.
    if (category == kGpetRestrictionsToolListCategory) {
        mEditor.GetEmbeddedActionListsTool(kGpetRestrictionsToolChangeLists)->ReplaceRestriction(oldID, newID);
        mEditor.GetEmbeddedActionListsTool(kGpetRestrictionsToolCheckLists)->ReplaceRestriction(oldID, newID);
    } else if (const GpetItemList* items = mEditor.FindItems(category)) {
        for (const std::unique_ptr<GpetProfileItem>& item : *items)
            if (item->GetRestrictionID() == oldID)
                item->SetRestrictionID(newID);
    }
    Select(category, newID);
    Send(kReplacedInCategory, category, oldID, newID);
}

GPathName GpetRestrictionsTool::ExportActionList(int32_t id) {
    GpetRestriction& restriction = At(id);
    const FileTypeEntry* kind = FindFileType(kGpetRestrictionsToolActionListFileType);
    GfmFileManagerSet* set = kind ? GfmFileManagerSet::Find(kind) : nullptr;
    const GPathName local(kLocalActionListsFolder);
    // Checked before anything is written. Without a file manager set the test is skipped, and the
    // export ends below with the message that names the destination.
    if (set && !set->GetFilter()->IsFolderShown(local))
        throw GSimpleException(GpetException::kExportDatabaseNotVisible);

    GString profileName;
    Profile().GetName(profileName);
    GString collectionName = GetLocalizedString(GpetException::kRestrictionsFrom);
    // The profile name is inserted before the text is made file-safe, so characters in it that a
    // folder name cannot have are replaced as well.
    collectionName.ReplaceArgs(profileName);
    collectionName = FileSafe(collectionName);
    GPathName collectionPath(local);
    collectionPath.AppendText(collectionName);
    const GString fileName =
        FileSafe(restriction.GetName() + GString(".") + (kind ? kind->GetExtension() : GString()));
    // Where the list should land; every way of writing nothing ends here, naming it.
    GPathName destination(collectionPath);
    destination.AppendText(fileName);
    const auto notExported = [](const GPathName& file) {
        GString text = GetLocalizedString(GpetException::kExportNotWritten);
        text.ReplaceArgs(file.GetString());
        return GCustomException(GpetException::kExportNotWritten, text);
    };
    if (!set)
        throw notExported(destination);

    GfmFileDatabase& database = *set->GetDatabase();
    GTreePath collection;
    // A collection left by an earlier export from a profile of the same name is used again; a new
    // folder is made only if none is found.
    if (!database.FindIndexPathOf(collectionPath, collection)) {
        GTreePath root;
        if (!database.FindIndexPathOf(local, root))
            throw notExported(destination);
        GTreeNode* rootNode = database.NodeAt(root, false);
        if (!rootNode)
            throw notExported(destination);
        GTreePath at(root);
        // The child count is the position just behind the last child: under a root with four
        // children, the new folder goes to position 4. The imported file is placed the same way
        // further down.
        at.Append(rootNode->GetChildren().GetCount());
        GPathName made;
        if (!database.NewFolder(at, collectionName, made) ||
            !database.FindIndexPathOf(made, collection))
            throw notExported(destination);
    }

    GPathName temporary(kTemporaryFolder);
    temporary.AppendText(fileName);
    mEditor.GetEmbeddedActionListsTool(kGpetRestrictionsToolRestrictingLists)
        ->Export(restriction.GetListIndex(), temporary);
    GTreeNode* collectionNode = database.NodeAt(collection, false);
    GPathName added;
    bool imported = false;
    // An export that wrote no file is caught here and skips the import. The import counts only
    // when both its result and its failure code report success.
    if (collectionNode && temporary.IsFileNoThrow()) {
        GTreePath to(collection);
        to.Append(collectionNode->GetChildren().GetCount());
        int32_t failure = GfmFileDatabase::kImportDone;
        imported = database.ImportFile(temporary, to, added, failure) &&
                   failure == GfmFileDatabase::kImportDone;
    }
    // Deleted before the checks that throw, so a refused import does not leave the temporary file
    // behind.
    temporary.DeleteFileNoThrow();
    // Up to this point the error names the intended destination; after it, the path the import
    // reported, which is also the one returned.
    if (!imported || added.IsEmpty())
        throw notExported(destination);
    // Exported is what is there and reads back as an action list.
    if (!added.IsFileNoThrow() || !GmActionListFile(added, false).IsValid())
        throw notExported(added);
    return added;
}
