/*
 * Runs the commands of a file view's menu on the selection of one file manager set. A command bit
 * goes first to IsCommandEnabled, which answers from the selection, the filter and the read-only
 * state, and then to ContextCommand, which starts the matching command. Commands that make entries
 * find an index path first, falling back to the default folder of the set's file kind, then
 * create, select, and often open or start renaming the result. If the new entry can't be selected,
 * they take it back. Work that depends on the kind of document goes to that kind's
 * GfmvFileDatabaseToolClientImp, and a few steps go through the hooks in gHooks.
 */
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTreeNode.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GTriState.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDamaged.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmFileProperties.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtMounting.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIPrefAlertDialogTemplate.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvSetTools.h"
#include "ui/filemanagerviews/GfmvShowPropertiesDialog.h"

#include <QWidget>

namespace {

// Menu texts, in command-bit order.
const int32_t kCommandTextIds[] = {
    11024102, 11024213, 11024221, 11024211, 11024113, 11024114, 11024104,
    11024101, 11024118, 11024216, 11024220, 11024217, 11024218, 11024103,
    11024106, 11024214, 11024105, 11024215, 11024212,
};

// The same id stands at index 6 of kCommandTextIds, so the error box in Duplicate is headed with
// that command's menu text. A change to one place has to be matched in the other.
constexpr int32_t kDuplicateTitle = 11024104;
constexpr int32_t kExportTitle = 11024134;
constexpr int32_t kImportCategoryTitle = 11024127;
constexpr int32_t kExportCategoryTitle = 11024128;
constexpr int32_t kSelectPresetTitle = 11024351;
// Characters forbidden in Windows file names: documents travel between systems.
constexpr int32_t kWindowsFileNameSet = 4;
// A chain of links to links ends here; a longer one is treated as broken.
constexpr int32_t kMaximumLinkHops = 32;
// The database tells its observers that it is importing a document.
constexpr int32_t kImportingNotification = 14;

// Shared by every client in the process. Callers test a hook before calling it, so an unset one
// only drops its step: without mRevealPath nothing is scrolled to, and without mChooseFile
// NewFile(false) ends before anything is made.
GfmvCommandHooks gHooks;

GString GfmvFileDatabaseToolClientLocalized(int32_t id) {
    return GetLocalizedString(id);
}

GString LocalizedWithArgument(int32_t id, const GString& argument) {
    GString text = GetLocalizedString(id);
    text.ReplaceArgs(argument);
    return text;
}

GUserMessage* Messages() {
    return GetUserMessageHandler();
}

// The message handler's answer 0 means yes here. Preference dialogs use another convention, where
// a result of 1 means accepted, so the two kinds of answer must not be mixed up.
bool AnswersYes(int32_t answer) {
    return answer == 0;
}

bool IsReadOnlyLocation(const GPathName& path) {
    return GfmReadOnlyFiles::Instance().IsReadOnly(path);
}

// Null for a null kind, and otherwise whatever the lookup finds, which the callers also test for
// null before using it.
GfmvFileDatabaseToolClientImp* ClientOfKind(const FileTypeEntry* kind) {
    return kind ? GfmvFindToolClient(kind) : nullptr;
}

GfmvFileDatabaseToolClientImp* ClientOfEntry(const GSharedObject<GfmFileBase>& entry) {
    return entry.IsNull() ? nullptr : ClientOfKind(entry->GetFileType());
}

// Gives the position just behind a sibling: 0,2 becomes 0,3. The path is taken by value, so the
// caller's own path keeps its old index, which Duplicate needs because it uses source and target
// together. An empty path comes back unchanged.
GTreePath WithLastIndexPlusOne(GTreePath path) {
    if (path.GetCount() > 0)
        path[path.GetCount() - 1] += 1;
    return path;
}

// Takes the path and everything inside it off the list.
void RemovePathAndInside(GTable<GPathName>& paths, const GPathName& removed) {
    // Runs from the end because RemoveAt moves later items down. With A, A/x and B in the list and
    // A removed, B is kept, then A/x and A go, and no item is skipped.
    for (int32_t i = paths.GetCount() - 1; i >= 0; --i) {
        if (paths[i].IsSameOrInside(removed))
            paths.RemoveAt(i);
    }
}

bool Contains(const GTable<GPathName>& paths, const GPathName& path) {
    return paths.IndexOf(path) >= 0;
}

// While an import runs, a document being imported is handed to its kind's client.
class MessageGenerator : public GObserverT<> {
public:
    // Attaching in the constructor and detaching in the destructor ties the notifications to a
    // scope. The import commands create it as a local, so every early return and every exception
    // also detaches it. The database must outlive the object.
    explicit MessageGenerator(GfmFileDatabase* database) : mDatabase(database) {
        mDatabase->Attach(this, 0);
    }
    ~MessageGenerator() override { mDatabase->Detach(this); }

    void Update(GSubjectT<>*, int32_t hint) override {
        if (hint != kImportingNotification)
            return;
        GfmFileProperties* object = nullptr;
        // The notification arrives in the middle of the database's own work, so an exception from
        // the lookup is swallowed here and does not travel back through the import. The document
        // then simply gets no EntryChanged call.
        try {
            object = mDatabase->GetImportingFileProperties();
        } catch (...) {
            return;
        }
        if (!object)
            return;
        if (GfmvFileDatabaseToolClientImp* client = ClientOfKind(object->GetFileType()))
            client->EntryChanged(object);
    }

private:
    GfmFileDatabase* mDatabase;
};

// Editors opened from a modal window open modally too; the outermost answer wins.
class OpenModalScope {
public:
    // A flag that is already set stays set, so a nested scope can turn modal opening on but not
    // off. Otherwise the modality of the window holding the parent decides, and a null parent
    // counts as not modal. The saved value comes back in the destructor, so scopes must end in the
    // reverse order of their start, as locals do.
    explicit OpenModalScope(QWidget* parent) : mSaved(GfmvGetOpenModal()) {
        bool modal = mSaved;
        if (!modal && parent && parent->window())
            modal = parent->window()->windowModality() != Qt::NonModal;
        GfmvSetOpenModal(modal);
    }
    ~OpenModalScope() { GfmvSetOpenModal(mSaved); }
    OpenModalScope(const OpenModalScope&) = delete;
    OpenModalScope& operator=(const OpenModalScope&) = delete;

private:
    bool mSaved;
};

} // namespace

// Replaces the whole set of hooks, so one left empty in the argument is switched off even if it
// was set earlier.
void GfmvSetCommandHooks(const GfmvCommandHooks& hooks) {
    gHooks = hooks;
}

