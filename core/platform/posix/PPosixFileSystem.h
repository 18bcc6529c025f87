#pragma once

#include <cstdint>
#include <string>

// The system calls under the file operations of path names, on native path texts (UTF-8, '/'
// separated, absolute). Failures throw PPosixSystemException with the error id of the errno
// code; the callers push the path as error context. Symbolic links stand for shortcuts: "follow"
// means the operation works on the link's target.
class PPosixFileSystem {
public:
    enum Kind : int32_t { kMissing = 0, kFile = 1, kFolder = 2 };

    // What is at the path. Following a link that leads nowhere (or in a circle) answers kFile:
    // a shortcut that cannot be resolved counts as a file.
    static Kind GetKind(const char* path, bool follow);
    static bool IsSymbolicLink(const char* path);
    // Where a symbolic link points: its text, a relative one taken from the link's own folder.
    static std::string ReadLinkTarget(const char* path);
    // Cannot be opened for reading right now, or another process holds a lock on it; true when
    // nothing is there.
    static bool IsInUse(const char* path);
    static bool IsExecutable(const char* path);
    // Both paths reach one object (same device and inode); false when either is missing.
    static bool IsSameFile(const char* a, const char* b);
    // Read-only is the owner's write bit clear; hidden is a name that starts with '.'.
    static bool IsReadOnly(const char* path, bool follow);
    static void SetReadOnly(const char* path, bool readOnly);
    static bool IsHidden(const char* path);
    // Not read-only, and the current user may write (effective ids).
    static bool IsWritable(const char* path);

    // Seconds since 1970 (UTC). The creation time comes from statx where the file system keeps
    // one; elsewhere the last write stands in for it.
    static int64_t GetFileTime(const char* path, bool creation);
    // The last write in nanoseconds since 1970 and the size, following links; false when the
    // path cannot be examined.
    static bool GetFileStamp(const char* path, int64_t& modified, int64_t& size);
    // Only the last-write time can be set; a creation time is left alone, as the system keeps
    // it itself (a missing file still throws, as it would for the last write).
    static void SetFileTime(const char* path, bool creation, int64_t seconds);

    // False when something of that name exists already. New files get the mode 0666 under the
    // umask: creating never grants more than the user allows.
    static bool CreateNewFile(const char* path);
    // False when the folder exists; a file in the way throws.
    static bool CreateFolder(const char* path);
    // False when there is no file (a link is removed itself, never its target).
    static bool DeleteFile(const char* path);
    // False when there is no folder, or when a read-only folder cannot be removed.
    static bool DeleteEmptyFolder(const char* path);
    // Removes a folder and everything in it without following any link inside it.
    static void DeleteTree(const char* path);

    // Copies the bytes, mode bits (under the umask) and last-write time. An existing target is
    // overwritten in place (keeping its own mode) when overwrite is set, else EEXIST is thrown.
    static void CopyFile(const char* source, const char* target, bool overwrite);
    // Copies a symbolic link itself.
    static void CopyLink(const char* source, const char* target, bool overwrite);
    // Renames; without replace an existing target is refused with EEXIST atomically
    // (RENAME_NOREPLACE, or link and unlink where the file system does not offer it).
    static void Rename(const char* source, const char* target, bool replace);
    // Renames, or copies and deletes when the target lies on another file system.
    static void MoveFile(const char* source, const char* target, bool replace);
    // Moves a folder; with replace, an existing target folder is moved aside first and deleted
    // only after the move succeeded, and put back when it failed.
    // A folder that cannot be deleted completely after the move stays beside the target under
    // its aside name: the move itself has succeeded by then.
    static void MoveFolder(const char* source, const char* target, bool replace);

    // Transfers at an offset, looping over short transfers and interrupted calls. ReadAt stops
    // early only at the end of the file and answers the count read. With knownEnd (the size the
    // file was found to have, -1 for none), a short transfer that ends exactly there is taken as
    // the end without one more call to find it; a short transfer anywhere else is asked on, as
    // a pipe, a growing file or a file shorter than it was are.
    static int64_t ReadAt(int fd, void* bytes, int64_t n, int64_t offset, int64_t knownEnd = -1);
    static void WriteAt(int fd, const void* bytes, int64_t n, int64_t offset);
};
