#pragma once

#include "core/platform/posix/PPosixPathNameImp.h"
#include "core/text/GString.h"

#include <cstdint>

class FileTypeEntry;
class GDate;

// A file's last write to the nanosecond with its size in bytes: unlike the dates, which hold
// whole seconds, it tells a file rewritten within the same second from the one read before.
struct GFileStamp {
    int64_t mModified = 0; // nanoseconds since 1970, universal time
    int64_t mSize = 0;

    bool operator==(const GFileStamp& other) const {
        return mModified == other.mModified && mSize == other.mSize;
    }
    bool operator!=(const GFileStamp& other) const { return !(*this == other); }
};

// The name of a file or folder, as a value: copied, compared and hashed everywhere. The text is
// kept in one internal syntax with '/' as the only separator and is normalised whenever it is
// set ('.' pieces and 'name/..' pairs go, as do trailing blanks and dots of every piece and a
// trailing '/'); everything else is computed from it on demand.
//
// Forms of the internal text:
//   "/home/a.pdf"        rooted: absolute on this platform
//   "C:/dir/a.pdf"       drive: parsed, but names nothing on this platform's disks
//   "//server/share/x"   network: the same
//   "Disk:"              a volume name
//   "dir/a.pdf", "../x"  relative
//
// Paths compare and hash case-sensitively: the file systems here tell "A.pdf" from "a.pdf".
class GPathName : public PPosixPathNameImp {
public:
    GPathName() = default;
    GPathName(const GString& text);
    GPathName(const char* text);
    // The folder with the relative path appended; 40066 when relative is absolute.
    GPathName(const GPathName& folder, const GPathName& relative);
    // The path registered for a special-folder id; defined with the special-folder registry.
    explicit GPathName(int32_t specialFolderId);
    GPathName(const GPathName& other) = default;
    GPathName(GPathName&& other) noexcept = default;
    GPathName& operator=(const GPathName& other) = default;
    GPathName& operator=(GPathName&& other) noexcept = default;
    ~GPathName() override;

    // --- The platform's operations
    void SetPathString(const GString& text) override;
    const GString& GetPathString() const override { return mText; }
    void ToNativeString(const GString& internal, GString& native) const override;
    void FromNativeString(const GString& native, GString& internal) const override;

    // --- Conversions between path syntaxes
    virtual const GString& GetInternalString() const { return mText; }
    virtual void ToPortableString(const GString& in, GString& out) const;
    virtual void FromPortableString(const GString& in, GString& out) const;
    // The Mac colon form: "a/b" is ":a:b", "/Volumes/Disk/a" is "/Volumes/Disk:a".
    virtual void ToHFSString(const GString& in, GString& out) const;
    virtual void FromHFSString(const GString& in, GString& out) const;
    virtual void ToPosixString(const GString& in, GString& out) const;
    virtual void FromPosixString(const GString& in, GString& out) const;
    // The normalised form of a text, without changing this path.
    virtual void NormalizeString(GString& out, const GString& in) const;
    // Stores the text as it is; equality then compares the text as stored.
    virtual void SetRawPathString(const GString& text);

    // --- Comparison
    bool operator==(const GPathName& other) const { return mText == other.mText; }
    bool operator!=(const GPathName& other) const { return !(*this == other); }
    uint32_t Hash() const { return mText.Hash(); }
    bool IsEmpty() const { return mText.IsEmpty(); }
    void Clear() { mText.Clear(); }

    // --- Parts of the path
    // The whole path in native form.
    GString GetString() const;
    GString GetFileName() const;
    // After the last '.' of the name, when that '.' is neither first nor last.
    GString GetExtension() const;
    // The name without its extension; a leading '.' is part of the name (".x" stays ".x").
    GString GetBaseName() const;
    bool HasExtension() const;
    GPathName GetParent() const;
    GPathName GetRoot() const;
    // Components below the root: "/a/b" has 2, "/" has 0.
    int32_t GetDepth() const;
    bool IsRelative() const;
    bool IsSameOrInside(const GPathName& folder) const;
    // This path relative to baseFolder ("../b/c.pdf"); 40067 when either path has no root,
    // 40033 when the roots differ.
    GPathName GetRelativePath(const GPathName& baseFolder) const;
    // The device-independent form used inside PDF files: "/C/dir/a.pdf" for "C:/dir/a.pdf",
    // "/home/a.pdf" for itself.
    GString GetFileSpec() const;
    // "file:///home/a%20b.pdf"; a relative path is taken from the current folder first.
    GString GetFileURL() const;

    // 40068 "Invalid path" unless the path is absolute; the file operations start with it.
    void CheckAbsolutePath() const;