// --- Shared steps

GSharedObject<GfmFileBase> GfmvResolveEntry(const GPathName& path, GfmFileManagerSet* set) {
    // Follows links until a document is reached. A group, an empty entry or a chain that is too
    // long gives a null result, which callers must test. The starting entry uses up the first pass
    // of the loop, so a document behind 31 links is still found, while links that point at each
    // other run out of passes and end with null.
    GfmFileDatabase* database = set->GetDatabase();
    GSharedObject<GfmFileBase> entry = database->FindEntry(path, false);
    for (int32_t hop = 0; hop < kMaximumLinkHops && !entry.IsNull(); ++hop) {
        if (entry->GetEntryKind() == GfmFileBase::kSingle)
            return entry;
        if (entry->GetEntryKind() != GfmFileBase::kLink)
            return GSharedObject<GfmFileBase>();
        // The target is resynced before it is looked up, so that a file changed on disk since the
        // last scan is judged by its present state. An empty original skips both steps and is
        // handled as a missing target.
        const GPathName original = static_cast<const GfmFileLink&>(*entry).GetOriginal();
        if (!original.IsEmpty())
            database->ResyncPath(original);
        GSharedObject<GfmFileBase> target = original.IsEmpty()
                                                ? GSharedObject<GfmFileBase>()
                                                : database->FindEntry(original, false);
        if (target.IsNull()) {
            // The path is copied before the hook runs, because the hook may change or replace the
            // link's entry. The lookup afterwards goes by that path and accepts only a document
            // found there, so an unchanged broken link gives null.
            const GPathName linkPath = entry->GetPathName();
            if (gHooks.mFixBrokenLink)
                gHooks.mFixBrokenLink(set, linkPath);
            GSharedObject<GfmFileBase> mended = database->FindEntry(linkPath, true);
            if (!mended.IsNull() && mended->GetEntryKind() == GfmFileBase::kSingle)
                return mended;
            return GSharedObject<GfmFileBase>();
        }
        entry = target;
    }
    return GSharedObject<GfmFileBase>();
}

// Leaves documents, groups and null untouched, so a caller can pass any lookup result. Only a link
// goes through GfmvResolveEntry, which may run the hook for broken links.
GSharedObject<GfmFileBase> GfmvResolveLinkEntry(const GSharedObject<GfmFileBase>& entry,
                                                GfmFileManagerSet* set) {
    if (entry.IsNull() || entry->GetEntryKind() != GfmFileBase::kLink)
        return entry;
    return GfmvResolveEntry(entry->GetPathName(), set);
}

void GfmvShowAccessDenied(const GString& title, const GPathName& path) {
    Messages()->ShowError(title, LocalizedWithArgument(kGfmvAccessDeniedText, path.GetString()));
}

// Asks whether to use the default folder in place of a read-only location. The wording comes from
// the document kind's client and stays empty if there is none. A null entry counts as no, without
// a question. The answer may come from the stored preference, so a true result does not mean that
// a dialog was shown.
bool GfmvAskSaveInLocal(const GSharedObject<GfmFileBase>& entry) {
    if (entry.IsNull())
        return false;
    GString text;
    if (GfmvFileDatabaseToolClientImp* client = ClientOfEntry(entry))
        client->GetReadOnlySaveQuestion(entry, text);
    return GfmvConfirmWithPreference(
        GfmvFileDatabaseToolClientLocalized(kGfmvAccessDeniedTitle), text, GfmvFileDatabaseToolClientLocalized(kGfmvYesText), GfmvFileDatabaseToolClientLocalized(kGfmvNoText),
        GfmvFileDatabaseToolClientLocalized(kGfmvDontShowAgainText), &GfmtPreferences::GetUseLocalInstead,
        &GfmtPreferences::SetUseLocalInstead);
}

// A stored yes or no answers at once, and only another stored value brings up the dialog. Getter
// and setter are member pointers and have to name the same preference, or the check box would
// store the answer where the next call does not look.
bool GfmvConfirmWithPreference(const GString& title, const GString& text, const GString& acceptText,
                               const GString& rejectText, const GString& checkBoxText,
                               int32_t (GfmtPreferences::*getter)() const,
                               void (GfmtPreferences::*setter)(int32_t)) {
    GfmtPreferences& preferences = GfmtPreferences::Instance();
    const int32_t remembered = (preferences.*getter)();
    if (remembered == GfmtPreferences::kYes)
        return true;
    if (remembered == GfmtPreferences::kNo)
        return false;
    // The dialog reads and writes the preference through these two functions. They hold a
    // reference to the shared preferences object and are used while exec runs below, so nothing
    // here outlives what it refers to.
    auto get = [&preferences, getter] { return GTriState((preferences.*getter)()); };
    auto set = [&preferences, setter](GTriState state) { (preferences.*setter)(int32_t(state)); };
    GQUIPrefAlertDialogTemplate<decltype(get), decltype(set)> dialog(
        get, set, title, text, acceptText, rejectText, checkBoxText, true, true, true);
    CenterOnCursorScreen(&dialog);
    dialog.exec();
    return dialog.GetResult() == 1;
}

// --- The executor

GfmvFileDatabaseToolClient::GfmvFileDatabaseToolClient(GfmFileManagerSet* set, int32_t flags,
                                                       QWidget* parent)
    : mSet(set), mFlags(flags), mParent(parent) {}

GfmvFileDatabaseToolClient::~GfmvFileDatabaseToolClient() = default;

// Compares with single bits, so command 4, which is 1 shifted by 2, gives the entry at index 2,
// 11024221. A combination such as 3 equals no single bit and gives 0, as does a bit beyond the
// table. A new command needs its text id at the index of its bit.
int32_t GfmvFileDatabaseToolClient::TextIdOf(int32_t command) {
    for (int32_t bit = 0; bit < int32_t(sizeof(kCommandTextIds) / sizeof(kCommandTextIds[0]));
         ++bit) {
        if (command == (int32_t(1) << bit))
            return kCommandTextIds[bit];
    }
    return 0;
}

