/*
 * Switches the database between its two sort modes and moves the selected entries among their
 * siblings. The mode itself lives in the database; this tool only compares, forwards and announces
 * it, and keeps it in the preferences as a word. Moves start from the selection's index paths: the
 * Can methods test them against the present tree, and the Move methods hand them to the database
 * one by one without repeating those tests.
 */
#include "filemanager/GfmtOrdering.h"

#include "core/containers/GTreeNode.h"
#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtMounting.h"
#include "filemanager/GfmtSelection.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kAlphabetic = 1;
constexpr int32_t kManual = 0;

} // namespace

// The first differing index decides: {1,3} sorts after {1,2,5}. With no difference the shorter
// path comes first, so {1,2} sorts before {1,2,0}.
int32_t CompareIndexPaths(const GTreePath& a, const GTreePath& b) {
    const int32_t common = std::min(a.GetCount(), b.GetCount());
    for (int32_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    if (a.GetCount() == b.GetCount())
        return 0;
    return a.GetCount() < b.GetCount() ? -1 : 1;
}

GfmtOrdering::GfmtOrdering(GfmFileDatabase* database, GfmtSelection* selection,
                           GfmtMounting* mounting)
    : mDatabase(database), mSelection(selection), mMounting(mounting) {}

GfmtOrdering::~GfmtOrdering() = default;

int32_t GfmtOrdering::GetSortMode() const {
    return mDatabase ? mDatabase->GetDefaultSortingMode() : kManual;
}

void GfmtOrdering::SetSortMode(int32_t mode) {
    // Setting the present mode again sends no notification and leaves the modified mark alone.
    if (!mDatabase || mode == GetSortMode())
        return;
    Notify(kModeWillChange);
    mDatabase->SetDefaultSortingMode(mode);
    SetModified();
    Notify(kModeChanged);
    Notify(kChanged);
}

void GfmtOrdering::ToggleSortMode() {
    SetSortMode(GetSortMode() == kAlphabetic ? kManual : kAlphabetic);
}

bool GfmtOrdering::CanMoveUp() {
    return CanMoveSelection(-1);
}

bool GfmtOrdering::CanMoveDown() {
    return CanMoveSelection(2);
}

void GfmtOrdering::MoveUp() {
    MoveSelection(-1);
}

void GfmtOrdering::MoveDown() {
    MoveSelection(2);
}

bool GfmtOrdering::CanMoveSelection(int32_t step) {
    if (!mSelection)
        return false;
    GTable<GTreePath> paths;
    mSelection->GetSelectedIndexPaths(paths);
    if (paths.GetCount() == 0)
        return false;
    // All or nothing: one entry that cannot move refuses the whole selection.
    for (int32_t i = paths.GetCount() - 1; i >= 0; --i) {
        if (!CanMoveEntry(paths[i], step))
            return false;
    }
    return true;
}

bool GfmtOrdering::CanMoveEntry(const GTreePath& path, int32_t step) {
    if (!mDatabase || path.GetCount() == 0)
        return false;
    GTreePath folder(path);
    // Manual order, the folder entry and the read-only state are all looked up for the containing
    // folder, since a move rearranges that folder's children.
    folder.RemoveLast();
    // Top-level entries never move.
    if (folder.GetCount() == 0 || mDatabase->GetSortingMode(folder) != kManual)
        return false;
    GTreeNode* node = mDatabase->NodeAt(folder, false);
    const GfmFileBase* folderEntry = EntryOfNode(node);
    if (!folderEntry || GfmReadOnlyFiles::Instance().IsReadOnly(folderEntry->GetPathName()))
        return false;
    if (mMounting && mMounting->IsMountPointAt(path))
        return false;
    // The target is an insert position, so the child count itself is allowed. With 4 children,
    // index 2 moved down gives 4 and is accepted, while index 3 gives 5 and is refused. The sum is
    // 64-bit so that it cannot overflow.
    const int64_t target = int64_t(path[path.GetCount() - 1]) + step;
    return target >= 0 && target <= node->GetChildren().GetCount();
}

void GfmtOrdering::MoveSelection(int32_t step) {
    if (!mSelection || !mDatabase)
        return;
    GTable<GTreePath> selected;
    mSelection->GetSelectedIndexPaths(selected);
    std::vector<GTreePath> paths;
    for (int32_t i = 0; i < selected.GetCount(); ++i)
        paths.push_back(selected[i]);
    // The loop below runs backwards over this order, so the entry furthest along in the direction
    // of the move goes first and the index paths of its selected siblings stay valid. Moving
    // siblings 2 and 3 down takes 3 to insert position 5, then 2 to position 4; they end at 3 and
    // 4.
    std::stable_sort(paths.begin(), paths.end(), [step](const GTreePath& a, const GTreePath& b) {
        const int32_t order = CompareIndexPaths(a, b);
        return step > 0 ? order < 0 : order > 0;
    });
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        MoveEntry(*it, step);
}

bool GfmtOrdering::MoveEntry(const GTreePath& path, int32_t step) {
    if (!mDatabase || path.GetCount() == 0)
        return false;
    GTreePath to(path);
    to[to.GetCount() - 1] += step;
    GPathName out;
    return mDatabase->MoveEntry(path, to, out);
}

void GfmtOrdering::LoadState() {
    GString mode;
    if (HasPreference(GetGroup(), "SortingMode"))
        GetPreferenceValueInto(GetGroup(), "SortingMode", mode);
    // A missing key, like any text other than "Alphabetic", selects the manual order.
    SetSortMode(mode == GString("Alphabetic") ? kAlphabetic : kManual);
}

void GfmtOrdering::SaveState() {
    SetPreference(GetLevel(), GetGroup(), "SortingMode",
                  GetSortMode() == kAlphabetic ? "Alphabetic" : "Manual");
}
