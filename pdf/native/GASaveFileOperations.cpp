/*
 * Carries out the file steps of a save with POSIX calls, most of them reporting failure as a
 * system exception built from errno. Get yields either the installed object or one shared plain
 * instance. The steps build on each other: a private temporary file is created by name, reopened
 * for writing, synced and given its final mode, and then renamed over the target. Content has to
 * be synced before the rename and the folder after it, or a crash could leave the new name
 * pointing at incomplete data or lose the rename.
 */
#include "pdf/native/GASaveFileOperations.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixRandom.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t kCopyChunk = 102400;
constexpr int kNameTries = 100;
constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

GASaveFileOperations* GASaveFileOperationsSInstalled = nullptr;

std::string Native(const GPathName& path) {
    GString text;
    ToLongNativeString(path, text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Closes a descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor() {
        // A failed open leaves a negative number here, and there is nothing to close then.
        if (mFd >= 0)
            ::close(mFd);
    }
    // A copy would close the same number a second time, by when it may belong to another open
    // file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }

private:
    int mFd;
};

// A signal can interrupt open, so EINTR means try again. On other failures errno is left for the
// caller to read, and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
int OpenRetrying(const std::string& path, int flags) {
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The mode a new file gets: 0666 under the creation mask. The mask is read from the process's
// status (asking umask() would change it for a moment under other threads); without it the
// private 0600 stays.
mode_t NewFileMode() {
    FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return 0600;
    char line[256];
    mode_t result = 0600;
    while (std::fgets(line, sizeof line, status)) {
        unsigned mask = 0;
        if (std::sscanf(line, "Umask: %o", &mask) == 1) {
            // With a mask of 022 this gives 0666 & ~022 = 0644.
            result = 0666 & ~mode_t(mask);
            break;
        }
    }
    std::fclose(status);
    return result;
}

} // namespace

GASaveFileOperations::~GASaveFileOperations() = default;

GASaveFileOperations& GASaveFileOperations::Get() {
    static GASaveFileOperations plain;
    return GASaveFileOperationsSInstalled ? *GASaveFileOperationsSInstalled : plain;
}

GASaveFileOperations* GASaveFileOperations::Install(GASaveFileOperations* operations) {
    // The pointer is kept as it is, so the object must live until another call replaces it; the
    // returned value lets the caller put the former one back.
    GASaveFileOperations* previous = GASaveFileOperationsSInstalled;
    GASaveFileOperationsSInstalled = operations;
    return previous;
}

void GASaveFileOperations::CreateTempFile(const GPathName& pattern, GPathName& created) {
    // Cleared first, so that after an exception the caller holds an empty path, which
    // DeleteQuietly ignores.
    created.Clear();
    pattern.CheckAbsolutePath();
    // A save into a folder that is not there yet makes it, as copying a file there would.
    const GPathName folder = pattern.GetParent();
    if (!folder.IsFolderNoThrow())
        folder.CreateFolder();
    const GExceptionContextScope context(pattern);
    const std::string text = Native(pattern);
    const size_t slash = text.rfind('/');
    const size_t end = text.find_last_of('X');
    // The last 'X' must lie in the file name; one that occurs only in a folder name is refused.
    if (end == std::string::npos || end < slash)
        PPosixSystemException::Throw(EINVAL);
    // In "/d/aXXbXXX" the slash is at 2 and end at 9, so start walks back to 7: only the last
    // three are replaced, and the earlier pair stays.
    size_t start = end;
    while (start > slash + 1 && text[start - 1] == 'X')
        --start;
    // Every try draws a fresh name: one that others could foresee could be taken first. O_EXCL
    // refuses a name that exists, O_NOFOLLOW a planted link.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string candidate = text;
        for (size_t i = start; i <= end; ++i)
            candidate[i] = kNameCharacters[PPosixRandom::Next32() % (sizeof kNameCharacters - 1)];
        int fd;
        do
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            ::close(fd);
            created.SetNativePath(GString::FromStdString(candidate, GUtf8EncodingGet()));
            return;
        }
        // Only a taken name is worth another draw; a missing right or a full disk would fail again
        // under any name.
        if (errno != EEXIST)
            PPosixSystemException::Throw(errno);
    }
    PPosixSystemException::Throw(EEXIST);
}

