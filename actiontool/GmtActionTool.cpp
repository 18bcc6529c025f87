/*
 * Sorts the known actions into categories with names and bit masks, and keeps the favourites and
 * recents that all tools of the process share. The first tool loads the shared lists, each change
 * stores them again, and the last tool deletes them. A change goes through Announce, which
 * rebuilds the masks of every living tool and then notifies their observers. The shared lists
 * exist only while a tool lives, so the methods read them without a null check.
 */
#include "actiontool/GmtActionTool.h"

#include "actiontool/GmtActionCategories.h"
#include "actiontool/GmtActionIDLists.h"
#include "core/containers/GSet.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixFileReplacer.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVBarcodeSupport.h"

#include <memory>
#include <string>

namespace {

// Rows of the category table from here on are fixed topics, and row 3 is kept at index 0 of
// mFixedLists. That array has 16 places, so the table may have at most 19 rows.
constexpr int32_t kFirstFixedCategory = 3;

const GBuffer& ListGroup() {
    static const GBuffer group("AddActionListTreeSettings");
    return group;
}
const GBuffer& FavoritesKey() {
    static const GBuffer key("Favorites");
    return key;
}
const GBuffer& RecentKey() {
    static const GBuffer key("Recent");
    return key;
}

// The one favourites and recents pair of the process, and the tools that share it.
struct SharedActionLists {
    GTable<int32_t> mFavorites;
    GTable<int32_t> mRecents;
    GTable<GmtActionTool*> mTools;
};

// Returns a reference to the pointer, so callers can set it as well as read it. It is null while
// no tool lives.
SharedActionLists*& Shared() {
    static SharedActionLists* shared = nullptr;
    return shared;
}

GPathName& FavoritesPath() {
    static GPathName path;
    return path;
}

GPathName& RecentsPath() {
    static GPathName path;
    return path;
}

// Compares the address only and never reads through it, so it may be asked about a tool that has
// been deleted. It also copes with the shared lists being gone.
bool IsLiving(const GmtActionTool* tool) {
    return Shared() != nullptr && Shared()->mTools.IndexOf(const_cast<GmtActionTool*>(tool)) >= 0;
}

// A missing file leaves the list as it is. A damaged store ends the reading silently with the
// ids read before the fault.
void LoadList(GTable<int32_t>& list, const GBuffer& key, const GPathName& path) {
    try {
        if (path.IsEmpty()) {
            ParseActionIDList(GetPreferenceValueAtLevel(kPrefLevelUser, ListGroup(), key), list);
            return;
        }
        if (!path.IsFileNoThrow())
            return;
        GFileInStream in(path);
        ReadActionIDTable(in, list);
    } catch (const GException&) {
    }
}

// The file is replaced whole once its new content is complete, so a failed store leaves the
// previous lists readable; the failure itself ends the store silently.
void StoreList(const GTable<int32_t>& list, const GBuffer& key, const GPathName& path) {
    if (path.IsEmpty()) {
        GString text;
        FormatActionIDList(list, text);
        SetPreference(kPrefLevelUser, ListGroup(), key, text);
        return;
    }
    try {
        path.CheckAbsolutePath();
        GBuffer bytes;
        {
            // The content is written to memory first, and the stream ends with this block, before
            // the bytes are used.
            GMemoryOutStream out(&bytes);
            WriteActionIDTable(list, out);
        }
        // The folder may not exist yet at the first store.
        path.GetParent().CreateFolder();
        const GExceptionContextScope context(path);
        GString native;
        ToLongNativeString(path, native);
        const std::string nativeBytes = GString::ToStdString(native, GUtf8EncodingGet());
        PPosixFileReplacer::Replace(nativeBytes.c_str(), bytes.Data(),
                                    static_cast<size_t>(bytes.Length()));
    } catch (const GException&) {
    }
}

// Turns a category bit into an index of mFixedLists: the bit of row 5 gives 2. The bits of all,
// recent and favourite actions give -1, as does an unknown value.
int32_t FixedListIndex(int32_t category) {
    for (int32_t i = kFirstFixedCategory; i < kGmtActionCategoryCount; ++i) {
        if (GetActionCategory(i).mBit == category)
            return i - kFirstFixedCategory;
    }
    return -1;
}

// The last tool to go takes the shared lists with it; they were stored at their last change.
void Leave(const GmtActionTool* tool) {
    SharedActionLists*& shared = Shared();
    if (shared == nullptr)
        return;
    const int32_t index = shared->mTools.IndexOf(const_cast<GmtActionTool*>(tool));
    if (index >= 0)
        shared->mTools.RemoveAt(index);
    // Deleting the lists and clearing the pointer makes the next tool load them afresh, from the
    // paths set by then.
    if (shared->mTools.GetCount() == 0) {
        delete shared;
        shared = nullptr;
    }
}

bool IsBarcodeSupportAvailable() {
    const GOVBarcodeSupport* support = GOVBarcodeSupport::Instance();
    return support != nullptr && support->IsAvailable();
}

} // namespace

