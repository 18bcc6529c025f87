#include "core/platform/posix/PPosixFolderTree.h"

#include "core/platform/posix/PPosixShortcut.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GException.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Deeper folders are left alone (deletion) or refused (copy): real trees never get there, and
// the descriptors held open on the way down stay bounded.
constexpr int kPPosixFolderTreeMaxDepth = 200;
constexpr int32_t kDestinationExists = 40065;

[[noreturn]] void PPosixFolderTreeThrowErrno(int error) {
    PPosixSystemException::Throw(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor() {
        if (mFd >= 0)
            close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }
    // Closing a written file can report a failed write; that must not pass unnoticed.
    void CloseChecked() {
        const int fd = mFd;
        mFd = -1;
        if (close(fd) != 0 && errno != EINTR)
            PPosixFolderTreeThrowErrno(errno);
    }

private:
    int mFd;
};

bool IsHidden(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

// The names in the folder, read in full before anything changes it.
std::vector<std::string> ListNames(int dirFd) {
    const int listFd = dup(dirFd);
    if (listFd < 0)
        PPosixFolderTreeThrowErrno(errno);
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        const int error = errno;
        close(listFd);
        PPosixFolderTreeThrowErrno(error);
    }
    rewinddir(dir);
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry)
            break;
        const std::string name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const int error = errno;
    closedir(dir);
    if (error != 0)
        PPosixFolderTreeThrowErrno(error);
    return names;
}

int OpenFolderAt(int dirFd, const char* name) {
    return openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool DeleteContentsAt(int dirFd, int depth, int32_t deleteMask, int32_t descendMask);
bool DeleteEntriesAt(int dirFd, int depth, int32_t deleteMask, int32_t descendMask);

// true when the name is gone afterwards
bool RemoveAt(int dirFd, const std::string& name, int flags) {
    if (unlinkat(dirFd, name.c_str(), flags) == 0 || errno == ENOENT)
        return true;
    if ((flags & AT_REMOVEDIR) && (errno == ENOTEMPTY || errno == EEXIST))
        return false;
    PPosixFolderTreeThrowErrno(errno);
}

// A read-only folder (the owner's write bit clear) is made writable while its entries go and
// read-only again afterwards, so that read-only is no obstacle to a deletion, as on other
// systems. An empty read-only folder can itself be removed.
class WritableForDeletion {
public:
    explicit WritableForDeletion(int dirFd) : mFd(dirFd), mMode(0), mChanged(false) {
        struct stat st;
        if (fstat(dirFd, &st) == 0 && !(st.st_mode & S_IWUSR) && st.st_uid == geteuid()) {
            mMode = st.st_mode & 07777;
            mChanged = fchmod(dirFd, mMode | S_IWUSR) == 0;
        }
    }
    WritableForDeletion(const WritableForDeletion&) = delete;
    WritableForDeletion& operator=(const WritableForDeletion&) = delete;
    ~WritableForDeletion() {
        if (mChanged)
            fchmod(mFd, mMode);
    }

private:
    int mFd;
    mode_t mMode;
    bool mChanged;
};

bool DeleteContentsAt(int dirFd, int depth, int32_t deleteMask, int32_t descendMask) {
    const WritableForDeletion writable(dirFd);
    return DeleteEntriesAt(dirFd, depth, deleteMask, descendMask);
}

bool DeleteEntriesAt(int dirFd, int depth, int32_t deleteMask, int32_t descendMask) {
    using T = PPosixFolderTree;
    bool result = true;
    for (const std::string& name : ListNames(dirFd)) {
        struct stat st;
        if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            PPosixFolderTreeThrowErrno(errno);
        }
        const bool hidden = IsHidden(name);
        const bool allowed = (deleteMask & T::kHidden) || !hidden;
        if (!S_ISDIR(st.st_mode)) {
            // Links, files and whatever else is no folder; a link goes as a link.
            const int32_t kind = S_ISLNK(st.st_mode) ? T::kLinks : T::kFiles;
            if (name == ".DS_Store" || ((deleteMask & kind) && allowed)) {
                if (!RemoveAt(dirFd, name, 0))
                    result = false;
            } else {
                result = false;
            }
            continue;
        }
        if (descendMask & T::kFolders) {
            if (hidden && !(descendMask & T::kHidden)) {
                result = false;
                continue;
            }
            bool emptied = false;
            if (depth < kPPosixFolderTreeMaxDepth) {
                const Descriptor sub(OpenFolderAt(dirFd, name.c_str()));
                if (sub.Get() < 0) {
                    if (errno == ENOENT)
                        continue;
                    PPosixFolderTreeThrowErrno(errno);
                }
                emptied = DeleteContentsAt(sub.Get(), depth + 1, deleteMask, descendMask);
            }
            if (!emptied || !(deleteMask & T::kFolders) || !allowed) {
                result = false;
                continue;
            }
        } else if (!(deleteMask & T::kFolders) || !allowed) {
            result = false;
            continue;
        }
        if (!RemoveAt(dirFd, name, AT_REMOVEDIR))
            result = false;
    }
    return result;
}