std::unique_ptr<GOutStream> GASaveFileOperations::OpenForAppend(const GPathName& path) {
    auto out = std::make_unique<GFileOutStream>(path, 0);
    out->Skip(out->GetSize());
    return out;
}

// The target is rewritten in place, not swapped as in ReplaceFile, so a failure midway leaves it
// partly copied.
void GASaveFileOperations::CopyContents(const GPathName& source, const GPathName& target) {
    GFileInStream in(source);
    GFileOutStream out(target, 1);
    GBuffer chunk;
    while (in.Read(chunk, kCopyChunk) > 0)
        out.Write(chunk);
    out.Close();
}

void GASaveFileOperations::SyncFile(const GPathName& path) {
    const GExceptionContextScope context(path);
    // A read-only descriptor is enough: fsync flushes the file's data whichever descriptor wrote
    // it. Data still held in a stream's own buffer is not covered, so the writer has to be closed
    // or flushed first.
    const Descriptor fd(OpenRetrying(Native(path), O_RDONLY));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
        PPosixSystemException::Throw(errno);
}

void GASaveFileOperations::TakeMode(const GPathName& path, const GPathName& model) {
    const GExceptionContextScope context(path);
    struct stat st;
    // chmod ignores the creation mask, which is why NewFileMode applies it by itself. A model that
    // is not a regular file counts as missing.
    mode_t mode;
    if (::stat(Native(model).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    else
        mode = NewFileMode();
    if (::chmod(Native(path).c_str(), mode) != 0)
        PPosixSystemException::Throw(errno);
}

void GASaveFileOperations::ReplaceFile(const GPathName& source, const GPathName& target) {
    const GExceptionContextScope context(target);
    // rename is atomic only within one file system; across two it fails instead of copying.
    if (::rename(Native(source).c_str(), Native(target).c_str()) != 0)
        PPosixSystemException::Throw(errno);
}

void GASaveFileOperations::SyncFolder(const GPathName& folder) {
    const Descriptor fd(OpenRetrying(Native(folder), O_RDONLY | O_DIRECTORY));
    if (fd.Get() >= 0)
        (void)::fsync(fd.Get());
}

bool GASaveFileOperations::IsInUse(const GPathName& path) {
    if (path.IsInUse())
        return true;
    // flock and fcntl locks do not see each other on Linux: ask about the second kind too.
    const Descriptor fd(OpenRetrying(Native(path), O_RDONLY | O_NONBLOCK));
    if (fd.Get() < 0)
        return true;
    struct flock query;
    // The zeros matter: l_pid must be 0 for this kind of query, and l_start and l_len of 0 cover
    // the whole file. Asking for a write lock makes shared locks count as conflicts as well.
    std::memset(&query, 0, sizeof query);
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    // Where the query itself is not supported, the file counts as not locked.
    if (::fcntl(fd.Get(), F_OFD_GETLK, &query) != 0)
        return false;
    return query.l_type != F_UNLCK;
}

void GASaveFileOperations::DeleteQuietly(const GPathName& path) {
    if (!path.IsEmpty())
        path.DeleteFileNoThrow();
}

GPathName GAFollowLinks(const GPathName& path) {
    constexpr int32_t kMaxLinks = 40;
    GPathName current = path;
    // The count is what ends a loop such as a link to b that links back to a.
    for (int32_t i = 0; i < kMaxLinks; ++i) {
        if (!current.IsShortcut())
            return current;
        GPathName next;
        current.ResolveShortcut(next);
        current = next;
    }
    const GExceptionContextScope context(path);
    PPosixSystemException::Throw(ELOOP);
}
