/*
 * Holds a location as an absolute folder plus a name, and checks it against the file system.
 * ParsePath turns text into these two parts, BuildFullPath joins them again whenever the whole
 * path is needed, and Refresh compares them with what is on disk. Refresh also corrects the
 * object: it can move a name into folder, set isFolder, or clear both parts when the location is
 * unusable. Queries that call it, such as Exists and IsFolder, can therefore change the spec. Both
 * parts empty means unspecified, and lastError keeps the errno value of the last check.
 */
#include "ZQTypes/LumSys/FileSpec.h"

#include "ZQTypes/LumSys/TextFunctions.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace LumSys {

namespace {

// The absolute form of a path needs fewer units than this, terminator included.
constexpr std::size_t kFullPathUnits = 4096;

// Drops every double quote, not only a pair around the text.
std::u16string StripQuotes(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        if (unit != u'"')
            out += unit;
    }
    return out;
}

// Adds a separator only where folder lacks one: "/" and "a" give "/a". An empty child still gets
// it, so "/a" alone becomes "/a/", and the full path of a folder ends in a slash.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& child) {
    if (!folder.empty() && folder.back() != u'/')
        return folder + u"/" + child;
    return folder + child;
}

// Only absolute text reaches the system: a FileSpec never names a file relative to
// whatever the process's current folder happens to be.
bool ToSystemPath(const std::u16string& path, std::string& out) {
    return !path.empty() && path.front() == u'/' && SystemBytesFromWide(path, out);
}

bool CurrentFolder(std::u16string& out) {
    std::vector<char> buffer(PATH_MAX + 1);
    if (!getcwd(buffer.data(), buffer.size()))
        return false;
    // A result that does not start with a slash cannot serve as a base for relative paths and is
    // refused.
    return WideFromSystemBytes(buffer.data(), out) && !out.empty() && out.front() == u'/';
}

// The system's absolute form of a path: resolved against the current folder, "." and ".."
// folded away, doubled separators merged, all without touching the file system. endsInFolder
// says the path names no last component (it ends in a separator or is the root).
bool AbsolutePath(const std::u16string& path, std::u16string& out, bool& endsInFolder) {
    if (path.empty())
        return false;
    std::u16string whole;
    if (path.front() != u'/') {
        if (!CurrentFolder(whole))
            return false;
        whole += u'/';
    }
    whole += path;
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    // Takes the text apart at each slash and drops empty and "." parts. With "/home/u" as current
    // folder, "../x//y" leaves home, x and y, giving "/home/x/y". A ".." at the root has nothing
    // to remove, so "/.." is "/". Symbolic links are not looked up: ".." removes the link's own
    // name.
    while (start <= whole.size()) {
        std::size_t end = whole.find(u'/', start);
        if (end == std::u16string::npos)
            end = whole.size();
        const std::u16string part = whole.substr(start, end - start);
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    out.assign(u"/");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += u'/';
        out += parts[i];
        if (out.size() >= kFullPathUnits)
            return false;
    }
    // Looks at the text as given, so "/a/b/.." does not count as ending in a folder here;
    // ParsePath finds that out from the file system.
    endsInFolder = parts.empty() || path.back() == u'/';
    if (endsInFolder && !parts.empty())
        out += u'/';
    return out.size() < kFullPathUnits;
}

