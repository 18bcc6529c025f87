#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

class GPathName;

// What a tool tells its observers: kind 0 an id was added to the favourites, 1 an id was
// removed from them, 2 an id was recorded as a recent action.
struct GmtActionToolMessage {
    int32_t mKind;
    int32_t mID;
};

// The library of actions the action-list editor offers for adding: the actions sorted into
// categories with their display names, and the user's favourite and recent actions.
//
// Every editor window makes a tool of its own, but the favourites and recents are one list pair
// for the whole process, shared by every living tool and stored again after each change: a window
// never overwrites what another window added, whichever closes last, and a store that fails leaves
// the previous stored lists whole. The pair is loaded when the first tool is made while no other
// lives. A change reaches the observers of every living tool.
class GmtActionTool : public GSubjectT<GmtActionToolMessage> {
public:
    enum : int32_t { kFavoriteAdded = 0, kFavoriteRemoved = 1, kRecentAdded = 2 };
    enum : int32_t {
        kAllActions = 0x1,
        kRecentActions = 0x2,
        kFavoriteActions = 0x4,
        kLastCategory = 0x40000
    };
    static constexpr int32_t kRecentLimit = 10;

    GmtActionTool();
    ~GmtActionTool() override;

    // All, recent and favourite actions replace out with a copy of that list; a fixed topic's ids
    // are appended to out; any other value leaves out alone.
    void CategoryActionIDs(int32_t category, GTable<int32_t>& out) const;
    // As CategoryActionIDs, then keeps only the first id of every display name (ids without a
    // name share the empty one).
    void CategoryActionIDsUnique(int32_t category, GTable<int32_t>& out) const;
    // The display name of the id in the language current when the tool was made, or empty.
    const GString& GetActionName(int32_t id) const;
    // The bits of every category that lists the id; 0 for an id no category lists.
    int32_t GetCategoryMask(int32_t id) const;
    static int32_t CategoryCount();

    const GTable<int32_t>& GetFavorites() const;
    // Appends the id unless it is a favourite already; tells kind 0 either way.
    void AddFavorite(int32_t id);
    // Only a favourite is removed and told (kind 1).
    void RemoveFavorite(int32_t id);
    // The id becomes the newest recent action; at the limit the oldest one goes (kind 2).
    void AddRecent(int32_t id);

    // Where the lists are stored from the next load or store on: an empty path keeps a list in
    // the preferences (group "AddActionListTreeSettings"), any other names its ID table file.
    static void SetFavoritesPath(const GPathName& path);
    static void SetRecentsPath(const GPathName& path);
    // The application's choice: "EditorFavoriteActions.prefs" and "EditorRecentActions.prefs" in
    // its own preference folder.
    static void UseStandardPaths(const GPathName& folder);

    // Sends the message to the observers unless notifications are held.
    void Notify(const GmtActionToolMessage& message);

private:
    void FillCategories();
    void RebuildCategoryMasks();
    void Announce(int32_t kind, int32_t id);

    GDict<int32_t, int32_t> mCategoryMasks;
    GDict<int32_t, GString> mNames;
    GTable<int32_t> mAll;
    // The fixed topics as this tool lists them: the add-barcode action only with a barcode engine.
    GTable<int32_t> mFixedLists[16];
};

// The capability bit (GOVisitorBase::KindFlag) of the action of the id, or 1 when no action of
// the id can be made.
int32_t KindFlagOfActionID(int32_t id);
