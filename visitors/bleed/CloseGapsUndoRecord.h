#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class GOContent;
class GOContentObject;
class GOPathBase;
class GOSubPath;

// What a temporary gap closing changed on one page, so that it can be put back: a copy of every
// sub-path as it was before its first change, and the sub-paths and paths it took out, each with
// the index it had, in the order of their removal. The record owns the copies and the removed
// objects; the contour selection makes it, keeps it from the gap closing to the undo and frees it.
class CloseGapsUndoRecord {
public:
    using RemovedSubPaths = std::vector<std::pair<int32_t, std::unique_ptr<GOSubPath>>>;
    using RemovedPaths = std::vector<std::pair<int32_t, std::unique_ptr<GOContentObject>>>;

    CloseGapsUndoRecord();
    CloseGapsUndoRecord(const CloseGapsUndoRecord&) = delete;
    CloseGapsUndoRecord& operator=(const CloseGapsUndoRecord&) = delete;
    ~CloseGapsUndoRecord();

    // Keeps a shallow copy of the sub-path, unless one is kept already.
    void SaveSubPath(const GOSubPath* subPath);
    // Drops and frees the kept copy.
    void ForgetSubPath(const GOSubPath* subPath);
    // Takes the removed object over; the list is made on first use.
    void AddRemovedSubPath(const GOPathBase* path, int32_t index,
                           std::unique_ptr<GOSubPath> subPath);
    void AddRemovedPath(const GOContent* content, int32_t index,
                        std::unique_ptr<GOContentObject> path);

    bool HasSavedSubPath(const GOSubPath* subPath) const;
    // The kept copy, handed to the caller; null when there is none.
    std::unique_ptr<GOSubPath> TakeSavedSubPath(const GOSubPath* subPath);
    // The lists, handed to the caller and emptied; empty when there are none.
    RemovedSubPaths TakeRemovedSubPaths(const GOPathBase* path);
    RemovedPaths TakeRemovedPaths(const GOContent* content);
    // Drops the content's list of removed paths, freeing what it still holds.
    void ForgetContent(const GOContent* content);
    // The copies kept, in no particular order.
    std::vector<const GOSubPath*> GetSavedCopies() const;
    bool IsEmpty() const;

private:
    std::unordered_map<const GOSubPath*, std::unique_ptr<GOSubPath>> mSaved;
    std::unordered_map<const GOPathBase*, RemovedSubPaths> mRemovedSubPaths;
    std::unordered_map<const GOContent*, RemovedPaths> mRemovedPaths;
};
