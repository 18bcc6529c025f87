#include "core/platform/posix/PPosixFileImp.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixFileSystem.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/text/GBuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string PPosixFileImpNative(const GPathName& path) {
    GString text;
    ToLongNativeString(path, text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

int OpenMode(uint32_t openFlags) {
    int mode = O_CLOEXEC;
    const bool read = (openFlags & GCommonFileImp::kRead) != 0;
    const bool write = (openFlags & GCommonFileImp::kWrite) != 0;
    mode |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    if (openFlags & GCommonFileImp::kCreateAlways)
        mode |= O_CREAT | O_TRUNC;
    else if (openFlags & GCommonFileImp::kOpenAlways)
        mode |= O_CREAT;
    if (openFlags & GCommonFileImp::kWriteThrough)
        mode |= O_DSYNC;
    return mode;
}

bool sStopAtStoredSize = true;

} // namespace

void PPosixFileImp::SetStopAtStoredSize(bool on) {
    sStopAtStoredSize = on;
}

PPosixFileImp::~PPosixFileImp() {
    if (mFd >= 0)
        ::close(mFd);
}

void PPosixFileImp::Open(uint32_t openFlags) {
    const GPathName& path = GetPathName();
    if (openFlags & (kOpenAlways | kCreateAlways)) {
        const GPathName folder = path.GetParent();
        if (!folder.IsEmpty() && !folder.IsFolder())
            folder.CreateFolder();
    }
    const std::string native = PPosixFileImpNative(path);
    int fd;
    do
        // New files get 0666 under the umask: saving never grants more than the user allows,
        // and an existing file keeps the mode it has.
        fd = ::open(native.c_str(), OpenMode(openFlags), 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        PPosixSystemException::Throw(errno);
    const int previous = mFd;
    mFd = fd;
    if (previous >= 0 && ::close(previous) != 0 && errno != EINTR)
        PPosixSystemException::Throw(errno);
}

void PPosixFileImp::Reopen(uint32_t openFlags) {
    Close();
    Open(openFlags);
}

void PPosixFileImp::Close() {
    if (mFd < 0)
        return;
    const int fd = mFd;
    mFd = -1;
    // Linux releases the descriptor even when close is interrupted; retrying could close a
    // descriptor another thread just opened.
    if (::close(fd) != 0 && errno != EINTR)
        PPosixSystemException::Throw(errno);
}

int32_t PPosixFileImp::Read(GBuffer& out, int32_t n) {
    if (n <= 0) {
        out.SetLength(0);
        return 0;
    }
    const int64_t position = GetPosition();
    out.SetLength(n);
    int64_t got = 0;
    try {
        got = PPosixFileSystem::ReadAt(mFd, out.WritableCStr(), n, position,
                                       sStopAtStoredSize ? GetStoredSize() : -1);
    } catch (...) {
        out.SetLength(0);
        throw;
    }
    out.SetLength(static_cast<int32_t>(got));
    SetStoredPosition(position + got);
    return static_cast<int32_t>(got);
}

int32_t PPosixFileImp::Write(const GBuffer& bytes) {
    const int64_t position = GetPosition();
    PPosixFileSystem::WriteAt(mFd, bytes.Data(), bytes.Length(), position);
    const int64_t end = position + bytes.Length();
    SetStoredPosition(end);
    const int64_t size = GetStoredSize();
    if (size != -1 && size < end)
        SetStoredSize(end);
    return bytes.Length();
}

int64_t PPosixFileImp::Tell() const {
    const off_t position = ::lseek(mFd, 0, SEEK_CUR);
    if (position < 0)
        PPosixSystemException::Throw(errno);
    return position;
}

int64_t PPosixFileImp::QuerySize(bool* folder) const {
    struct stat st;
    if (folder)
        *folder = false;
    if (mFd >= 0) {
        if (::fstat(mFd, &st) != 0)
            PPosixSystemException::Throw(errno);
    } else {
        const std::string native = PPosixFileImpNative(GetPathName());
        if (::stat(native.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return -1;
            PPosixSystemException::Throw(errno);
        }
    }
    if (folder)
        *folder = S_ISDIR(st.st_mode);
    return st.st_size;
}