// Answers for the present selection only, so it has to be asked again after the selection or the
// filter changes. Commands that need the same conditions share one test, and an unknown command or
// a combination of bits is disabled.
bool GfmvFileDatabaseToolClient::IsCommandEnabled(int32_t command) {
    switch (command) {
    case kEdit:
        return CanEdit();
    case kRename:
        return CanRename();
    case kShowProperties:
        return CanShowProperties();
    case kAddToFavorites:
        return CanAddToFavorites();
    case kMoveUp:
        return mSet->GetOrdering()->CanMoveUp();
    case kMoveDown:
        return mSet->GetOrdering()->CanMoveDown();
    case kDuplicate:
        return CanDuplicate();
    case kNew:
    case kNewFrom:
    case kNewFromFile:
    case kNewGroup:
    case kImport:
    case kImportGroup:
        return CanCreate();
    case kNewFromSelected:
        return CanCreateFromSelected();
    case kNewDatabase:
        return CanCreateDatabase();
    case kRemove:
        return CanRemove();
    case kExport:
        return CanExport();
    case kExportGroup:
        return CanExportGroup();
    case kRefresh:
        return HasSelection();
    default:
        return false;
    }
}

// Does not ask IsCommandEnabled again. The commands check for themselves what they can't do
// without, such as a single path or an insert position, and end quietly if it is missing. A new
// command needs a case both here and in IsCommandEnabled.
void GfmvFileDatabaseToolClient::ContextCommand(int32_t command) {
    switch (command) {
    case kEdit:
        OpenForEdit(false);
        break;
    case kRename:
        Rename();
        break;
    case kShowProperties:
        ShowProperties();
        break;
    case kAddToFavorites:
        AddToFavorites();
        break;
    case kMoveUp:
        mSet->GetOrdering()->MoveUp();
        break;
    case kMoveDown:
        mSet->GetOrdering()->MoveDown();
        break;
    case kDuplicate:
        Duplicate();
        break;
    case kNew:
        NewFile(true);
        break;
    case kNewFrom:
        NewFile(false);
        break;
    case kNewFromSelected:
        DuplicateAndEdit();
        break;
    case kNewFromFile:
        ImportAndEdit();
        break;
    case kNewGroup:
        NewGroup();
        break;
    case kNewDatabase:
        NewDatabase();
        break;
    case kRemove:
        Remove();
        break;
    case kImport:
        Import();
        break;
    case kImportGroup:
        ImportGroup();
        break;
    case kExport:
        Export();
        break;
    case kExportGroup:
        ExportGroup();
        break;
    case kRefresh:
        Refresh();
        break;
    default:
        break;
    }
}

// A set may have no favorites, and then nothing counts as lying in them. IsInRecents treats a
// missing recents list the same way.
bool GfmvFileDatabaseToolClient::IsInFavorites(const GPathName& path) const {
    GfmtFavorites* favorites = mSet->GetFavorites();
    return favorites && favorites->IsInFolder(path);
}

bool GfmvFileDatabaseToolClient::IsInRecents(const GPathName& path) const {
    GfmtRecents* recents = mSet->GetRecents();
    return recents && recents->IsInFolder(path);
}

// Gathers in one pass what several enabling tests need. Both read-only loops stop at the first
// hit, since one read-only entry settles the answer. The favorites and recents marks likewise mean
// that at least one selected path lies there, not that the whole selection does.
GfmvFileDatabaseToolClient::SelectionFacts GfmvFileDatabaseToolClient::ClassifySelection() {
    SelectionFacts facts;
    GfmtSelection* selection = mSet->GetSelection();
    GTable<GSharedObject<GfmFileBase>> files;
    selection->GetSelectedFiles(files);
    facts.mFiles = files.GetCount() > 0;
    for (int32_t i = 0; i < files.GetCount() && !facts.mReadOnlyFile; ++i)
        facts.mReadOnlyFile = IsReadOnlyLocation(files[i]->GetPathName());
    GTable<GSharedObject<GfmFileBase>> groups;
    selection->GetSelectedCollections(groups);
    facts.mGroups = groups.GetCount() > 0;
    for (int32_t i = 0; i < groups.GetCount() && !facts.mReadOnlyGroup; ++i)
        facts.mReadOnlyGroup = IsReadOnlyLocation(groups[i]->GetPathName());
    GTable<GPathName> paths;
    selection->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        facts.mInFavorites = facts.mInFavorites || IsInFavorites(paths[i]);
        facts.mInRecents = facts.mInRecents || IsInRecents(paths[i]);
    }
    return facts;
}

// Needs a client for the set's kind, a folder named by it, a node for that folder and a filter
// that lets the node through. A folder hidden by the filter is refused because a new entry placed
// there could not be shown selected.
bool GfmvFileDatabaseToolClient::IsDefaultFolderVisible() {
    GfmvFileDatabaseToolClientImp* client = ClientOfKind(mSet->GetFileKind());
    if (!client)
        return false;
    GPathName folder;
    client->GetDefaultFolder(mSet->GetFileKind(), folder);
    if (folder.IsEmpty())
        return false;
    GTreeNode* node = mSet->GetDatabase()->NodeForPath(folder, false);
    return node && mSet->GetFilter()->AcceptsNode(node, false);
}

bool GfmvFileDatabaseToolClient::CanEdit() {
    GfmtSelection* selection = mSet->GetSelection();
    return selection->GetCount() > 0 && !selection->HasSelectedCollection();
}

// Needs exactly one selected entry outside read-only places and recents. In favorites a group may
// be renamed but a document or link may not, which is why the favorites mark is tested together
// with mGroups.
bool GfmvFileDatabaseToolClient::CanRename() {
    if (mSet->GetSelection()->GetCount() != 1)
        return false;
    const SelectionFacts facts = ClassifySelection();
    if (facts.mReadOnlyFile || facts.mReadOnlyGroup || facts.mInRecents)
        return false;
    if (facts.mInFavorites && !facts.mGroups)
        return false;
    return !mSet->GetSelection()->HasRootSelection();
}

// Covers the two cases that ShowProperties can display: the root of an added database, or a single
// document or link. A root that is not in the list of added databases falls through to the second
// test. The index is needed only for the call.
bool GfmvFileDatabaseToolClient::CanShowProperties() {
    GfmtSelection* selection = mSet->GetSelection();
    GPathName path;
    int32_t index = -1;
    if (selection->HasRootSelection() && selection->GetSinglePath(path) &&
        mSet->GetAdditionalDatabases()->FindDatabase(path, index))
        return true;
    return !SingleSelectedDocument().IsNull();
}

// Links count as documents here and are returned as they are, not followed to their target.
// Several selected paths, an unknown path or a group give null.
GSharedObject<GfmFileBase> GfmvFileDatabaseToolClient::SingleSelectedDocument() {
    GPathName path;
    if (!mSet->GetSelection()->GetSinglePath(path))
        return GSharedObject<GfmFileBase>();
    const GSharedObject<GfmFileBase> entry = mSet->GetDatabase()->FindEntry(path, false);
    if (entry.IsNull() || entry->GetEntryKind() == GfmFileBase::kCollection)
        return GSharedObject<GfmFileBase>();
    return entry;
}