GmtActionTool::GmtActionTool() {
    if (Shared() == nullptr) {
        auto shared = std::make_unique<SharedActionLists>();
        LoadList(shared->mFavorites, FavoritesKey(), FavoritesPath());
        LoadList(shared->mRecents, RecentKey(), RecentsPath());
        // Published only after both lists are loaded; an exception before this leaves no
        // half-filled pair behind.
        Shared() = shared.release();
    }
    Shared()->mTools.Append(this);
    try {
        // The names and the list of all actions must be there first, since the masks are built
        // from them.
        FillCategories();
        RebuildCategoryMasks();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the tool has to
        // be taken out of the shared table here. Otherwise Announce would later call a tool that
        // no longer exists.
        Leave(this);
        throw;
    }
}

GmtActionTool::~GmtActionTool() {
    Leave(this);
}

// Works in two passes: the fixed topics are copied from the category table, then a visitor is made
// for each listed id to learn its name.
void GmtActionTool::FillCategories() {
    mNames.RemoveAll();
    mAll.RemoveAll();
    const bool barcode = IsBarcodeSupportAvailable();
    for (int32_t i = kFirstFixedCategory; i < kGmtActionCategoryCount; ++i) {
        const GmtActionCategory& category = GetActionCategory(i);
        GTable<int32_t>& list = mFixedLists[i - kFirstFixedCategory];
        list.RemoveAll();
        for (int32_t k = 0; k < category.mCount; ++k) {
            // The add-barcode action is dropped from its topic when barcode support is missing,
            // and so never reaches the list of all actions.
            if (category.mIDs[k] != kGmtAddBarcodeActionID || barcode)
                list.Append(category.mIDs[k]);
        }
    }
    for (const GTable<int32_t>& list : mFixedLists) {
        for (int32_t k = 0; k < list.GetCount(); ++k) {
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(list[k]));
            // An id for which no visitor can be made stays in its topic, but gets no name and is
            // not among all actions.
            if (!visitor)
                continue;
            const GOVisitorIdentity& identity = *visitor;
            GString name;
            identity.GetName(name);
            mNames.Set(identity.GetID(), name);
            // An id listed under two topics is appended twice here; CategoryActionIDsUnique is the
            // way to get each name once.
            mAll.Append(list[k]);
        }
    }
}

// Asks each category for its ids and joins the bits: an id among all actions (0x1) that is also a
// favourite (0x4) gets 0x5, and 0x7 once it is a recent action (0x2) too.
void GmtActionTool::RebuildCategoryMasks() {
    mCategoryMasks.RemoveAll();
    GTable<int32_t> ids;
    for (int32_t i = 0; i < kGmtActionCategoryCount; ++i) {
        const int32_t bit = GetActionCategory(i).mBit;
        // Needed because a fixed topic appends its ids; without it they would mix with those of
        // the category before.
        ids.RemoveAll();
        CategoryActionIDs(bit, ids);
        for (int32_t k = 0; k < ids.GetCount(); ++k) {
            const int32_t* mask = mCategoryMasks.Find(ids[k]);
            mCategoryMasks.Set(ids[k], mask != nullptr ? (*mask | bit) : bit);
        }
    }
}

void GmtActionTool::CategoryActionIDs(int32_t category, GTable<int32_t>& out) const {
    switch (category) {
    case kAllActions:
        out = mAll;
        return;
    case kRecentActions:
        out = Shared()->mRecents;
        return;
    case kFavoriteActions:
        out = Shared()->mFavorites;
        return;
    default:
        break;
    }
    const int32_t index = FixedListIndex(category);
    if (index >= 0)
        out.AppendArray(mFixedLists[index].GetElements(), mFixedLists[index].GetCount());
}

