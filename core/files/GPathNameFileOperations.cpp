// The file operations of GPathName, kept apart from the path algebra in GPathName.cpp: these
// are the only members that touch the disk.
#include "core/files/GPathName.h"

#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/platform/posix/PPosixFileSystem.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContext.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/text/GDate.h"

#include <cerrno>
#include <cstdint>
#include <string>

namespace {

// The first two ids are thrown as errors. The last two go to TwoPathContext, which pairs them with
// two paths, so an id swapped between the groups would compile and report nonsense.
constexpr int32_t kDuplicateName = 40015;
constexpr int32_t kGPathNameFileOperationsInvalidPath = 40068;
constexpr int32_t kMovingContext = 40075;
constexpr int32_t kCopyingContext = 40076;

// Gives the UTF-8 bytes for the system calls. Callers write Native(path).c_str() inside the call
// itself: the temporary string lives until that full expression ends, so the pointer must not be
// kept in a variable for later.
std::string Native(const GPathName& path) {
    GString text;
    ToLongNativeString(path, text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// "Moving %1 to %2" and the like, for the scope.
class TwoPathContext {
public:
    // Pushes a context that the destructor pops, so an object must be a local that outlives every
    // call whose failure should name both paths.
    TwoPathContext(int32_t id, const GPathName& first, const GPathName& second) {
        PushExceptionContextStringID2PathNames(id, first, second);
    }
    // A copy would pop a second time and take away a context that belongs to an outer caller.
    TwoPathContext(const TwoPathContext&) = delete;
    TwoPathContext& operator=(const TwoPathContext&) = delete;
    ~TwoPathContext() { PopExceptionContext(); }
};

// Works on a copy, so the folder passed in stays as it was.
GPathName Child(const GPathName& folder, const GString& name) {
    GPathName child(folder);
    child.AppendText(name);
    return child;
}

// The kernel gives up on longer chains of links too (ELOOP).
constexpr int kMaxLinkHops = 40;

// The path a chain of symbolic links leads to, taken as text: a link whose target is missing
// leads to that name all the same. The path itself when it is no link.
GPathName FollowLinks(const GPathName& path) {
    // Each round replaces the current path by the text of its link, so for "a" linked to "b"
    // linked to "c.pdf" the third check finds no link and returns "c.pdf".
    GPathName current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const std::string native = Native(current);
        if (!PPosixFileSystem::IsSymbolicLink(native.c_str()))
            return current;
        current.SetNativePath(GString::FromStdString(
            PPosixFileSystem::ReadLinkTarget(native.c_str()), GUtf8EncodingGet()));
    }
    // Links that lead back to each other, such as "a" to "b" to "a", end here instead of looping
    // for ever.
    PPosixSystemException::Throw(ELOOP);
}

constexpr int64_t kSecondsPerDay = 86400;
// The Gregorian calendar repeats itself every 400 years, which have this many days.
constexpr int64_t kDaysPer400Years = 146097;

// Division in C++ rounds towards zero, which would put times before 1970 into the wrong day: -1 /
// 86400 is 0, while this gives -1, the day before. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1 January 1970 to a valid date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
    // April, 306 for January. For 1 January 1970 the year is 1969, era 4 and year of era 369, so
    // dayOfEra is 135080, and 4 * 146097 + 135080 - 719468 is 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - 719468;
}

int64_t SecondsSince1970(const GDate& date) {
    // The fields are read as universal time and no zone offset is applied. The 64-bit factors keep
    // the products from overflowing 32 bits.
    return DaysFromCivil(date.GetYear(), date.GetMonth(), date.GetDay()) * kSecondsPerDay +
           int64_t(date.GetHour()) * 3600 + int64_t(date.GetMinute()) * 60 + date.GetSecond();
}

// A file system may hold any 64-bit time. Whole 400-year cycles go into the year and the rest
// is left to the date's own carrying, so that every field handed over fits 32 bits; a year
// beyond them is refused as the date itself would refuse it.
void SetUniversalTime(GDate& date, int64_t seconds) {
    // For -1 second, days is -1, secondOfDay 86399, cycles -1 and dayOfCycle 146096. The year
    // becomes 1570, and day 146097 counted from 1 January 1570 is 31 December 1969, at 23:59:59.
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const int64_t cycles = FloorDiv(days, kDaysPer400Years);
    const int64_t dayOfCycle = days - cycles * kDaysPer400Years;
    const int64_t year = 1970 + cycles * 400;
    // The year is tested while still 64 bits wide, because the cast below would silently cut it
    // down.
    if (year < INT32_MIN || year > INT32_MAX)
        throw GSimpleException(GException::kBufferTooLong);
    // The day goes in as a day of January, up to 146097, and the time as seconds of minute 0, up
    // to 86399. This depends on SetDateTime carrying both into the larger fields.
    date.SetDateTime(static_cast<int32_t>(1 + dayOfCycle), 1, static_cast<int32_t>(year), 0, 0,
                     static_cast<int32_t>(secondOfDay), true);
}

} // namespace