bool IsExistingFolder(const std::u16string& path) {
    std::string system;
    struct stat status {};
    return ToSystemPath(path, system) && stat(system.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

// Stricter than POSIX file systems, which bar only the slash and NUL from a name.
bool IsForbiddenNameUnit(char16_t unit) {
    switch (unit) {
    case u'"':
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
        return true;
    default:
        return false;
    }
}

} // namespace

FileSpec::FileSpec(const std::u16string& path) {
    ParsePath(path);
}

// The joined path needs no copying, since it is rebuilt from folder and name before each use.
FileSpec::FileSpec(const FileSpec& other)
    : FileSpecBase(other), isFolder(other.isFolder), folder(other.folder), name(other.name) {}

FileSpec& FileSpec::operator=(const FileSpec& other) {
    if (this != &other) {
        FileSpecBase::operator=(other);
        isFolder = other.isFolder;
        folder = other.folder;
        name = other.name;
    }
    return *this;
}

bool FileSpec::SetPath(const std::u16string& path) {
    return ParsePath(path);
}

bool FileSpec::SetPath(const char* path) {
    return ParsePath(Utf8ToWideString(path ? path : ""));
}

bool FileSpec::ParsePath(const std::u16string& path) {
    std::u16string full;
    bool endsInFolder = false;
    // Unusable text leaves the spec unspecified instead of keeping the former path.
    if (!AbsolutePath(StripQuotes(path), full, endsInFolder)) {
        Clear();
        return false;
    }
    name.clear();
    // A trailing slash makes it a folder even if nothing exists there: "/a/b/" gives folder "/a/b"
    // and no name. Without the slash, "/a/b" gives the same if b is an existing folder, otherwise
    // folder "/a" and name "b". The root keeps its only slash.
    if (endsInFolder) {
        if (full.size() > 1)
            full.pop_back();
        folder = full;
        isFolder = true;
    } else if (IsExistingFolder(full)) {
        folder = full;
        isFolder = true;
    } else {
        isFolder = false;
        std::u16string leaf;
        std::u16string parent;
        SplitAtLastSeparator(full, leaf, parent);
        name = leaf;
        folder = parent;
    }
    Refresh();
    // Refresh may have cleared both parts, for instance when the parent folder is missing, so the
    // answer is taken afterwards.
    return IsSpecified();
}

bool FileSpec::SplitAtLastSeparator(const std::u16string& path, std::u16string& leaf,
                                    std::u16string& parent) {
    leaf.clear();
    // Without a split the leaf stays empty and parent is the whole path, which is how "/" comes
    // back. Otherwise "/a/b" gives "b" and "/a", while "/a" gives "a" and "/".
    parent = path;
    if (path.size() < 2)
        return false;
    // A trailing separator is never a split point.
    const std::size_t p = path.rfind(u'/', path.size() - 2);
    if (p == std::u16string::npos)
        return false;
    leaf = path.substr(p + 1);
    parent = p == 0 ? std::u16string(u"/") : path.substr(0, p);
    return true;
}

void FileSpec::BuildFullPath() const {
    // Rewrites the cached string even in const calls, so threads sharing one spec need a lock.
    fullPath = JoinPath(folder, name);
}

const char16_t* FileSpec::GetFullPathChars() const {
    // The pointer holds only until the path is next rebuilt, which other const calls also do.
    BuildFullPath();
    return fullPath.c_str();
}

bool FileSpec::GetSystemPath(std::string& out) const {
    BuildFullPath();
    return ToSystemPath(fullPath, out);
}

bool FileSpec::ParentFolderExists() const {
    // With a name the parent is folder itself; without one it is the level above, and the root has
    // none.
    if (!name.empty())
        return IsExistingFolder(folder);
    std::u16string leaf;
    std::u16string parent;
    return SplitAtLastSeparator(folder, leaf, parent) && IsExistingFolder(parent);
}

void FileSpec::Refresh() {
    lastError = 0;
    std::string system;
    if (!GetSystemPath(system)) {
        lastError = EINVAL;
        Clear();
        return;
    }
    struct stat status {};
    if (stat(system.c_str(), &status) != 0) {
        // ENOENT can leave the path in place, but lastError stays set, which is how Exists tells a
        // future file from a present one. Errors outside the listed cases also keep the path.
        lastError = errno;
        switch (lastError) {
        case ENOENT:
            // A file not made yet in an existing folder is still a sound name.
            if (!ParentFolderExists())
                Clear();
            break;
        case EACCES:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            Clear();
            break;
        default:
            break;
        }
        return;
    }
    // A name that turns out to be a folder moves into the folder part: "/a" with "b" becomes
    // "/a/b" with no name.
    if (S_ISDIR(status.st_mode)) {
        if (!name.empty()) {
            folder = JoinPath(folder, name);
            name.clear();
        }
        isFolder = true;
    }
}

bool FileSpec::ClearName() {
    name.clear();
    return true;
}

bool FileSpec::SetName(const std::u16string& text) {
    // Neither checks the text nor changes isFolder, so GetName keeps answering false while the
    // spec counts as a folder.
    name = StripQuotes(text);
    return true;
}

bool FileSpec::SetName(const char* text) {
    return SetName(Utf8ToWideString(text ? text : ""));
}

bool FileSpec::ToParent() {
    // Works on folder alone and keeps name: "/a/b" with "f" becomes "/a" with "f". The root has no
    // parent.
    if (!IsSpecified() || folder.empty() || folder == u"/")
        return false;
    std::u16string leaf;
    std::u16string parent;
    if (!SplitAtLastSeparator(folder, leaf, parent))
        return false;
    folder = parent;
    return true;
}

bool FileSpec::ToFolder() {
    if (IsFolder())
        return true;
    // Dropping the name leaves the containing folder: "/a/f.txt" becomes "/a".
    isFolder = true;
    name.clear();
    return true;
}

bool FileSpec::ToChildFolder(const std::u16string& child, bool create) {
    if (child.empty())
        return true;
    if (!IsSpecified())
        return false;
    lastError = 0;
    if (!HasSubFolder(child)) {
        if (!create) {
            // Failure clears the spec, so that later calls cannot act on the parent folder in
            // place of the child.
            Clear();
            return false;
        }
        std::string system;
        if (!ToSystemPath(JoinPath(folder, StripQuotes(child)), system)) {
            lastError = EINVAL;
            Clear();
            return false;
        }
        // One level only: a missing parent is the caller's to make.
        if (mkdir(system.c_str(), 0777) != 0) {
            lastError = errno;
            Clear();
            return false;
        }
    }
    folder = JoinPath(folder, StripQuotes(child));
    return true;
}

bool FileSpec::ToChildFolder(const char* child, bool create) {
    return ToChildFolder(Utf8ToWideString(child ? child : ""), create);
}

bool FileSpec::ToChildFolder(const std::string& child, bool create) {
    return ToChildFolder(child.c_str(), create);
}

bool FileSpec::ToFile(const std::u16string& fileName) {
    if (CheckFileName(fileName) != 0) {
        Clear();
        return false;
    }
    // Refreshed before the new name is set, so the answer concerns the location held until now. In
    // an existing folder "/a", ToFile with "b.txt" succeeds whether or not that file exists.
    Refresh();
    name = StripQuotes(fileName);
    isFolder = false;
    return lastError == 0;
}

bool FileSpec::ToFile(const char* fileName) {
    return ToFile(Utf8ToWideString(fileName ? fileName : ""));
}

bool FileSpec::ToFile(const std::string& fileName) {
    return ToFile(fileName.c_str());
}

bool FileSpec::IsSpecified() const {
    return !folder.empty() || !name.empty();
}

void FileSpec::Clear() {
    folder.clear();
    name.clear();
}

bool FileSpec::Exists() {
    Refresh();
    return IsSpecified() && lastError == 0;
}

bool FileSpec::HasSubFolder(const char* child) {
    return HasSubFolder(Utf8ToWideString(child ? child : ""));
}

bool FileSpec::HasSubFolder(const std::u16string& child) {
    std::string system;
    if (!ToSystemPath(JoinPath(folder, child), system)) {
        lastError = EINVAL;
        return false;
    }
    // stat follows symbolic links, so a link to a folder counts as a subfolder.
    struct stat status {};
    if (stat(system.c_str(), &status) != 0) {
        lastError = errno;
        return false;
    }
    return S_ISDIR(status.st_mode);
}

bool FileSpec::IsFolder() {
    // A folder still to be made also answers true as long as its parent exists, because Refresh
    // then leaves isFolder alone.
    Refresh();
    return IsSpecified() && isFolder;
}

bool FileSpec::IsDirectory() {
    return IsFolder();
}

bool FileSpec::IsVisible() {
    // Only something that exists can be hidden; the test is the leading dot of its last component.
    if (!IsSpecified() || !Exists())
        return true;
    std::string leaf;
    if (isFolder)
        GetFolderName(leaf);
    else
        GetName(leaf);
    return !leaf.empty() && leaf.front() != '.';
}

bool FileSpec::HasReadableName() const {
    return IsSpecified() && !isFolder;
}

bool FileSpec::GetName(char* out, std::size_t size) const {
    if (!out || size == 0)
        return false;
    if (!HasReadableName()) {
        out[0] = 0;
        return false;
    }
    EncodeUtf8(name.c_str(), out, size);
    return !name.empty();
}

bool FileSpec::GetName(char16_t* out, std::size_t size) const {
    if (!out || size == 0)
        return false;
    if (!HasReadableName()) {
        out[0] = 0;
        return false;
    }
    CopyWideBounded(out, name.c_str(), size);
    return true;
}

// The string forms give the whole name: a buffer of the name limit would cut a name of exactly
// that many units, and any longer one whose UTF-8 form needs more bytes than it has units.
bool FileSpec::GetName(std::string& out) const {
    out.clear();
    if (!HasReadableName())
        return false;
    out = Utf8FromWideLenient(name);
    return !out.empty();
}

bool FileSpec::GetFolderName(char16_t* out, std::size_t size) {
    if (!out || size == 0)
        return false;
    out[0] = 0;
    std::u16string leafName;
    if (!GetFolderName(leafName))
        return false;
    CopyWideBounded(out, leafName.c_str(), size);
    return true;
}

bool FileSpec::GetFolderName(char* out, std::size_t size) {
    if (!out || size == 0)
        return false;
    // Each UTF-16 unit takes at least one byte in UTF-8, so size units hold any text that would
    // fit in out. On failure the wide text is empty.
    std::vector<char16_t> wide(size);
    const bool answer = GetFolderName(wide.data(), wide.size());
    EncodeUtf8(wide.data(), out, size);
    return answer;
}

bool FileSpec::GetFolderName(std::u16string& out) {
    out.clear();
    if (!IsSpecified())
        return false;
    if (IsFolder() && !name.empty()) {
        out = name;
        return true;
    }
    // Takes the last component of folder, so both "/a/b" and the file "/a/b/f" give "b". The root
    // has no leaf and answers "/".
    std::u16string leaf;
    std::u16string parent;
    SplitAtLastSeparator(folder, leaf, parent);
    out = !leaf.empty() ? leaf : parent;
    return !out.empty();
}

bool FileSpec::GetFolderName(std::string& out) {
    out.clear();
    std::u16string wide;
    if (!GetFolderName(wide))
        return false;
    out = Utf8FromWideLenient(wide);
    return true;
}

bool FileSpec::GetFullPath(std::u16string& out) const {
    // Succeeds for an unspecified spec too, with an empty path.
    BuildFullPath();
    out = fullPath;
    return true;
}

bool FileSpec::GetFullPath(std::string& out) const {
    BuildFullPath();
    out = Utf8FromWideLenient(fullPath);
    return true;
}

bool FileSpec::IsReadOnly() {
    std::string system;
    struct stat status {};
    if (!GetSystemPath(system) || stat(system.c_str(), &status) != 0)
        return false;
    // True only if nobody has a write bit: 0444 is read-only, 0644 is not. It does not tell
    // whether this process may write.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FileSpec::operator<(const FileSpec& other) const {
    // Both cached paths are rebuilt first, since either may be stale. The order is by UTF-16 unit,
    // without regard to language or case folding.
    BuildFullPath();
    other.BuildFullPath();
    return fullPath.compare(other.fullPath) < 0;
}

int FileSpec::CheckFileName(const std::u16string& fileName) {
    // Answers 0 for a usable name, -1 for one that is empty, has 256 units or more or holds a NUL,
    // and otherwise the first offending unit: "a:b" gives 58, the colon.
    if (fileName.empty() || fileName.size() >= 256)
        return -1;
    for (char16_t unit : fileName) {
        // A NUL would end the name as the system reads it, so it is no single name at all.
        if (unit == 0)
            return -1;
        if (unit < 0x20 || IsForbiddenNameUnit(unit))
            return unit;
    }
    // Names made of dots alone, which include "." and "..", are refused, so a file name cannot
    // lead to another folder.
    if (fileName.find_first_not_of(u'.') == std::u16string::npos)
        return '.';
    return 0;
}

} // namespace LumSys
