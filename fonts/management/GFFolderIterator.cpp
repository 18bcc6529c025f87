/*
 * Gives out paths one at a time, deciding on the first call whether its own path is a folder to
 * walk or a single file. The walker, once made, marks that decision as settled until Rewind.
 */
#include "fonts/management/GFFolderIterator.h"

#include "core/files/GFileSystemIterator.h"

namespace {

// Report files only (no hidden ones); walk into subfolders, through links and into hidden
// folders.
constexpr int32_t kReportMask = GFileSystemIterator::kFiles;
constexpr int32_t kWalkMask =
    GFileSystemIterator::kFolders | GFileSystemIterator::kShortcuts | GFileSystemIterator::kHidden;

} // namespace

GFFolderIterator::GFFolderIterator(const GPathName& path)
    : mPath(path), mKind(kUnexamined), mSingleFileGiven(false) {}

GFFolderIterator::~GFFolderIterator() = default;

bool GFFolderIterator::Next(GPathName& path) {
    if (mKind == kUnexamined)
        mKind = mPath.IsFolderNoThrow() ? kIsFolder : kNotFolder;
    if (!mWalker) {
        if (mKind == kIsFolder) {
            mWalker = std::make_unique<GFileSystemIterator>(mPath, kReportMask, kWalkMask);
        } else {
            mWalker = std::make_unique<GFileSystemIterator>();
            // Starts as already given when the path is no file, so a missing path ends at once.
            // Keeping the empty walker stops this line from running again and giving the file
            // twice.
            mSingleFileGiven = !mPath.IsFileNoThrow();
        }
    }
    if (mKind != kIsFolder) {
        if (mSingleFileGiven)
            return false;
        mSingleFileGiven = true;
        path = mPath;
        return true;
    }
    const GFileSystemIterator end;
    if (!mWalker->IsNotEqual(end))
        return false;
    // Taken before the walker moves on, since GetCurrent speaks of the present position.
    path = mWalker->GetCurrent();
    mWalker->Next();
    return true;
}

void GFFolderIterator::Rewind() {
    mWalker.reset();
    mKind = kUnexamined;
    mSingleFileGiven = false;
}

int32_t GFFolderIterator::Classify(const GPathName&) {
    return kFile;
}