void CopyFileAt(int sourceDir, int targetDir, const std::string& name, const struct stat& st,
                bool overwrite) {
    // O_NONBLOCK: a pipe swapped in after the listing must not hang the copy.
    const Descriptor in(
        openat(sourceDir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (in.Get() < 0)
        PPosixFolderTreeThrowErrno(errno);
    struct stat opened;
    if (fstat(in.Get(), &opened) != 0)
        PPosixFolderTreeThrowErrno(errno);
    if (!S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino)
        return;
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    Descriptor out(openat(targetDir, name.c_str(), flags, opened.st_mode & 0777));
    if (out.Get() < 0)
        PPosixFolderTreeThrowErrno(errno);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = read(in.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            PPosixFolderTreeThrowErrno(errno);
        }
        if (got == 0)
            break;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = write(out.Get(), buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                PPosixFolderTreeThrowErrno(errno);
            }
            done += put;
        }
    }
    const struct timespec times[2] = {opened.st_atim, opened.st_mtim};
    if (futimens(out.Get(), times) != 0)
        PPosixFolderTreeThrowErrno(errno);
    out.CloseChecked();
}

void CopyLinkAt(int sourceDir, int targetDir, const std::string& name, bool overwrite) {
    const std::string text = PPosixShortcut::ReadTextAt(sourceDir, name.c_str());
    if (symlinkat(text.c_str(), targetDir, name.c_str()) == 0)
        return;
    if (errno != EEXIST || !overwrite)
        PPosixFolderTreeThrowErrno(errno);
    struct stat existing;
    if (fstatat(targetDir, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(existing.st_mode))
        PPosixFolderTreeThrowErrno(EISDIR);
    if (unlinkat(targetDir, name.c_str(), 0) != 0 && errno != ENOENT)
        PPosixFolderTreeThrowErrno(errno);
    if (symlinkat(text.c_str(), targetDir, name.c_str()) != 0)
        PPosixFolderTreeThrowErrno(errno);
}

// The copy gets the source's times and read-only state; its other rights come from the umask,
// which never grants more than the user wants new folders to have.
void FinishFolder(int targetDir, const struct stat& source) {
    if (!(source.st_mode & S_IWUSR)) {
        struct stat now;
        if (fstat(targetDir, &now) != 0 || fchmod(targetDir, now.st_mode & 0555) != 0)
            PPosixFolderTreeThrowErrno(errno);
    }
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (futimens(targetDir, times) != 0)
        PPosixFolderTreeThrowErrno(errno);
}

using FolderId = std::pair<dev_t, ino_t>;

void CopyContentsAt(int sourceDir, int targetDir, int depth, bool overwrite,
                    const FolderId& targetRoot) {
    if (depth >= kPPosixFolderTreeMaxDepth)
        PPosixFolderTreeThrowErrno(ELOOP);
    for (const std::string& name : ListNames(sourceDir)) {
        struct stat st;
        if (fstatat(sourceDir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            PPosixFolderTreeThrowErrno(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            CopyLinkAt(sourceDir, targetDir, name, overwrite);
        } else if (S_ISREG(st.st_mode)) {
            CopyFileAt(sourceDir, targetDir, name, st, overwrite);
        } else if (S_ISDIR(st.st_mode)) {
            // The copy being made, met inside its own source.
            if (FolderId(st.st_dev, st.st_ino) == targetRoot)
                continue;
            if (mkdirat(targetDir, name.c_str(), 0777) != 0) {
                if (errno != EEXIST)
                    PPosixFolderTreeThrowErrno(errno);
                if (!overwrite)
                    throw GSimpleException(kDestinationExists);
            }
            const Descriptor sub(OpenFolderAt(sourceDir, name.c_str()));
            if (sub.Get() < 0)
                PPosixFolderTreeThrowErrno(errno);
            const Descriptor subTarget(OpenFolderAt(targetDir, name.c_str()));
            if (subTarget.Get() < 0)
                PPosixFolderTreeThrowErrno(errno);
            CopyContentsAt(sub.Get(), subTarget.Get(), depth + 1, overwrite, targetRoot);
            FinishFolder(subTarget.Get(), st);
        }
    }
}

} // namespace

void PPosixFolderTree::MakeFolders(const std::string& path, uint32_t mode) {
    if (path.empty())
        return;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            PPosixFolderTreeThrowErrno(ENOTDIR);
        return;
    }
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        MakeFolders(path.substr(0, slash), mode);
    if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        PPosixFolderTreeThrowErrno(errno);
}

bool PPosixFolderTree::CreateFileExclusive(const std::string& path, uint32_t mode) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        PPosixFolderTreeThrowErrno(errno);
    }
    close(fd);
    return true;
}