// One unsuitable path disables the command for the whole selection: something already in
// favorites, a group, or an entry that has a link there. This keeps AddToFavorites from making a
// second link to the same document, because that command does not look for existing links itself.
bool GfmvFileDatabaseToolClient::CanAddToFavorites() {
    GfmtFavorites* favorites = mSet->GetFavorites();
    GfmtSelection* selection = mSet->GetSelection();
    if (!favorites || !favorites->HasFolder() || selection->GetCount() == 0)
        return false;
    GfmFileDatabase* database = mSet->GetDatabase();
    GTable<GPathName> paths;
    selection->GetSelection(paths, false);
    for (int32_t i = paths.GetCount() - 1; i >= 0; --i) {
        if (favorites->IsInFolder(paths[i]))
            return false;
        const GSharedObject<GfmFileBase> entry = database->FindEntry(paths[i], false);
        if (entry.IsNull() || entry->GetEntryKind() == GfmFileBase::kCollection)
            return false;
        GTable<GPathName> links;
        database->CollectLinksInto(entry->GetPathName(), links);
        for (int32_t j = 0; j < links.GetCount(); ++j) {
            // A collected path is checked again before it counts: it must still be a link and must
            // point at exactly this entry. Links lying outside favorites do not stand in the way.
            const GSharedObject<GfmFileLink> link = database->FindLink(links[j]);
            if (!link.IsNull() && link->GetOriginal() == entry->GetPathName() &&
                favorites->IsInFolder(links[j]))
                return false;
        }
    }
    return true;
}

// Accepts any number of documents or exactly one group, but no mixture: three documents pass,
// while a document with a group or two groups do not. A read-only source is allowed if the default
// folder is visible, since Duplicate then offers to put the copy there.
bool GfmvFileDatabaseToolClient::CanDuplicate() {
    const SelectionFacts facts = ClassifySelection();
    GfmtSelection* selection = mSet->GetSelection();
    if (facts.mInFavorites || facts.mInRecents || selection->HasRootSelection())
        return false;
    if (facts.mFiles) {
        if (facts.mGroups)
            return false;
        return IsDefaultFolderVisible() || !facts.mReadOnlyFile;
    }
    if (selection->GetCount() != 1 || !facts.mGroups)
        return false;
    return IsDefaultFolderVisible() || !facts.mReadOnlyGroup;
}

// A visible default folder is enough whatever is selected, because FindTargetPosition falls back
// to it. Without it the selected path has to be a usable place itself, so read-only folders,
// favorites and recents are ruled out.
bool GfmvFileDatabaseToolClient::CanCreate() {
    if (IsDefaultFolderVisible())
        return true;
    GPathName path;
    if (!mSet->GetSelection()->GetSinglePath(path))
        return false;
    return !IsReadOnlyLocation(path) && !IsInFavorites(path) && !IsInRecents(path);
}

// The entry must be a document itself. A link is refused, as its target is not looked up here.
bool GfmvFileDatabaseToolClient::CanCreateFromSelected() {
    GfmtSelection* selection = mSet->GetSelection();
    GPathName path;
    if (!selection->GetSinglePath(path) || !CanCreate())
        return false;
    const GSharedObject<GfmFileBase> entry = mSet->GetDatabase()->FindEntry(path, false);
    return !entry.IsNull() && entry->GetEntryKind() == GfmFileBase::kSingle;
}

bool GfmvFileDatabaseToolClient::CanCreateDatabase() {
    return IsDefaultFolderVisible();
}

bool GfmvFileDatabaseToolClient::CanRemove() {
    GfmtSelection* selection = mSet->GetSelection();
    if (selection->GetCount() == 0 || selection->HasReadOnlySelection())
        return false;
    GfmFileDatabase* database = mSet->GetDatabase();
    GTable<GPathName> roots;
    database->GetRootFolders(roots);
    GTable<GPathName> paths;
    selection->GetSelection(paths, false);
    for (int32_t i = paths.GetCount() - 1; i >= 0; --i) {
        if (IsInRecents(paths[i]))
            return false;
        // A mount point is judged by the root folder that contains it, so the test below asks
        // about the database and not about the mounted path. The first matching root is taken,
        // empty roots are skipped, and without a mounting object the path is used as it stands.
        GPathName path = paths[i];
        if (mSet->GetMounting() && mSet->GetMounting()->IsMountPoint(path)) {
            for (int32_t r = 0; r < roots.GetCount(); ++r) {
                if (!roots[r].IsEmpty() && path.IsSameOrInside(roots[r])) {
                    path = roots[r];
                    break;
                }
            }
        }
        // Built-in databases cannot be removed, only the ones the user added.
        if (database->IsRootFolder(path) && !mSet->GetAdditionalDatabases()->HasDatabase(path))
            return false;
    }
    return true;
}

bool GfmvFileDatabaseToolClient::CanExport() {
    const SelectionFacts facts = ClassifySelection();
    return facts.mFiles && !facts.mInFavorites && !facts.mInRecents;
}

bool GfmvFileDatabaseToolClient::CanExportGroup() {
    const SelectionFacts facts = ClassifySelection();
    return facts.mGroups && !facts.mInFavorites && !facts.mInRecents;
}

bool GfmvFileDatabaseToolClient::HasSelection() {
    return mSet->GetSelection()->GetCount() > 0;
}

// --- Positions

bool GfmvFileDatabaseToolClient::GetInsertPosition(const GPathName& path, GTreePath& out,
                                                   bool allowFavorites) {
    // Picks the place for a new entry from a selected path. Behind a document at 0,2 the result is
    // 0,3; in a group at 0,2 with five children it is 0,2,5, the end of the group. Recents,
    // favorites that are not allowed, and paths without a node lead to the default folder.
    GfmFileDatabase* database = mSet->GetDatabase();
    if (IsReadOnlyLocation(path)) {
        // The default folder's position is written to out before the question is asked, so after a
        // no the position is filled in although the result is false. Callers must go by the
        // result. The access message appears only if there is no default folder to offer.
        if (GetDefaultFolderPosition(out))
            return GfmvAskSaveInLocal(database->FindEntry(path, false));
        GfmvShowAccessDenied(GfmvFileDatabaseToolClientLocalized(kGfmvAccessDeniedTitle), path);
        return false;
    }
    GfmtFavorites* favorites = mSet->GetFavorites();
    const bool favoritesAllowed =
        allowFavorites || !favorites || !favorites->HasFolder() || !favorites->IsInFolder(path);
    if (favoritesAllowed && !IsInRecents(path)) {
        GTreeNode* node = database->NodeForPath(path, false);
        GTreePath position;
        if (node && database->FindIndexPathOf(path, position)) {
            const GfmFileBase* entry = EntryOfNode(node);
            if (entry && entry->GetEntryKind() == GfmFileBase::kCollection)
                position.Append(node->GetChildren().GetCount());
            else
                position = WithLastIndexPlusOne(position);
            out = position;
            return true;
        }
    }
    return GetDefaultFolderPosition(out);
}

