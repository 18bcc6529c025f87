/*
 * Answers questions about paths on disk and turns a GException into a plain result, so callers
 * need no handler for it. The checksum and the regular-file test pass a native UTF-8 path to the
 * system calls, while the other queries go through GPathName. An empty path is turned away before
 * the disk is touched.
 */
#include "filemanager/GfmFileChecks.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMD5Context.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t kReadBlock = 1024;
constexpr int32_t kCurrentUser = 8;

// Closes the descriptor on every way out of the digest, early returns and exceptions included. It
// cannot be copied, since two owners would close the same descriptor twice.
class FdCloser {
public:
    explicit FdCloser(int fd) : mFd(fd) {}
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    ~FdCloser() { ::close(mFd); }

private:
    int mFd;
};

// Fills digest only when it returns true. The type is checked by name first, because merely
// opening a device can have effects, and again on the open descriptor.
bool DigestRegularFile(const std::string& native, unsigned char (&digest)[16]) {
    struct stat before;
    if (::stat(native.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return false;
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC closes the descriptor when another program
    // is executed.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const FdCloser closer(fd);
    // The name may have been swapped for something else since the stat.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    GMD5Context context;
    GMD5Init(context);
    unsigned char block[kReadBlock];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0)
            break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived; that is no failure, so the
            // read is repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A read may deliver less than a full block, so only the n bytes received are digested.
        GMD5Update(context, block, static_cast<uint32_t>(n));
    }
    GMD5Final(digest, context);
    return true;
}

} // namespace

void ComputeFileChecksum(const GPathName& path, GBuffer& out) {
    // Emptied first, so that every early return below leaves an empty result.
    out = GBuffer();
    if (path.IsEmpty() || path.IsRelative())
        return;
    try {
        GString native;
        ToLongNativeString(path, native);
        unsigned char digest[16];
        if (!DigestRegularFile(GString::ToStdString(native, GUtf8EncodingGet()), digest))
            return;
        static const char kHex[] = "0123456789abcdef";
        for (unsigned char byte : digest) {
            // The high half comes first: the byte 0xA7 becomes "a7", and 16 bytes give 32 digits.
            out.AppendByte(static_cast<uint8_t>(kHex[byte >> 4]));
            out.AppendByte(static_cast<uint8_t>(kHex[byte & 15]));
        }
    } catch (const GException&) {
        // Digits appended before the exception are dropped, so the result is either complete or
        // empty.
        out = GBuffer();
    }
}

bool CanReadPath(const GPathName& path) {
    if (path.IsEmpty())
        return false;
    try {
        if (!path.IsFile() && !path.IsFolder())
            return false;
        bool read = false;
        // The flag starts as false, so the right has to be reported before the answer can be true.
        path.GetPermissions(kCurrentUser, &read, nullptr, nullptr);
        return read;
    } catch (const GException&) {
        return false;
    }
}

bool CanReadFolder(const GPathName& path) {
    if (path.IsEmpty())
        return false;
    try {
        bool read = false;
        path.GetPermissions(kCurrentUser, &read, nullptr, nullptr);
        return read;
    } catch (const GException&) {
        return false;
    }
}

bool ReadLastWriteDate(const GPathName& path, GDate& date) {
    if (path.IsEmpty())
        return false;
    try {
        path.GetModificationDate(date);
        return true;
    } catch (const GException&) {
        return false;
    }
}

GDate NoFileDate() {
    return GDate(1, 1, 1901, false);
}

GString NextCopyName(const GString& text, int32_t maxUnits) {
    // Numbers a copy, so the caller's text stays as it was.
    GString next(text);
    next.NextNumbered(maxUnits);
    return next;
}

bool IsRegularFile(const GPathName& path) {
    if (path.IsEmpty() || path.IsRelative())
        return false;
    try {
        GString native;
        ToLongNativeString(path, native);
        struct stat st;
        // stat looks at the target of a link, so a link whose target is missing gives false.
        return ::stat(GString::ToStdString(native, GUtf8EncodingGet()).c_str(), &st) == 0 &&
               S_ISREG(st.st_mode);
    } catch (const GException&) {
        return false;
    }
}