    // --- Rights on the file or folder, as accessor codes: 1 the owner, 8 the current user, 7
    // everyone (2 the group and 4 others have no rights of their own here). Links are followed.
    // Reports the accessor's rights; each that is asked for (not null) is set. Accessors 2 and
    // 4 throw.
    void GetPermissions(int32_t accessor, bool* read, bool* write, bool* execute) const;
    // Gives the owner (mask bit 0x1) and then the current user (0x8) exactly these rights; mask
    // 0x7 then sets the owner, the current user and everyone once more, the current user's
    // refusal ignored. Rights reach everyone only as far as the umask lets new files have them,
    // and writing for everyone is never added: SetPermissionsFor widens explicitly.
    void SetPermissions(int32_t accessorMask, bool read, bool write, bool execute) const;
    // Read-only (the owner's write bit clear) and the current user's write right withheld, or
    // both granted; the current user's other rights stay.
    void SetWritable(bool writable) const;
    // The target gets this file's rights.
    void CopyPermissions(const GPathName& target) const;

    // --- Changing the path; each leaves it normalised and unchanged when it throws
    // 40066 when relative is absolute.
    void Append(const GPathName& relative);
    void AppendText(const GString& text);
    // The name replaces the path's own. A name may come from a document or a server, so one
    // that holds '/', '\', a zero unit or reads as "." or ".." is refused with 40004 rather
    // than let it leave the folder.
    void SetFileName(const GString& name);
    void SetExtension(const GString& extension);
    void SetBaseName(const GString& baseName);
    void SetRoot(const GString& root);
    // Native text of this platform (POSIX: '\' is an ordinary character).
    void SetNativePath(const GString& text);
    void SetHFSPath(const GString& text);
    // A file specification from a PDF file, or a "file:" URL (percent-escapes decoded). Other
    // URLs are refused with 40090; a '\', a zero unit or a ".." piece with 40068.
    void SetFileSpec(const GString& text);

    // --- File operations. Each refuses a relative path with 40068 before touching the disk
    // (IsSameFile alone does not) and reports failures as "path: message", or "Moving %1 to %2:
    // message" for moves and copies; system failures carry the core's id for their errno code
    // (40010 missing, 40065 destination exists, 40064 no access, 40033 other volume, ...). The
    // NoThrow variants answer false instead. Symbolic links stand for shortcuts.
    // An existing file (not a folder); a link counts by its target, a dangling one as a file.
    bool IsFile() const;
    bool IsFileNoThrow() const;
    // An existing folder (a link to one counts); the empty path is the current folder.
    bool IsFolder() const;
    bool IsFolderNoThrow() const;
    // Cannot be opened for reading now or is locked by another process; true when missing.
    bool IsInUse() const;
    bool IsExecutable() const;
    // Equal paths, or two names of one file; false when either is missing.
    bool IsSameFile(const GPathName& other) const;
    // Not read-only, and the current user may write.
    bool IsWritable() const;
    // 2 when read-only (the owner's write bit is clear), 1 when writable.
    int32_t GetReadOnlyState() const;
    // The name starts with '.'.
    bool IsHidden() const;
    // Read-only takes every write bit away; writable gives back the owner's alone.
    void SetReadOnly(bool readOnly) const;
    // The kind of the file by its extension (a link by its target's); an extension the table
    // does not know gets an entry there. Nothing on disk records a kind here.
    FileTypeEntry* GetFileType() const;
    // Dates are universal time to the second; only the six date and time fields of the out date
    // are set, its zone stays as it was. The creation time comes from statx where the file
    // system records one, else the last write stands in for it.
    void GetFileDate(bool creation, GDate& date) const;
    void GetModificationDate(GDate& date) const;
    // The last write to the nanosecond and the size, of a link's target; false (and out left as
    // it was) when there is no such file or it cannot be examined. Never throws.
    bool GetFileStamp(GFileStamp& out) const;
    // Only the last write can be set: Linux keeps a file's creation time itself, so with
    // creation set nothing changes (a missing file still throws).
    void SetFileDate(bool creation, const GDate& date) const;
    void SetModificationDate(const GDate& date) const;

    // False when something of the name exists; missing parent folders are created first.
    bool CreateNewFile() const;
    // CreateNewFile, after giving the path the type's extension when applyExtension is set (the
    // path then names the file made). A null type has no extension to give.
    bool CreateFile(const FileTypeEntry* type, bool applyExtension);
    // Creates missing parents too; false when the folder exists, 40065 when a file is in the way.
    bool CreateFolder() const;
    // False when there is no file; a link is deleted itself, never its target.
    bool DeleteFile() const;
    bool DeleteFileNoThrow() const;
    bool DeleteEmptyFolder() const;
    // Creates the target's folder when missing; without overwrite an existing target gives
    // 40065. With followShortcuts a link is copied as its target's content, else as a link.
    void CopyFile(const GPathName& target, bool overwrite, bool followShortcuts) const;
    void CopyFileIntoFolder(const GPathName& folder, GPathName& target, bool overwrite) const;
    // Moves across file systems by copying; the moved file keeps its rights.
    void MoveFileIntoFolder(const GPathName& folder, bool replace) const;
    // With replace, an existing target folder is swapped out and deleted only once the move
    // has succeeded; without, it gives 40015. After a failure target is this path.
    void MoveFolderIntoFolder(const GPathName& folder, GPathName& target, bool replace) const;
    // Renames in the same folder, with applyExtension under the type's extension; an existing
    // name gives 40065. The path then names the file.
    void RenameFile(const GString& newName, const FileTypeEntry* type = nullptr,
                    bool applyExtension = false);
    void RenameFolder(const GString& newName);
    // A file's kind is its extension here, so with rename a file (a link's target) whose
    // extension differs from the type's is renamed to it; without rename nothing changes on
    // disk. A link is replaced by its target in the path either way.
    void SetFileType(const FileTypeEntry* type, bool rename);