// Gives the end of the default folder: at 0,1 with four children the result is 0,1,4. The
// visibility test has to come first, because it also proves that the kind has a client, and the
// client is used below without a further check. On failure out keeps its old value.
bool GfmvFileDatabaseToolClient::GetDefaultFolderPosition(GTreePath& out) {
    if (!IsDefaultFolderVisible())
        return false;
    GPathName folder;
    ClientOfKind(mSet->GetFileKind())->GetDefaultFolder(mSet->GetFileKind(), folder);
    GfmFileDatabase* database = mSet->GetDatabase();
    GTreeNode* node = database->NodeForPath(folder, false);
    GTreePath position;
    if (!node || !database->FindIndexPathOf(folder, position))
        return false;
    position.Append(node->GetChildren().GetCount());
    out = position;
    return true;
}

// Several selected entries, or none, name no single place, so the default folder is used. A false
// result means that there is no place or that the user declined, and callers then stop without a
// message of their own.
bool GfmvFileDatabaseToolClient::FindTargetPosition(GTreePath& out, bool allowFavorites) {
    GPathName single;
    if (mSet->GetSelection()->GetSinglePath(single))
        return GetInsertPosition(single, out, allowFavorites);
    return GetDefaultFolderPosition(out);
}

void GfmvFileDatabaseToolClient::Reveal(const GPathName& path) {
    if (gHooks.mRevealPath && mParent)
        gHooks.mRevealPath(mParent, path);
}

// --- Commands

void GfmvFileDatabaseToolClient::OpenResolved(const GPathName& path, bool open, bool checkExists) {
    // From here on the resolved document counts and not the path passed in, so opening a link
    // opens its target.
    const GSharedObject<GfmFileBase> entry = GfmvResolveEntry(path, mSet);
    if (entry.IsNull())
        return;
    const GPathName document = entry->GetPathName();
    if (checkExists && !GfmvCheckFileExists(GfmvToolsOfSet(mSet), document))
        return;
    // Tested before the client is looked up, so a damaged document is reported with its reason and
    // never reaches an editor.
    if (const auto* damaged = dynamic_cast<const GfmFileDamaged*>(entry.Get())) {
        GString text = GfmvFileDatabaseToolClientLocalized(kGfmvDamagedFileText);
        text.ReplaceArgs(document.GetFileName(), damaged->GetReason());
        Messages()->ShowError(GfmvFileDatabaseToolClientLocalized(kGfmvNotValidTitle), text);
        return;
    }
    GfmvFileDatabaseToolClientImp* client = ClientOfEntry(entry);
    if (!client)
        return;
    // Has to live until the function ends, since the client reads the modal setting while it opens
    // the editor in the last call. The message is posted before that call and carries the same
    // path and open flag.
    OpenModalScope modal(mParent);
    GfmvEditorWindowMessage message;
    message.mKind = entry->GetFileType();
    message.mPath = document;
    message.mOpen = open ? 1 : 0;
    GfmvPostEditorWindowMessage(message);
    client->OpenForEdit(mSet, document, open);
}

void GfmvFileDatabaseToolClient::OpenForEdit(bool open) {
    // The paths go into a local table first, so editors that change the selection while opening do
    // not disturb the loop. Five paths open without a question, six bring one up, and a refusal
    // opens none of them.
    GTable<GPathName> paths;
    mSet->GetSelection()->GetSelection(paths, true);
    // Opening many editors at once is rarely meant: ask above this many.
    constexpr int32_t kQuietOpenLimit = 5;
    if (paths.GetCount() > kQuietOpenLimit) {
        const GString text =
            LocalizedWithArgument(kGfmvOpenLotsOfFilesText, GString(paths.GetCount()));
        if (!GfmvConfirmWithPreference(GfmvFileDatabaseToolClientLocalized(kGfmvOpenForEditTitle), text,
                                       GfmvFileDatabaseToolClientLocalized(kGfmvOkText), GfmvFileDatabaseToolClientLocalized(kGfmvCancelText),
                                       GfmvFileDatabaseToolClientLocalized(kGfmvDontShowAgainText),
                                       &GfmtPreferences::GetEditLotsOfFilesWarning,
                                       &GfmtPreferences::SetEditLotsOfFilesWarning))
            return;
    }
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        OpenResolved(paths[i], open, true);
}

// Starts renaming but does not rename: the signal's receiver does the rest. The link is resolved
// only to find out whether it leads anywhere. The signal carries the selected path, so the link's
// own name is edited and not its target's. A link that can't be mended starts nothing.
void GfmvFileDatabaseToolClient::Rename() {
    GPathName path;
    if (!mSet->GetSelection()->GetSinglePath(path))
        return;
    const GSharedObject<GfmFileBase> entry =
        GfmvResolveLinkEntry(mSet->GetDatabase()->FindEntry(path, false), mSet);
    if (!entry.IsNull())
        GfmvPostPathSignal(kGfmvStartRenameSignal, path);
}

void GfmvFileDatabaseToolClient::ShowProperties() {
    GPathName path;
    if (!mSet->GetSelection()->GetSinglePath(path))
        return;
    // A document is shown by its name and its file, so that documents of one name are told
    // apart; nothing of it can be changed here.
    const GSharedObject<GfmFileBase> document = SingleSelectedDocument();
    if (!document.IsNull()) {
        GString name;
        document->GetName(name);
        GfmvShowPropertiesDialog::RunForDocument(path, name,
                                                 mSet->GetDatabase()->IsReadOnlyPath(path));
        return;
    }
    GfmvShowPropertiesDialog::Run(path, mSet->GetAdditionalDatabases());
}

// Links the selected entries into the favorites folder one by one. An entry that has vanished is
// skipped, and a refused link is reported without stopping the others.
void GfmvFileDatabaseToolClient::AddToFavorites() {
    GfmtFavorites* favorites = mSet->GetFavorites();
    if (!favorites || !favorites->HasFolder())
        return;
    GfmFileDatabase* database = mSet->GetDatabase();
    GTable<GPathName> paths;
    mSet->GetSelection()->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const GSharedObject<GfmFileBase> entry = database->FindEntry(paths[i], false);
        if (entry.IsNull())
            continue;
        if (!database->LinkIntoFolder(favorites->GetFolder(), entry->GetPathName()))
            GfmvShowAccessDenied(GfmvFileDatabaseToolClientLocalized(kGfmvCouldNotAddFavoriteTitle), paths[i]);
    }
}