bool GPathName::IsFile() const {
    CheckAbsolutePath();
    // The scope has to stay alive until the return value is computed, or a failure in the call
    // below would lose the path from its message. The same holds wherever such a scope appears
    // here.
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::GetKind(Native(*this).c_str(), true) == PPosixFileSystem::kFile;
}

bool GPathName::IsFileNoThrow() const {
    try {
        // Testing for a relative path first answers false without raising an exception. Only
        // GException and its subclasses are caught, so std::bad_alloc still reaches the caller.
        return !IsRelative() && IsFile();
    } catch (const GException&) {
        return false;
    }
}

bool GPathName::IsFolder() const {
    // Must come before the check for an absolute path, which would refuse the empty one.
    if (IsEmpty())
        return true;
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::GetKind(Native(*this).c_str(), true) == PPosixFileSystem::kFolder;
}

bool GPathName::IsFolderNoThrow() const {
    try {
        return (IsEmpty() || !IsRelative()) && IsFolder();
    } catch (const GException&) {
        return false;
    }
}

bool GPathName::IsInUse() const {
    CheckAbsolutePath();
    return PPosixFileSystem::IsInUse(Native(*this).c_str());
}

bool GPathName::IsExecutable() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::IsExecutable(Native(*this).c_str());
}

bool GPathName::IsSameFile(const GPathName& other) const {
    // Equal texts answer true without asking the disk. Otherwise both names go to the system as
    // they are, with no check that they are absolute.
    if (*this == other)
        return true;
    return PPosixFileSystem::IsSameFile(Native(*this).c_str(), Native(other).c_str());
}

bool GPathName::IsWritable() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::IsWritable(Native(*this).c_str());
}

int32_t GPathName::GetReadOnlyState() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::IsReadOnly(Native(*this).c_str(), true) ? 2 : 1;
}

bool GPathName::IsHidden() const {
    CheckAbsolutePath();
    return PPosixFileSystem::IsHidden(Native(*this).c_str());
}

void GPathName::SetReadOnly(bool readOnly) const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    PPosixFileSystem::SetReadOnly(Native(*this).c_str(), readOnly);
}

FileTypeEntry* GPathName::GetFileType() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    // The kind comes from the name at the end of the chain: a link "a" to "b.pdf" is looked up as
    // "b.pdf".
    return FileTypeForExtension(FollowLinks(*this));
}

void GPathName::GetFileDate(bool creation, GDate& date) const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    SetUniversalTime(date, PPosixFileSystem::GetFileTime(Native(*this).c_str(), creation));
}

void GPathName::GetModificationDate(GDate& date) const {
    GetFileDate(false, date);
}

bool GPathName::GetFileStamp(GFileStamp& out) const {
    if (IsEmpty() || IsRelative())
        return false;
    // Filled in locally and handed over only on success, so a failure halfway cannot leave the
    // caller with half a stamp.
    GFileStamp stamp;
    try {
        if (!PPosixFileSystem::GetFileStamp(Native(*this).c_str(), stamp.mModified, stamp.mSize))
            return false;
    } catch (const GException&) {
        return false; // a name with no form on this system's disks
    }
    out = stamp;
    return true;
}

void GPathName::SetFileDate(bool creation, const GDate& date) const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    PPosixFileSystem::SetFileTime(Native(*this).c_str(), creation, SecondsSince1970(date));
}

void GPathName::SetModificationDate(const GDate& date) const {
    SetFileDate(false, date);
}

bool GPathName::CreateNewFile() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    const GPathName parent = GetParent();
    // The result of CreateFolder is not used: false can simply mean that another process made the
    // folder in between. If the folder is still missing, the creation below reports it.
    if (!parent.IsFolder())
        parent.CreateFolder();
    return PPosixFileSystem::CreateNewFile(Native(*this).c_str());
}

bool GPathName::CreateFile(const FileTypeEntry* type, bool applyExtension) {
    // Checked before the extension changes, so that a refused path is left as it was.
    CheckAbsolutePath();
    // The new extension stays on the path even when CreateNewFile returns false, so the caller can
    // tell which name was taken.
    if (applyExtension && type)
        SetExtension(type->GetExtension());
    return CreateNewFile();
}

bool GPathName::CreateFolder() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    const GPathName parent = GetParent();
    // A server alone or a share root cannot be made; here it would become a folder at "/".
    if (parent.IsSameOrInside(GPathName("//")) && parent.GetDepth() <= 1)
        return false;
    if (!parent.IsFolder()) {
        // A root is its own parent. If it is no folder, nothing above it can be created, and
        // without this throw the call would recurse on the same path without end.
        if (parent == *this)
            throw GSimpleException(kGPathNameFileOperationsInvalidPath);
        // Works upwards until a folder exists: for "/a/b/c" with only "/a" present, the inner call
        // makes "/a/b" and then this one makes "/a/b/c".
        parent.CreateFolder();
    }
    // An existing root reaches this point and counts as a folder that is already there.
    if (parent == *this)
        return false;
    return PPosixFileSystem::CreateFolder(Native(*this).c_str());
}