void GmtActionTool::CategoryActionIDsUnique(int32_t category, GTable<int32_t>& out) const {
    CategoryActionIDs(category, out);
    GSet<GString> seen;
    // The index moves on only when an id is kept, because a removal brings the next id to the same
    // place. Names A, B, A keep the first two ids. Ids that were in the table before a fixed topic
    // was appended take part as well.
    for (int32_t i = 0; i < out.GetCount();) {
        if (seen.Add(GetActionName(out[i])))
            ++i;
        else
            out.RemoveAt(i);
    }
}

const GString& GmtActionTool::GetActionName(int32_t id) const {
    static const GString empty;
    const GString* name = mNames.Find(id);
    return name != nullptr ? *name : empty;
}

int32_t GmtActionTool::GetCategoryMask(int32_t id) const {
    const int32_t* mask = mCategoryMasks.Find(id);
    return mask != nullptr ? *mask : 0;
}

int32_t GmtActionTool::CategoryCount() {
    return kGmtActionCategoryCount;
}

const GTable<int32_t>& GmtActionTool::GetFavorites() const {
    return Shared()->mFavorites;
}

void GmtActionTool::AddFavorite(int32_t id) {
    GTable<int32_t>& favorites = Shared()->mFavorites;
    if (favorites.IndexOf(id) < 0) {
        favorites.Append(id);
        StoreList(favorites, FavoritesKey(), FavoritesPath());
    }
    // Told even when nothing was added or stored, so observers must not take the message as proof
    // of a new entry.
    Announce(kFavoriteAdded, id);
}

void GmtActionTool::RemoveFavorite(int32_t id) {
    GTable<int32_t>& favorites = Shared()->mFavorites;
    const int32_t index = favorites.IndexOf(id);
    if (index < 0)
        return;
    favorites.RemoveAt(index);
    StoreList(favorites, FavoritesKey(), FavoritesPath());
    Announce(kFavoriteRemoved, id);
}

void GmtActionTool::AddRecent(int32_t id) {
    GTable<int32_t>& recents = Shared()->mRecents;
    // Taking out the old entry first means that repeating an action in a full list of 10 loses no
    // other: it shrinks to 9 and grows back to 10. A new id drops the entry at index 0, the
    // oldest, as new ones go to the end.
    const int32_t index = recents.IndexOf(id);
    if (index >= 0)
        recents.RemoveAt(index);
    // One entry only: a longer list loaded from storage keeps its length.
    if (recents.GetCount() >= kRecentLimit)
        recents.RemoveAt(0);
    recents.Append(id);
    StoreList(recents, RecentKey(), RecentsPath());
    Announce(kRecentAdded, id);
}

// Every tool shows the shared lists, so every tool brings its masks up to date before any
// observer hears of the change; this tool's observers hear first.
void GmtActionTool::Announce(int32_t kind, int32_t id) {
    // Works on a copy of the tool table, since an observer may make or delete tools while the
    // messages are sent.
    GTable<GmtActionTool*> tools;
    tools.Append(this);
    const GTable<GmtActionTool*>& living = Shared()->mTools;
    for (int32_t i = 0; i < living.GetCount(); ++i) {
        if (living[i] != this)
            tools.Append(living[i]);
    }
    for (int32_t i = 0; i < tools.GetCount(); ++i)
        tools[i]->RebuildCategoryMasks();
    const GmtActionToolMessage message{kind, id};
    // An observer may delete tools (a window closing): only those still living are told.
    for (int32_t i = 0; i < tools.GetCount(); ++i) {
        // Asked anew before each message, because the observer just told may have deleted any of
        // the tools, this one included. From here on the loop uses only local data and the shared
        // table.
        if (IsLiving(tools[i]))
            tools[i]->Notify(message);
    }
}

void GmtActionTool::Notify(const GmtActionToolMessage& message) {
    GSubjectT<GmtActionToolMessage>::Notify(message.mKind, message);
}

void GmtActionTool::SetFavoritesPath(const GPathName& path) {
    // Loads nothing: lists already shared by living tools stay as they are and go to the new place
    // at their next store.
    FavoritesPath() = path;
}

void GmtActionTool::SetRecentsPath(const GPathName& path) {
    RecentsPath() = path;
}

// To have the lists read from these files, call it before the first tool is made; later it only
// changes where they are stored.
void GmtActionTool::UseStandardPaths(const GPathName& folder) {
    SetFavoritesPath(GPathName(folder, GPathName("EditorFavoriteActions.prefs")));
    SetRecentsPath(GPathName(folder, GPathName("EditorRecentActions.prefs")));
}

int32_t KindFlagOfActionID(int32_t id) {
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
    if (!visitor)
        return 1;
    return GOVisitorBase::KindFlag(*visitor);
}
