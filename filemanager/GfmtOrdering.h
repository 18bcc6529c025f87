#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTreePath.h"
#include "filemanager/GfmtToolBase.h"

#include <cstdint>

class GfmFileDatabase;
class GfmtMounting;
class GfmtSelection;

// The sort mode of a database (1 alphabetic, 0 the order the user arranged) and the moving of
// the selected entries by hand. A change of mode is told as 0 before and 1 and 10 after it.
class GfmtOrdering : public GfmtToolBase, public GSubjectT<> {
public:
    static constexpr int32_t kModeWillChange = 0;
    static constexpr int32_t kModeChanged = 1;
    static constexpr int32_t kChanged = 10;

    GfmtOrdering(GfmFileDatabase* database, GfmtSelection* selection, GfmtMounting* mounting);
    ~GfmtOrdering() override;

    int32_t GetSortMode() const;
    void SetSortMode(int32_t mode);
    void ToggleSortMode();

    bool CanMoveUp();
    bool CanMoveDown();
    void MoveUp();
    void MoveDown();
    // Steps count insert positions before the move: one place down is step 2.
    bool CanMoveSelection(int32_t step);
    bool CanMoveEntry(const GTreePath& path, int32_t step);
    void MoveSelection(int32_t step);
    bool MoveEntry(const GTreePath& path, int32_t step);

protected:
    void LoadState() override;
    void SaveState() override;

private:
    GfmFileDatabase* mDatabase;
    GfmtSelection* mSelection;
    GfmtMounting* mMounting;
};

// Child index by child index; a path sorts before the paths it begins.
int32_t CompareIndexPaths(const GTreePath& a, const GTreePath& b);