bool GPathName::DeleteFile() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::DeleteFile(Native(*this).c_str());
}

bool GPathName::DeleteFileNoThrow() const {
    try {
        return !IsRelative() && DeleteFile();
    } catch (const GException&) {
        return false;
    }
}

bool GPathName::DeleteEmptyFolder() const {
    CheckAbsolutePath();
    const GExceptionContextScope context(*this);
    return PPosixFileSystem::DeleteEmptyFolder(Native(*this).c_str());
}

void GPathName::CopyFile(const GPathName& target, bool overwrite, bool followShortcuts) const {
    CheckAbsolutePath();
    target.CheckAbsolutePath();
    const TwoPathContext context(kCopyingContext, *this, target);
    const GPathName parent = target.GetParent();
    if (!parent.IsFolder())
        parent.CreateFolder();
    const std::string source = Native(*this);
    // Only a source that is itself a link takes the first branch. An ordinary file is copied by
    // content whatever followShortcuts says.
    if (!followShortcuts && PPosixFileSystem::IsSymbolicLink(source.c_str()))
        PPosixFileSystem::CopyLink(source.c_str(), Native(target).c_str(), overwrite);
    else
        PPosixFileSystem::CopyFile(source.c_str(), Native(target).c_str(), overwrite);
}

void GPathName::CopyFileIntoFolder(const GPathName& folder, GPathName& target,
                                   bool overwrite) const {
    CheckAbsolutePath();
    folder.CheckAbsolutePath();
    // Set before copying, so target names the intended file even when the copy throws.
    target = Child(folder, GetFileName());
    CopyFile(target, overwrite, true);
}

void GPathName::MoveFileIntoFolder(const GPathName& folder, bool replace) const {
    CheckAbsolutePath();
    folder.CheckAbsolutePath();
    const GPathName target = Child(folder, GetFileName());
    const TwoPathContext context(kMovingContext, *this, target);
    // A folder of this name is no file either and is reported as missing.
    if (!IsFile())
        PPosixSystemException::Throw(ENOENT);
    // When the target is already a file its folder must exist, so the folder is looked up only
    // otherwise.
    if (!target.IsFile() && !folder.IsFolder())
        folder.CreateFolder();
    PPosixFileSystem::MoveFile(Native(*this).c_str(), Native(target).c_str(), replace);
}

void GPathName::MoveFolderIntoFolder(const GPathName& folder, GPathName& target,
                                     bool replace) const {
    CheckAbsolutePath();
    folder.CheckAbsolutePath();
    const GPathName source(*this);
    target = Child(folder, GetFileName());
    const TwoPathContext context(kMovingContext, source, target);
    try {
        if (!IsFolder())
            PPosixSystemException::Throw(ENOENT);
        // Anything but an existing folder, a plain file included, takes this branch and is left
        // for MoveFolder to judge.
        if (!target.IsFolder()) {
            if (!folder.IsFolder())
                folder.CreateFolder();
        } else if (!replace) {
            const GExceptionContextScope targetContext(target);
            throw GSimpleException(kDuplicateName);
        }
        PPosixFileSystem::MoveFolder(Native(source).c_str(), Native(target).c_str(), replace);
    } catch (...) {
        // Undoes the early assignment, then rethrows the same exception.
        target = source;
        throw;
    }
}

void GPathName::RenameFile(const GString& newName, const FileTypeEntry* type, bool applyExtension) {
    CheckAbsolutePath();
    // All changes go to a copy, and this path takes it over only after the rename, so a refused
    // name or a failed rename leaves the path as it was.
    GPathName target(*this);
    target.SetFileName(newName);
    if (applyExtension && type)
        target.SetExtension(type->GetExtension());
    const TwoPathContext context(kMovingContext, *this, target);
    if (!IsFile())
        PPosixSystemException::Throw(ENOENT);
    PPosixFileSystem::Rename(Native(*this).c_str(), Native(target).c_str(), false);
    *this = target;
}

void GPathName::RenameFolder(const GString& newName) {
    CheckAbsolutePath();
    GPathName target(*this);
    target.SetFileName(newName);
    const TwoPathContext context(kMovingContext, *this, target);
    if (!IsFolder())
        PPosixSystemException::Throw(ENOENT);
    PPosixFileSystem::Rename(Native(*this).c_str(), Native(target).c_str(), false);
    *this = target;
}

void GPathName::SetFileType(const FileTypeEntry* type, bool rename) {
    CheckAbsolutePath();
    {
        // This scope closes before RenameFile opens its own context, so a failed rename is not
        // reported under both.
        const GExceptionContextScope context(*this);
        *this = FollowLinks(*this);
    }
    if (!rename || !type || GetExtension() == type->GetExtension())
        return;
    GPathName renamed(*this);
    // With a PDF type, a link to "/b/doc.txt" has already become that path, and the name handed to
    // RenameFile is "doc.pdf". Applying the extension again there changes nothing.
    renamed.SetExtension(type->GetExtension());
    RenameFile(renamed.GetFileName(), type, true);
}