// Copies the selected entries and selects the copies. True means that every entry was copied and
// the new selection was accepted, which DuplicateAndEdit relies on. A path that no longer exists
// on disk is reported and left out of the new selection, while the rest go on.
bool GfmvFileDatabaseToolClient::Duplicate() {
    GfmFileDatabase* database = mSet->GetDatabase();
    GfmtSelection* selection = mSet->GetSelection();
    GTable<GPathName> before;
    selection->GetSelection(before, false);
    GTable<GPathName> results;
    bool all = true;
    for (int32_t i = 0; i < before.GetCount(); ++i) {
        const GPathName& path = before[i];
        if (!path.IsFileNoThrow() && !path.IsFolderNoThrow()) {
            Messages()->ShowError(GfmvFileDatabaseToolClientLocalized(kGfmvDuplicateErrorTitle),
                                  GfmvFileDatabaseToolClientLocalized(kGfmvDuplicateErrorText));
            all = false;
            continue;
        }
        // The source holds the slot until a copy replaces it. If A is copied to A1 and B is
        // refused, results holds A1 and B, so B stays selected.
        const int32_t slot = results.GetCount();
        results.Append(path);
        GTreePath from;
        GPathName copy;
        // The index path is looked up anew for each entry because earlier copies shift the later
        // ones. With A at 0,1 and B at 0,2, copying A puts the copy at 0,2 and moves B to 0,3, so
        // a position read before the loop would name the wrong entry.
        if (database->FindIndexPathOf(path, from) &&
            database->CopyEntryAt(from, WithLastIndexPlusOne(from), copy)) {
            results[slot] = copy;
            continue;
        }
        GTreePath local;
        // Reached when copying beside the source failed. An empty source position means the path
        // was not found in the tree, so there is nothing to copy from and the error follows
        // directly.
        if (from.GetCount() > 0 && GetDefaultFolderPosition(local)) {
            if (!GfmvAskSaveInLocal(database->FindEntry(path, false))) {
                all = false;
                continue;
            }
            if (database->CopyEntryAt(from, local, copy)) {
                results[slot] = copy;
                continue;
            }
        }
        GfmvShowAccessDenied(GfmvFileDatabaseToolClientLocalized(kDuplicateTitle), path);
        all = false;
    }
    if (selection->SetSelection(results, false))
        return all;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
        // Slots whose copy failed still hold the source path. Without this test the cleanup would
        // delete the user's own documents along with the new copies.
        if (Contains(before, results[i]))
            continue;
        try {
            database->Delete(results[i], false);
        } catch (...) {
            // Undoing a half-finished duplicate: what stays is only an extra copy.
        }
    }
    return false;
}

// OpenForEdit works on the selection, which holds the copies after a complete Duplicate. After a
// partial one it may still hold sources, so nothing is opened.
void GfmvFileDatabaseToolClient::DuplicateAndEdit() {
    if (Duplicate())
        OpenForEdit(true);
}

// The position is settled before anything is chosen or made, so a refusal leaves no trace. With
// blank set the database makes an untitled document; otherwise the user picks one to start from.
void GfmvFileDatabaseToolClient::NewFile(bool blank) {
    GTreePath position;
    if (!FindTargetPosition(position, false))
        return;
    GfmFileDatabase* database = mSet->GetDatabase();
    GPathName made;
    if (blank) {
        if (!database->NewFile(position, GfmvFileDatabaseToolClientLocalized(kGfmvUntitledText), made))
            return;
    } else {
        GPathName chosen;
        if (!gHooks.mChooseFile || !gHooks.mChooseFile(mSet, GfmvFileDatabaseToolClientLocalized(kSelectPresetTitle), chosen))
            return;
        GTreePath from;
        const GSharedObject<GfmFileBase> entry = database->FindEntry(chosen, false);
        // A choice the database knows as a document is copied within it. Anything else, such as a
        // file elsewhere on disk, is imported, and only that way has a failure code to report.
        if (!entry.IsNull() && entry->GetEntryKind() == GfmFileBase::kSingle &&
            database->FindIndexPathOf(chosen, from)) {
            if (!database->CopyEntryAt(from, position, made))
                return;
        } else {
            int32_t failure = GfmFileDatabase::kImportDone;
            if (!database->ImportFile(chosen, position, made, failure)) {
                GfmvReportImportFailure(failure, position, chosen, GfmvToolsOfSet(mSet));
                return;
            }
        }
    }
    if (made.IsEmpty())
        return;
    Reveal(made);
    // Opening skips the existence check, as the file has just been made. If the selection refuses
    // the new path, the document is deleted again, so that no untitled file is left where the user
    // does not see it.
    if (mSet->GetSelection()->SelectPath(made)) {
        OpenResolved(made, true, false);
        return;
    }
    try {
        database->Delete(made, false);
    } catch (...) {
        // The new file could not be shown selected; leaving it is the lesser harm.
    }
}

// Unlike NewFile, it allows a position inside favorites, where groups may be made but documents
// may not.
void GfmvFileDatabaseToolClient::NewGroup() {
    GTreePath position;
    if (!FindTargetPosition(position, true))
        return;
    GfmFileDatabase* database = mSet->GetDatabase();
    GPathName made;
    if (!database->NewFolder(position, GfmvFileDatabaseToolClientLocalized(kGfmvUntitledText), made))
        return;
    GfmtSelection* selection = mSet->GetSelection();
    if (selection->SelectPath(made)) {
        GPathName single;
        // Renaming starts only if the selected path is really known to the database, so the signal
        // does not name an entry its receivers can't find.
        if (selection->GetSinglePath(single) && !database->FindEntry(single, false).IsNull())
            GfmvPostPathSignal(kGfmvStartRenameSignal, single);
        return;
    }
    try {
        database->Delete(made, false);
    } catch (...) {
        // As for a new file: an empty extra group is the lesser harm.
    }
}

