#pragma once

#include "core/files/GCommonFileImp.h"

#include <cstdint>

class GBuffer;

// The system side of a file: one descriptor, -1 while closed. Transfers name their offset
// (pread/pwrite at the logical position), so the descriptor's own position never has to be
// moved. Share modes have no counterpart here; write-through is O_DSYNC.
class PPosixFileImp : public GCommonFileImp {
public:
    PPosixFileImp() : mFd(-1) {}
    ~PPosixFileImp() override;

    // Opens the path with the mode flags, creating its folder first for kOpenAlways; a
    // descriptor open before is closed once the new one is there.
    void Open(uint32_t openFlags);
    void Reopen(uint32_t openFlags);
    // Throws when the system reports a failure on closing (a late write error).
    void Close();
    // Replaces out with up to n bytes from the logical position; fewer only at the end of the
    // file. Answers the count and moves the position on by it.
    int32_t Read(GBuffer& out, int32_t n);
    int32_t Write(const GBuffer& bytes);
    // Nothing to move: see the class comment.
    void ApplySeek() {}
    int64_t Tell() const;
    // The size of the open file, or of the file at the path; -1 when there is none. folder,
    // when given, tells whether it is a folder, from the same look.
    int64_t QuerySize(bool* folder = nullptr) const;

    // Reads stop at the stored size, when known, without a call that finds nothing (on), or
    // always ask once more after a short transfer (off, the way before). On by default.
    static void SetStopAtStoredSize(bool on);

    bool HasDescriptor() const { return mFd >= 0; }

private:
    int mFd;
};
