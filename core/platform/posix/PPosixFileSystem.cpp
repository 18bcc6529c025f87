#include "core/platform/posix/PPosixFileSystem.h"

#include "core/platform/posix/PPosixSystemException.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "file offsets must be 64-bit");

namespace {

[[noreturn]] void ThrowErrno() {
    PPosixSystemException::Throw(errno);
}

// Closes on every way out; a failing close is only reported where the caller asks for it.
class FdCloser {
public:
    explicit FdCloser(int fd) : mFd(fd) {}
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    ~FdCloser() {
        if (mFd >= 0)
            ::close(mFd);
    }
    int Get() const { return mFd; }
    // Closes now and throws when the system reports a failure (a late write error, say).
    void CloseChecked() {
        const int fd = mFd;
        mFd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            ThrowErrno();
    }

private:
    int mFd;
};

int OpenOrThrow(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowErrno();
    return fd;
}

bool StatPath(const char* path, bool follow, struct stat& st) {
    return (follow ? ::stat(path, &st) : ::lstat(path, &st)) == 0;
}

void PPosixFileSystemStatOrThrow(const char* path, bool follow, struct stat& st) {
    if (!StatPath(path, follow, st))
        ThrowErrno();
}

std::string ReadLinkText(const char* path) {
    struct stat st;
    PPosixFileSystemStatOrThrow(path, false, st);
    std::string linkText(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path, &linkText[0], linkText.size());
    if (n < 0)
        ThrowErrno();
    if (static_cast<size_t>(n) >= linkText.size())
        PPosixSystemException::Throw(ENAMETOOLONG);
    linkText.resize(static_cast<size_t>(n));
    return linkText;
}

// 0 on success, else the errno code.
int RenameCode(const char* source, const char* target, bool replace) {
    if (replace)
        return ::rename(source, target) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return 0;
    const int code = errno;
    if (code != EINVAL && code != ENOSYS && code != EOPNOTSUPP)
        return code;
    // A file system without RENAME_NOREPLACE: link refuses an existing name just as atomically.
    if (::link(source, target) == 0) {
        if (::unlink(source) == 0)
            return 0;
        const int unlinkCode = errno;
        ::unlink(target);
        return unlinkCode;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Folders cannot be linked; the test and the rename can race with another process here.
    struct stat st;
    if (::lstat(target, &st) == 0)
        return EEXIST;
    return ::rename(source, target) == 0 ? 0 : errno;
}

void DeleteTreeAt(int parentFd, const char* name) {
    int fd;
    do
        fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowErrno();
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int code = errno;
        ::close(fd);
        PPosixSystemException::Throw(code);
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
    for (errno = 0; const dirent* entry = ::readdir(dir); errno = 0) {
        const char* entryName = entry->d_name;
        if (std::strcmp(entryName, ".") == 0 || std::strcmp(entryName, "..") == 0)
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(fd, entryName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                ThrowErrno();
            isFolder = S_ISDIR(st.st_mode);
        }
        // A link inside the tree is removed as a name; what it points to is never touched.
        if (isFolder)
            DeleteTreeAt(fd, entryName);
        else if (::unlinkat(fd, entryName, 0) != 0 && errno != ENOENT)
            ThrowErrno();
    }
    if (errno != 0)
        ThrowErrno();
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
        ThrowErrno();
}

std::string AsideName(const char* target) {
    uint8_t random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const uint32_t pid = static_cast<uint32_t>(::getpid());
        std::memcpy(random, &pid, sizeof pid);
    }
    static const char kHex[] = "0123456789abcdef";
    std::string name(target);
    name += ".replaced-";
    for (const uint8_t byte : random) {
        name += kHex[byte >> 4];
        name += kHex[byte & 15];
    }
    return name;
}

} // namespace

PPosixFileSystem::Kind PPosixFileSystem::GetKind(const char* path, bool follow) {
    struct stat st;
    if (StatPath(path, follow, st))
        return S_ISDIR(st.st_mode) ? kFolder : kFile;
    const int code = errno;
    if (follow && (code == ENOENT || code == ELOOP) && ::lstat(path, &st) == 0)
        return kFile;
    if (code == ENOENT || code == ENOTDIR)
        return kMissing;
    PPosixSystemException::Throw(code);
}