// Imports the chosen files one behind the other and selects them. True means that every file was
// imported and selected; no position, a cancelled dialog or an empty choice gives false.
// ImportAndEdit opens the selection only after true.
bool GfmvFileDatabaseToolClient::Import() {
    GfmFileDatabase* database = mSet->GetDatabase();
    MessageGenerator generator(database);
    GTreePath position;
    if (!FindTargetPosition(position, false))
        return false;
    GTable<GPathName> files;
    if (!ChooseFilesToOpenOfType(files, QStringFromGString(GfmvFileDatabaseToolClientLocalized(kGfmvImportTitle)),
                                 mSet->GetFileKind(), mLastImportFolder) ||
        files.GetCount() == 0)
        return false;
    GfmtSelection* selection = mSet->GetSelection();
    bool all = true;
    bool first = true;
    for (int32_t i = 0; i < files.GetCount(); ++i) {
        GPathName made;
        int32_t failure = GfmFileDatabase::kImportDone;
        if (!database->ImportFile(files[i], position, made, failure)) {
            GfmvReportImportFailure(failure, position, files[i], GfmvToolsOfSet(mSet));
            all = false;
            continue;
        }
        // The first imported file replaces the old selection and later ones are added to it. The
        // flag is cleared only after a successful import, so if the first file fails, the second
        // one starts the new selection.
        const bool selected = first ? selection->SelectPath(made) : selection->Add(made);
        first = false;
        if (!selected) {
            all = false;
            break;
        }
        Reveal(made);
        // Moves on only after a success, which keeps the chosen order without gaps. Starting at
        // 0,3 with three files of which the second fails, the first lands at 0,3 and the third at
        // 0,4.
        position = WithLastIndexPlusOne(position);
    }
    // The folder is remembered only after a full success. At this point files has at least one
    // item, because an empty choice returned earlier, so the first one can be read.
    if (all)
        mLastImportFolder = files[0].GetParent();
    return all;
}

void GfmvFileDatabaseToolClient::ImportAndEdit() {
    if (Import())
        OpenForEdit(true);
}

void GfmvFileDatabaseToolClient::ImportGroup() {
    GfmFileDatabase* database = mSet->GetDatabase();
    MessageGenerator generator(database);
    GTreePath position;
    if (!FindTargetPosition(position, false))
        return;
    GPathName folder;
    if (!ChooseFolderWithOptions(folder, QStringFromGString(GfmvFileDatabaseToolClientLocalized(kImportCategoryTitle)),
                                 QFileDialog::ShowDirsOnly, mLastImportFolder))
        return;
    GPathName made;
    if (!database->Import(folder, position, made))
        return;
    // Showing the group and remembering the folder wait until the selection has accepted it. The
    // parent is kept, so the next dialog starts beside the imported folder and not inside it.
    if (mSet->GetSelection()->SelectPath(made)) {
        Reveal(made);
        mLastImportFolder = folder.GetParent();
        return;
    }
    database->Delete(made, false);
}

void GfmvFileDatabaseToolClient::NewDatabase() {
    GPathName folder;
    if (ChooseFolderWithOptions(folder, QStringFromGString(GfmvFileDatabaseToolClientLocalized(kGfmvNewDatabaseTitle)),
                                QFileDialog::ShowDirsOnly, GPathName()))
        AddDatabase(folder);
}

// Adds the folder to the user's databases and selects it. A folder that is already a root is
// refused, and so is one that contains a root: with a root at /data/a, adding /data would list the
// same files twice.
void GfmvFileDatabaseToolClient::AddDatabase(const GPathName& folder) {
    GfmFileDatabase* database = mSet->GetDatabase();
    const GString title = GfmvFileDatabaseToolClientLocalized(kGfmvNewDatabaseTitle);
    if (database->IsRootFolder(folder)) {
        Messages()->ShowError(title, GfmvFileDatabaseToolClientLocalized(kGfmvDatabaseExistsText));
        return;
    }
    GTable<GPathName> roots;
    database->GetRootFolders(roots);
    for (int32_t i = roots.GetCount() - 1; i >= 0; --i) {
        if (!roots[i].IsEmpty() && roots[i].IsSameOrInside(folder)) {
            Messages()->ShowError(
                title, LocalizedWithArgument(kGfmvDatabaseInsideText, roots[i].GetString()));
            return;
        }
    }
    GfmtAdditionalDatabases* additional = mSet->GetAdditionalDatabases();
    // The new database goes right behind the added database that holds the selection: found at 2,
    // it is inserted at 3. If there is no single selection, or its root is not an added database,
    // it goes to the front at 0.
    int32_t index = 0;
    GPathName single;
    GPathName root;
    int32_t found = -1;
    if (mSet->GetSelection()->GetSinglePath(single) && database->FindRootFolderOf(single, root) &&
        additional->FindDatabase(root, found))
        index = found + 1;
    additional->InsertDatabase(index, folder);
    // The same index takes the new database out again if it can't be selected, so nothing may
    // change the list between the two calls.
    if (!mSet->GetSelection()->SelectPath(folder))
        additional->RemoveDatabase(index);
}

void GfmvFileDatabaseToolClient::Remove() {
    GTable<GPathName> paths;
    mSet->GetSelection()->GetSelection(paths, false);
    GPathName after;
    // Has to be asked while the entries still exist, since the path to select next is worked out
    // from the present tree and selection.
    mSet->FindPathAfterRemoval(after);
    if (RemoveDatabases(paths))
        RemoveFiles(paths);
    // The two removal steps take what they removed off the list. An empty list therefore means
    // that everything went, and only then does the selection move on; after a refusal or a failed
    // deletion it is left as it is.
    if (paths.GetCount() == 0 && !after.IsEmpty())
        mSet->GetSelection()->SelectPath(after);
}

bool GfmvFileDatabaseToolClient::RemoveDatabases(GTable<GPathName>& paths) {
    GfmtAdditionalDatabases* additional = mSet->GetAdditionalDatabases();
    bool asked = false;
    // The loop runs over a copy because paths shrinks meanwhile. With D, D/x and E/y selected and
    // D an added database, removing D also drops D/x, and only E/y is left for RemoveFiles.
    const GTable<GPathName> listed = paths;
    for (int32_t i = 0; i < listed.GetCount(); ++i) {
        int32_t index = -1;
        if (!Contains(paths, listed[i]) || !additional->FindDatabase(listed[i], index))
            continue;
        // One question covers all selected databases. It is put when the first one is met, so a
        // selection without databases asks nothing, and a no returns false, which also keeps
        // Remove from deleting files.
        if (!asked) {
            if (!AnswersYes(Messages()->AskYesNo(GfmvFileDatabaseToolClientLocalized(kGfmvRemoveDatabaseTitle),
                                                 GfmvFileDatabaseToolClientLocalized(kGfmvRemoveDatabaseText))))
                return false;
            asked = true;
        }
        // Takes the database off the list of added ones and deletes nothing through the file
        // database. Dropping the paths inside it matters, because RemoveFiles would otherwise
        // delete those files. The index is looked up anew for each database, since a removal
        // shifts the later ones.
        additional->RemoveDatabase(index);
        RemovePathAndInside(paths, listed[i]);
    }
    return true;
}

