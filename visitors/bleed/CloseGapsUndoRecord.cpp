/*
 * Holds the state needed to undo a gap closing in three hash tables, keyed by the address of the
 * sub-path, path or content concerned. The keys are only compared and never dereferenced, so they
 * identify an object only while it stays at its address. The gap closing fills the tables through
 * the Save and Add methods; the undo empties them through the Take methods, which move ownership
 * to the caller.
 */
#include "visitors/bleed/CloseGapsUndoRecord.h"

#include "model/GOCloneStrategyShallow.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOSubPath.h"

namespace {
namespace closegapsundo {

// Hash tables start small: a page rarely closes more than a few gaps.
const size_t kSizeHint = 5;

} // namespace closegapsundo
} // namespace

CloseGapsUndoRecord::CloseGapsUndoRecord()
    : mSaved(closegapsundo::kSizeHint), mRemovedSubPaths(closegapsundo::kSizeHint),
      mRemovedPaths(closegapsundo::kSizeHint) {}

CloseGapsUndoRecord::~CloseGapsUndoRecord() = default;

void CloseGapsUndoRecord::SaveSubPath(const GOSubPath* subPath) {
    // The first copy wins: a second call after the sub-path has changed must not replace the
    // earlier state.
    if (!subPath || mSaved.count(subPath))
        return;
    GOCloneStrategyShallow strategy;
    mSaved[subPath] = std::make_unique<GOSubPath>(*subPath, strategy);
}

void CloseGapsUndoRecord::ForgetSubPath(const GOSubPath* subPath) {
    mSaved.erase(subPath);
}

void CloseGapsUndoRecord::AddRemovedSubPath(const GOPathBase* path, int32_t index,
                                            std::unique_ptr<GOSubPath> subPath) {
    // Entries keep the order of removal. If c and then d are taken out of a, b, c, d, both have
    // index 2, and only putting them back last first restores the order.
    if (subPath)
        mRemovedSubPaths[path].emplace_back(index, std::move(subPath));
}

void CloseGapsUndoRecord::AddRemovedPath(const GOContent* content, int32_t index,
                                         std::unique_ptr<GOContentObject> path) {
    if (path)
        mRemovedPaths[content].emplace_back(index, std::move(path));
}

bool CloseGapsUndoRecord::HasSavedSubPath(const GOSubPath* subPath) const {
    return mSaved.count(subPath) != 0;
}

std::unique_ptr<GOSubPath> CloseGapsUndoRecord::TakeSavedSubPath(const GOSubPath* subPath) {
    auto it = mSaved.find(subPath);
    if (it == mSaved.end())
        return nullptr;
    std::unique_ptr<GOSubPath> copy = std::move(it->second);
    mSaved.erase(it);
    return copy;
}

CloseGapsUndoRecord::RemovedSubPaths
CloseGapsUndoRecord::TakeRemovedSubPaths(const GOPathBase* path) {
    auto it = mRemovedSubPaths.find(path);
    if (it == mRemovedSubPaths.end())
        return {};
    RemovedSubPaths list = std::move(it->second);
    mRemovedSubPaths.erase(it);
    return list;
}

CloseGapsUndoRecord::RemovedPaths CloseGapsUndoRecord::TakeRemovedPaths(const GOContent* content) {
    auto it = mRemovedPaths.find(content);
    if (it == mRemovedPaths.end())
        return {};
    RemovedPaths list = std::move(it->second);
    // Unlike TakeRemovedSubPaths, this keeps the emptied entry in the table, so IsEmpty stays
    // false until ForgetContent is called.
    it->second.clear();
    return list;
}

void CloseGapsUndoRecord::ForgetContent(const GOContent* content) {
    mRemovedPaths.erase(content);
}

// The pointers are borrowed and end with the copy, that is when it is forgotten or when a taker
// frees it.
std::vector<const GOSubPath*> CloseGapsUndoRecord::GetSavedCopies() const {
    std::vector<const GOSubPath*> copies;
    for (const auto& entry : mSaved)
        copies.push_back(entry.second.get());
    return copies;
}

bool CloseGapsUndoRecord::IsEmpty() const {
    return mSaved.empty() && mRemovedSubPaths.empty() && mRemovedPaths.empty();
}