bool PPosixFileSystem::IsSymbolicLink(const char* path) {
    struct stat st;
    return ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

std::string PPosixFileSystem::ReadLinkTarget(const char* path) {
    const std::string text = ReadLinkText(path);
    if (!text.empty() && text[0] == '/')
        return text;
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return text;
    return std::string(path, static_cast<size_t>(slash - path) + 1) + text;
}

bool PPosixFileSystem::IsInUse(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    const FdCloser closer(fd);
    // Opens are never exclusive here; a lock that another process holds is what comes closest.
    return ::flock(fd, LOCK_EX | LOCK_NB) != 0;
}

bool PPosixFileSystem::IsExecutable(const char* path) {
    struct stat st;
    return StatPath(path, true, st) && S_ISREG(st.st_mode) &&
           ::faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) == 0;
}

bool PPosixFileSystem::IsSameFile(const char* a, const char* b) {
    struct stat first;
    struct stat second;
    return StatPath(a, true, first) && StatPath(b, true, second) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool PPosixFileSystem::IsReadOnly(const char* path, bool follow) {
    struct stat st;
    PPosixFileSystemStatOrThrow(path, follow, st);
    return (st.st_mode & S_IWUSR) == 0;
}

void PPosixFileSystem::SetReadOnly(const char* path, bool readOnly) {
    struct stat st;
    PPosixFileSystemStatOrThrow(path, true, st);
    // Read-only takes every write right away; writable gives back the owner's alone, so that
    // clearing the mark never opens the file to other users.
    const mode_t mode =
        readOnly ? (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (st.st_mode | S_IWUSR);
    if (mode != st.st_mode && ::chmod(path, mode & 07777) != 0)
        ThrowErrno();
}

bool PPosixFileSystem::IsHidden(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return name[0] == '.';
}

bool PPosixFileSystem::IsWritable(const char* path) {
    return !IsReadOnly(path, true) && ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

int64_t PPosixFileSystem::GetFileTime(const char* path, bool creation) {
#ifdef STATX_BTIME
    struct statx sx;
    if (::statx(AT_FDCWD, path, 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        if (creation && (sx.stx_mask & STATX_BTIME))
            return sx.stx_btime.tv_sec;
        return sx.stx_mtime.tv_sec;
    }
    if (errno != ENOSYS)
        ThrowErrno();
#endif
    struct stat st;
    PPosixFileSystemStatOrThrow(path, true, st);
    return st.st_mtim.tv_sec;
}

bool PPosixFileSystem::GetFileStamp(const char* path, int64_t& modified, int64_t& size) {
    struct stat st;
    if (!StatPath(path, true, st))
        return false;
    modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    size = static_cast<int64_t>(st.st_size);
    return true;
}

void PPosixFileSystem::SetFileTime(const char* path, bool creation, int64_t seconds) {
    if (creation) {
        struct stat st;
        PPosixFileSystemStatOrThrow(path, true, st);
        return;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, path, times, 0) != 0)
        ThrowErrno();
}

bool PPosixFileSystem::CreateNewFile(const char* path) {
    int fd;
    do
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        ThrowErrno();
    }
    FdCloser(fd).CloseChecked();
    return true;
}

bool PPosixFileSystem::CreateFolder(const char* path) {
    if (::mkdir(path, 0777) == 0)
        return true;
    const int code = errno;
    if (code == EEXIST && GetKind(path, true) == kFolder)
        return false;
    PPosixSystemException::Throw(code);
}

bool PPosixFileSystem::DeleteFile(const char* path) {
    if (GetKind(path, true) != kFile)
        return false;
    if (::unlink(path) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    ThrowErrno();
}

bool PPosixFileSystem::DeleteEmptyFolder(const char* path) {
    if (GetKind(path, true) != kFolder)
        return false;
    if (IsSymbolicLink(path)) {
        if (::unlink(path) == 0)
            return true;
    } else if (::rmdir(path) == 0) {
        return true;
    }
    const int code = errno;
    if (code == ENOENT)
        return false;
    struct stat st;
    if (::lstat(path, &st) == 0 && (st.st_mode & S_IWUSR) == 0)
        return false;
    PPosixSystemException::Throw(code);
}

void PPosixFileSystem::DeleteTree(const char* path) {
    if (IsSymbolicLink(path)) {
        if (::unlink(path) != 0 && errno != ENOENT)
            ThrowErrno();
        return;
    }
    DeleteTreeAt(AT_FDCWD, path);
}

void PPosixFileSystem::CopyFile(const char* source, const char* target, bool overwrite) {
    FdCloser in(OpenOrThrow(source, O_RDONLY));
    struct stat sourceStat;
    if (::fstat(in.Get(), &sourceStat) != 0)
        ThrowErrno();
    if (S_ISDIR(sourceStat.st_mode))
        PPosixSystemException::Throw(EISDIR);

    // Opened without truncation first: a target that is the source itself must not be emptied.
    int outFd;
    do
        outFd = ::open(target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, sourceStat.st_mode & 0777);
    while (outFd < 0 && errno == EINTR);
    const bool created = outFd >= 0;
    if (!created) {
        if (errno != EEXIST || !overwrite)
            ThrowErrno();
        outFd = OpenOrThrow(target, O_WRONLY);
    }
    FdCloser out(outFd);
    try {
        struct stat targetStat;
        if (::fstat(out.Get(), &targetStat) != 0)
            ThrowErrno();
        if (!created) {
            if (targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino)
                PPosixSystemException::Throw(EINVAL);
            if (::ftruncate(out.Get(), 0) != 0)
                ThrowErrno();
        }
        constexpr int64_t kChunk = 1 << 20;
        const std::unique_ptr<char[]> buffer(new char[kChunk]);
        for (int64_t offset = 0;;) {
            const int64_t got = ReadAt(in.Get(), buffer.get(), kChunk, offset);
            if (got <= 0)
                break;
            WriteAt(out.Get(), buffer.get(), got, offset);
            offset += got;
        }
        const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        if (::futimens(out.Get(), times) != 0)
            ThrowErrno();
        out.CloseChecked();
    } catch (...) {
        // A half copy under the target's name would pass for the real thing.
        if (created)
            ::unlink(target);
        throw;
    }
}

void PPosixFileSystem::CopyLink(const char* source, const char* target, bool overwrite) {
    const std::string linkText = ReadLinkText(source);
    if (overwrite && GetKind(target, false) == kFile && ::unlink(target) != 0 && errno != ENOENT)
        ThrowErrno();
    if (::symlink(linkText.c_str(), target) != 0)
        ThrowErrno();
}

void PPosixFileSystem::Rename(const char* source, const char* target, bool replace) {
    if (const int code = RenameCode(source, target, replace))
        PPosixSystemException::Throw(code);
}

void PPosixFileSystem::MoveFile(const char* source, const char* target, bool replace) {
    const int code = RenameCode(source, target, replace);
    if (code == 0)
        return;
    if (code != EXDEV)
        PPosixSystemException::Throw(code);
    struct stat st;
    PPosixFileSystemStatOrThrow(source, false, st);
    if (S_ISLNK(st.st_mode))
        CopyLink(source, target, replace);
    else {
        CopyFile(source, target, replace);
        // A moved file keeps its own rights, not those the copy took under the umask.
        if (::chmod(target, st.st_mode & 07777) != 0)
            ThrowErrno();
    }
    if (::unlink(source) != 0)
        ThrowErrno();
}

void PPosixFileSystem::MoveFolder(const char* source, const char* target, bool replace) {
    if (!replace || GetKind(target, false) != kFolder) {
        Rename(source, target, false);
        return;
    }
    // The old folder goes only once the new one is in its place; until then it is merely
    // renamed, and put back when the move fails.
    const std::string aside = AsideName(target);
    Rename(target, aside.c_str(), false);
    const int code = RenameCode(source, target, false);
    if (code != 0) {
        ::rename(aside.c_str(), target);
        PPosixSystemException::Throw(code);
    }
    try {
        DeleteTree(aside.c_str());
    } catch (const PPosixSystemException&) {
        // See the header: the leftover keeps its aside name.
    }
}

int64_t PPosixFileSystem::ReadAt(int fd, void* bytes, int64_t n, int64_t offset, int64_t knownEnd) {
    char* p = static_cast<char*>(bytes);
    int64_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(fd, p + done, static_cast<size_t>(n - done), static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno();
        }
        if (got == 0)
            break;
        done += got;
        if (done < n && offset + done == knownEnd)
            break;
    }
    return done;
}

void PPosixFileSystem::WriteAt(int fd, const void* bytes, int64_t n, int64_t offset) {
    const char* p = static_cast<const char*>(bytes);
    int64_t done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(fd, p + done, static_cast<size_t>(n - done),
                                     static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno();
        }
        // A write that makes no progress would loop forever; the disk is as good as full.
        if (put == 0)
            PPosixSystemException::Throw(ENOSPC);
        done += put;
    }
}