void GfmvFileDatabaseToolClient::RemoveFiles(GTable<GPathName>& paths) {
    GfmFileDatabase* database = mSet->GetDatabase();
    // Taken before anything is removed, so the choice between a plain question and one with Yes to
    // All stays the same for the whole run.
    const int32_t count = paths.GetCount();
    const GTable<GPathName> listed = paths;
    bool favoriteAsked = false;
    bool groupAsked = false;
    // "Yes to All" holds for this removal only.
    GTriState yesToAll = kTriStateAsk;
    for (int32_t i = 0; i < listed.GetCount(); ++i) {
        const GPathName& path = listed[i];
        // An entry inside a group deleted earlier in this run has left paths with it, so it is
        // neither asked about nor deleted a second time.
        if (!Contains(paths, path))
            continue;
        const GSharedObject<GfmFileBase> entry = database->FindEntry(path, false);
        if (entry.IsNull())
            continue;
        GString title;
        // Tested before the kind of entry, so removing a favorite gets the favorites question and
        // not the one for deleting a document. That question is put once per run and can be
        // silenced by its preference.
        if (IsInFavorites(path)) {
            title = GfmvFileDatabaseToolClientLocalized(kGfmvRemoveFavoriteTitle);
            if (!favoriteAsked) {
                favoriteAsked = true;
                if (!GfmvConfirmWithPreference(title, GfmvFileDatabaseToolClientLocalized(kGfmvRemoveFavoriteText),
                                               GfmvFileDatabaseToolClientLocalized(kGfmvYesText), GfmvFileDatabaseToolClientLocalized(kGfmvNoText),
                                               GfmvFileDatabaseToolClientLocalized(kGfmvDontShowAgainText),
                                               &GfmtPreferences::GetRemoveFromFavoritesWarning,
                                               &GfmtPreferences::SetRemoveFromFavoritesWarning))
                    return;
            }
        } else if (entry->GetEntryKind() == GfmFileBase::kSingle) {
            GString text;
            if (GfmvFileDatabaseToolClientImp* client = ClientOfEntry(entry))
                client->GetRemoveTexts(entry, title, text);
            // A single document gets a plain yes or no. Among several, yesToAll carries the check
            // box from one document to the next. Any refusal ends the whole run, and what was
            // deleted before it stays deleted.
            if (count < 2) {
                if (!AnswersYes(Messages()->AskYesNo(title, text)))
                    return;
            } else if (RunPrefAlert(title, text, GfmvFileDatabaseToolClientLocalized(kGfmvYesText), GfmvFileDatabaseToolClientLocalized(kGfmvNoText),
                                    GfmvFileDatabaseToolClientLocalized(kGfmvYesToAllText), true, true, true,
                                    yesToAll) != 1) {
                return;
            }
        } else if (entry->GetEntryKind() == GfmFileBase::kCollection) {
            title = GfmvFileDatabaseToolClientLocalized(kGfmvRemoveCategoryTitle);
            if (!groupAsked) {
                groupAsked = true;
                if (!AnswersYes(Messages()->AskYesNo(title, GfmvFileDatabaseToolClientLocalized(kGfmvRemoveCategoryText))))
                    return;
            }
        }
        // A path that can't be deleted stays in paths, which tells Remove that the selection
        // should not move on. The loop then continues with the next entry.
        if (database->Delete(path, true))
            RemovePathAndInside(paths, path);
        else
            Messages()->ShowError(title,
                                  LocalizedWithArgument(kGfmvAccessDeniedText, path.GetString()));
    }
}

void GfmvFileDatabaseToolClient::Export() {
    GfmFileDatabase* database = mSet->GetDatabase();
    GTable<GPathName> paths;
    mSet->GetSelection()->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        // Name, kind and the client's confirmation are taken from the resolved document, so a link
        // suggests its target's name. Entries that resolve to nothing, such as groups, are
        // skipped.
        const GSharedObject<GfmFileBase> entry = GfmvResolveEntry(paths[i], mSet);
        if (entry.IsNull())
            continue;
        GfmvFileDatabaseToolClientImp* client = ClientOfEntry(entry);
        if (client && !client->ConfirmUnprotected(entry))
            continue;
        GString name;
        entry->GetName(name);
        // The name is filled in before it is sanitized, so the localized untitled text goes
        // through the same character check as a real name.
        if (name.IsEmpty())
            name = GfmvFileDatabaseToolClientLocalized(kGfmvUntitledText);
        SanitizeFileName(name, kWindowsFileNameSet, u'_');
        GPathName destination;
        // Cancelling skips only this document, and the dialog for the next one still appears.
        if (!ChooseFileToSave(destination, QStringFromGString(GfmvFileDatabaseToolClientLocalized(kExportTitle)),
                              QStringFromGString(name), mLastExportFolder, entry->GetFileType()))
            continue;
        // Only a successful export moves the remembered folder, and the next document of the same
        // run already starts there.
        if (database->Export(paths[i], destination, true))
            mLastExportFolder = destination.GetParent();
        else
            GfmvShowAccessDenied(GfmvFileDatabaseToolClientLocalized(kExportTitle), destination);
    }
}

void GfmvFileDatabaseToolClient::ExportGroup() {
    GfmFileDatabase* database = mSet->GetDatabase();
    GTable<GPathName> paths;
    mSet->GetSelection()->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        GPathName folder;
        // Every selected group asks for its own folder, and cancelling skips just that group. The
        // chosen folder itself is remembered, not its parent, so the next dialog opens right
        // inside it.
        if (!ChooseFolderWithOptions(folder, QStringFromGString(GfmvFileDatabaseToolClientLocalized(kExportCategoryTitle)),
                                     QFileDialog::ShowDirsOnly, mLastExportFolder))
            continue;
        database->Export(paths[i], folder, false);
        mLastExportFolder = folder;
    }
}

void GfmvFileDatabaseToolClient::Refresh() {
    GTable<GPathName> paths;
    // The selection is read into a local table before the loop, because a resync can change the
    // tree and with it the selection.
    mSet->GetSelection()->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        // The signal goes out before the resync of the same path, so receivers hear of the refresh
        // before the database looks at the disk again.
        GfmvPostPathSignal(kGfmvPathRefreshedSignal, paths[i]);
        mSet->GetDatabase()->ResyncPath(paths[i]);
    }
}