bool PPosixFolderTree::CreateFolderExclusive(const std::string& path, uint32_t mode) {
    if (mkdir(path.c_str(), mode) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    PPosixFolderTreeThrowErrno(errno);
}

bool PPosixFolderTree::DeleteContents(const std::string& folder, int32_t deleteMask,
                                      int32_t descendMask) {
    const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        PPosixFolderTreeThrowErrno(errno);
    }
    return DeleteContentsAt(dir.Get(), 0, deleteMask, descendMask);
}

void PPosixFolderTree::DeleteFolder(const std::string& folder, int32_t deleteMask,
                                    int32_t descendMask) {
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        PPosixFolderTreeThrowErrno(errno);
    }
    if (S_ISLNK(st.st_mode)) {
        if (unlink(folder.c_str()) != 0 && errno != ENOENT)
            PPosixFolderTreeThrowErrno(errno);
        return;
    }
    if (!S_ISDIR(st.st_mode))
        return;
    bool emptied = false;
    {
        const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (dir.Get() < 0)
            PPosixFolderTreeThrowErrno(errno);
        emptied = DeleteContentsAt(dir.Get(), 0, deleteMask, descendMask);
    }
    if (emptied && rmdir(folder.c_str()) != 0 && errno != ENOENT)
        PPosixFolderTreeThrowErrno(errno);
}

void PPosixFolderTree::CopyFolder(const std::string& source, const std::string& target,
                                  bool overwrite) {
    const Descriptor sourceDir(open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (sourceDir.Get() < 0)
        PPosixFolderTreeThrowErrno(errno);
    struct stat sourceStat;
    if (fstat(sourceDir.Get(), &sourceStat) != 0)
        PPosixFolderTreeThrowErrno(errno);
    const size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0)
        MakeFolders(target.substr(0, slash), 0777);
    if (mkdir(target.c_str(), 0777) != 0) {
        if (errno != EEXIST)
            PPosixFolderTreeThrowErrno(errno);
        if (!overwrite)
            throw GSimpleException(kDestinationExists);
    }
    const Descriptor targetDir(
        open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (targetDir.Get() < 0)
        PPosixFolderTreeThrowErrno(errno);
    struct stat targetStat;
    if (fstat(targetDir.Get(), &targetStat) != 0)
        PPosixFolderTreeThrowErrno(errno);
    CopyContentsAt(sourceDir.Get(), targetDir.Get(), 0, overwrite,
                   FolderId(targetStat.st_dev, targetStat.st_ino));
    FinishFolder(targetDir.Get(), sourceStat);
}
