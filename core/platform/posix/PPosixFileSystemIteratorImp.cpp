#include "core/platform/posix/PPosixFileSystemIteratorImp.h"

#include "core/platform/posix/PPosixShortcut.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far deeper than real trees go; also caps the descriptors a walk holds open.
constexpr size_t kMaxDepth = 128;

DIR* AsDir(void* dir) {
    return static_cast<DIR*>(dir);
}

bool IsHiddenName(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

std::string PPosixFileSystemIteratorImpNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

PPosixFileSystemIteratorImp::PPosixFileSystemIteratorImp()
    : mState(kFinished), mDir(nullptr), mReportMask(0), mWalkMask(0), mSingleTarget(false) {}

PPosixFileSystemIteratorImp::PPosixFileSystemIteratorImp(const std::string& folder,
                                                         int32_t reportMask, int32_t walkMask,
                                                         bool singleTarget,
                                                         std::vector<FolderId> above)
    : mState(kNotStarted), mFolder(folder), mDir(nullptr), mReportMask(reportMask),
      mWalkMask(walkMask), mSingleTarget(singleTarget), mAbove(std::move(above)) {}

PPosixFileSystemIteratorImp::~PPosixFileSystemIteratorImp() {
    Finish();
}

void PPosixFileSystemIteratorImp::Start(const std::string& folder, int32_t reportMask,
                                        int32_t walkMask) {
    Finish();
    mFolder = folder;
    mReportMask = reportMask;
    mWalkMask = walkMask;
    mSingleTarget = false;
    mAbove.clear();
    mState = kNotStarted;
}

void PPosixFileSystemIteratorImp::Finish() {
    mChild.reset();
    if (mDir) {
        closedir(AsDir(mDir));
        mDir = nullptr;
    }
    mState = kFinished;
}

bool PPosixFileSystemIteratorImp::OpenListing() {
    if (mAbove.size() >= kMaxDepth)
        return false;
    const int fd = open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return false;
    }
    const FolderId id(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino));
    if (std::find(mAbove.begin(), mAbove.end(), id) != mAbove.end()) {
        close(fd);
        return false;
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    mAbove.push_back(id);
    mDir = dir;
    return true;
}

bool PPosixFileSystemIteratorImp::NextEntry(std::string& current) {
    for (;;) {
        switch (mState) {
        case kNotStarted:
            if (mSingleTarget) {
                mState = kListing;
                if (JudgeTarget(current))
                    return true;
                break;
            }
            if (!OpenListing()) {
                Finish();
                current.clear();
                return false;
            }
            mState = kListing;
            break;
        case kListing:
            if (!mDir) {
                Finish();
                current.clear();
                return false;
            }
            if (ReadEntry(current))
                return true;
            break;
        case kInFolder:
        case kInTarget:
            if (mChild && mChild->NextEntry(current))
                return true;
            current.clear();
            mChild.reset();
            mState = kListing;
            break;
        default:
            current.clear();
            return false;
        }
    }
}

// One entry of the listing; false when it is not reported (the state may have moved on).
bool PPosixFileSystemIteratorImp::ReadEntry(std::string& current) {
    errno = 0;
    const dirent* entry = readdir(AsDir(mDir));
    if (!entry) {
        closedir(AsDir(mDir));
        mDir = nullptr;
        return false;
    }
    const std::string name(entry->d_name);
    if (name == "." || name == "..")
        return false;
    bool isFolder = entry->d_type == DT_DIR;
    bool isLink = entry->d_type == DT_LNK;
    if (entry->d_type == DT_UNKNOWN) {
        struct stat st;
        if (fstatat(dirfd(AsDir(mDir)), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        isFolder = S_ISDIR(st.st_mode);
        isLink = S_ISLNK(st.st_mode);
    }
    const std::string path = mFolder == "/" ? "/" + name : mFolder + "/" + name;
    return Judge(path, name, isFolder, isLink, current);
}

// Single-target mode: the path itself, whatever it is after following links.
bool PPosixFileSystemIteratorImp::JudgeTarget(std::string& current) {
    struct stat st;
    if (stat(mFolder.c_str(), &st) != 0)
        return false;
    return Judge(mFolder, PPosixFileSystemIteratorImpNameOf(mFolder), S_ISDIR(st.st_mode), false, current);
}

bool PPosixFileSystemIteratorImp::Judge(const std::string& path, const std::string& name,
                                        bool isFolder, bool isLink, std::string& current) {
    const bool hidden = IsHiddenName(name);
    current = path;
    if (isFolder) {
        if ((mWalkMask & kFolders) && (!hidden || (mWalkMask & kHidden)))
            StartChild(path, false, kInFolder);
        return (mReportMask & kFolders) && (!hidden || (mReportMask & kHidden));
    }
    if (isLink && (mWalkMask & kShortcuts) && (!hidden || (mWalkMask & kHidden))) {
        try {
            StartChild(PPosixShortcut::ReadTarget(path), true, kInTarget);
        } catch (...) {
            current.clear();
            throw;
        }
    }
    const int32_t bits = isLink ? mReportMask >> 2 : mReportMask;
    return (bits & kFiles) && (!hidden || (mReportMask & kHidden));
}

void PPosixFileSystemIteratorImp::StartChild(const std::string& path, bool singleTarget,
                                             int32_t state) {
    mChild.reset(
        new PPosixFileSystemIteratorImp(path, mReportMask, mWalkMask, singleTarget, mAbove));
    mState = state;
}