    // --- Shortcuts, system folders, unique names and folder trees. Shortcuts are symbolic
    // links; special locations follow the freedesktop conventions (GSpecialFolders.h).
    // The path names a symbolic link (a dangling one too); never follows it.
    bool IsShortcut() const;
    // The link's target; a relative target is taken from the link's folder.
    void ResolveShortcut(GPathName& target) const;
    // Into the desktop trash ($XDG_DATA_HOME/Trash), where file managers can restore it from.
    void MoveToRecycleBin() const;
    // "/" for a rooted path, the drive text for a drive path, '//server/share' for a network
    // path; false (and an empty root) for a server without a share.
    bool GetVolumeRoot(GPathName& root) const;
    // 0 unknown, 1 fixed disk, 2 network, 3 CD-ROM, 4 no such root, 5 removable, 6 RAM disk.
    int32_t GetDriveType(bool followShortcut) const;
    // True with the path itself for a network path; there are no mapped drives here.
    bool GetNetworkPath(GPathName& networkPath) const;
    void SetToCurrentFolder();
    // $TMPDIR or /tmp: shared with everybody, so files go into the private folder of
    // special folder -2 instead.
    void SetToTempFolder();
    // 26 user application data, 35 shared application data, 36 and 37 the system's own
    // folders; another id throws 40072.
    void SetToShellFolder(int32_t shellFolderId);
    void SetToWindowsFolder();
    void SetToExecutableFile();
    void SetToModuleFile();
    // The folder "Resources" beside the program file.
    void SetToResourcesFolder();
    // "OstrivoDebug" inside the private temporary folder (not created here).
    void SetToDebugFolder();

    // A new file (mode 0600) or folder (mode 0700) named after this pattern, its run of 'X'
    // replaced by digits ("tmp_XXXXXXX.tmp" -> "tmp_0012345.tmp"); the parent folder is created
    // when missing. Only a name that is taken moves on to the next number; any other failure
    // is thrown at once. 40063 when every number is taken. created is empty after a failure.
    // With a file type and applyExtension, the new name takes the type's extension.
    void CreateUniqueFile(GPathName& created, const FileTypeEntry* type = nullptr,
                          bool applyExtension = false) const;
    void CreateUniqueFolder(GPathName& created) const;
    // Copies this folder with everything in it into destination under its own name; 40065
    // when it is there already and overwrite is false. Links inside are copied as links.
    void CopyFolder(const GPathName& destination, GPathName& target, bool overwrite) const;
    // Delete mask: 1 files, 2 folders, 4 shortcuts, 8 hidden entries too. Descend mask: 2
    // subfolders, 8 hidden ones too. Links inside are removed as links, never followed.
    // True when nothing was left behind.
    bool DeleteFolderContents(int32_t deleteMask, int32_t descendMask) const;
    // The contents, then the folder when it became empty; a shortcut is removed as a link.
    void DeleteFolder(int32_t deleteMask, int32_t descendMask) const;
    // False for a relative path or a failure, otherwise true (also when something stayed).
    bool DeleteFolderNoThrow(int32_t deleteMask, int32_t descendMask) const;

private:
    // Always UTF-16, so that equality and hashing compare bytes.
    GString mText;
};

// The native text handed to the system's file functions.
void ToLongNativeString(const GPathName& path, GString& out);

// Replaces every character that cannot stand in a file name by replacement. Mask bit 4 chooses
// ':' '/' '\' '*' '?' '"' '<' '>' '|'; otherwise bit 1 clear: '/'; bit 2 or 8: '/' and ':';
// else ':'. Whatever the mask, '/', '\' and zero units are replaced and a name that would read
// as "." or ".." has its dots replaced, so the result always stays inside its folder.
void SanitizeFileName(GString& text, int32_t mask, char16_t replacement);

// Gives one accessor exactly these rights, including read and write for everyone when asked:
// the caller names the file and the accessor. isFolder is accepted for the callers' sake; mode
// bits are not inherited, so it changes nothing here.
void SetPermissionsFor(const GPathName& path, bool isFolder, int32_t accessor, bool read,
                       bool write, bool execute);
