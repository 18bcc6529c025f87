// The operations of path names that work on shortcuts, system folders, unique names and whole
// folders; the rest of GPathName is in GPathName.cpp.

#include "core/files/GPathName.h"

#include "core/files/FileTypeEntry.h"

#include "core/encodings/GEncoding.h"
#include "core/platform/posix/PPosixDriveType.h"
#include "core/platform/posix/PPosixFolderTree.h"
#include "core/platform/posix/PPosixPrivateFolder.h"
#include "core/platform/posix/PPosixRandom.h"
#include "core/platform/posix/PPosixShortcut.h"
#include "core/platform/posix/PPosixSystemFolders.h"
#include "core/platform/posix/PPosixTrash.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"

#include <cerrno>
#include <string>

namespace {

constexpr int32_t kUniqueNameFailed = 40063;
constexpr int32_t kShellError = 40072;
// Below ten digits, 10^d fits a signed 32-bit number.
constexpr int32_t kMaxDigits = 9;

std::string GPathNameFoldersNative(const GPathName& path) {
    return GString::ToStdString(path.GetPathString(), GUtf8EncodingGet());
}

void SetFromNative(GPathName& path, const std::string& native) {
    if (native.empty())
        path.Clear();
    else
        path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
}

// Process-wide start numbers of the unique-name search, one per kind; -1 until first used.
int32_t gUniqueFileCounter = -1;
int32_t gUniqueFolderCounter = -1;

void CreateUnique(const GPathName& pattern, GPathName& created, bool folder,
                  const FileTypeEntry* type = nullptr, bool applyExtension = false) {
    created.Clear();
    pattern.CheckAbsolutePath();
    GExceptionContextScope context(pattern);
    const std::string parent = GPathNameFoldersNative(pattern.GetParent());
    PPosixFolderTree::MakeFolders(parent, 0777);

    // 'X' and '_' are ASCII, so the run can be found in the UTF-8 bytes of the name.
    std::string name = GString::ToStdString(pattern.GetFileName(), GUtf8EncodingGet());
    size_t start = name.find("_X");
    if (start != std::string::npos) {
        ++start;
    } else {
        start = name.find('X');
        if (start == std::string::npos) {
            start = folder || !pattern.HasExtension()
                        ? name.size()
                        : GString::ToStdString(pattern.GetBaseName(), GUtf8EncodingGet()).size();
            name.insert(start, "XXXXX");
        }
    }
    int32_t digits = 0;
    while (start + size_t(digits) < name.size() && name[start + size_t(digits)] == 'X' &&
           digits < kMaxDigits)
        ++digits;
    int32_t modulus = 1;
    for (int32_t i = 0; i < digits; ++i)
        modulus *= 10;

    int32_t& counter = folder ? gUniqueFolderCounter : gUniqueFileCounter;
    // Seeded from the kernel's generator: a guessable start would let others take the names
    // first. Uniqueness itself rests on the exclusive creation below.
    if (counter < 0)
        counter = static_cast<int32_t>(PPosixRandom::Next32() % uint32_t(modulus));
    int32_t number = counter < modulus ? counter : 0;
    const std::string folderPrefix = parent == "/" ? std::string() : parent;
    for (int32_t attempt = 0; attempt < modulus; ++attempt) {
        std::string text = std::to_string(number);
        text.insert(0, size_t(digits) - text.size(), '0');
        std::string candidate = name;
        candidate.replace(start, size_t(digits), text);
        std::string path = folderPrefix + "/" + candidate;
        if (!folder && applyExtension && type) {
            GPathName typed;
            SetFromNative(typed, path);
            typed.SetExtension(type->GetExtension());
            path = GPathNameFoldersNative(typed);
        }
        // Only a taken name moves on; any other failure (rights, a full disk) would fail for
        // every number alike, so it is reported at once.
        const bool made = folder ? PPosixFolderTree::CreateFolderExclusive(path, 0700)
                                 : PPosixFolderTree::CreateFileExclusive(path, 0600);
        if (made) {
            counter = (number + 1) % modulus;
            SetFromNative(created, path);
            return;
        }
        number = (number + 1) % modulus;
    }
    throw GSimpleException(kUniqueNameFailed);
}

} // namespace

bool GPathName::IsShortcut() const {
    CheckAbsolutePath();
    return PPosixShortcut::IsLink(GPathNameFoldersNative(*this));
}

void GPathName::ResolveShortcut(GPathName& target) const {
    CheckAbsolutePath();
    GExceptionContextScope context(*this);
    SetFromNative(target, PPosixShortcut::ReadTarget(GPathNameFoldersNative(*this)));
}

void GPathName::MoveToRecycleBin() const {
    CheckAbsolutePath();
    GExceptionContextScope context(*this);
    const std::string trash = PPosixTrash::HomeTrash();
    if (trash.empty())
        throw GSimpleException(kShellError);
    PPosixTrash::MoveToTrash(GPathNameFoldersNative(*this), trash);
}

bool GPathName::GetVolumeRoot(GPathName& root) const {
    const GString& text = GetPathString();
    const std::string native = GPathNameFoldersNative(*this);
    if (native.size() >= 2 && native[0] == '/' && native[1] == '/') {
        const size_t serverEnd = native.find('/', 2);
        if (serverEnd == std::string::npos || serverEnd + 1 == native.size()) {
            root.Clear();
            return false;
        }
        const size_t shareEnd = native.find('/', serverEnd + 1);
        SetFromNative(root, native.substr(0, shareEnd));
        return true;
    }
    if (!native.empty() && native[0] == '/') {
        root = GPathName("/");
        return true;
    }
    // A drive or volume name: the root without its separator ("C:").
    GPathName rootPath = GetRoot();
    GString rootText = rootPath.GetPathString();
    if (!rootText.IsEmpty() && native.size() >= 2 && native[1] == ':')
        rootText = GString(text).Mid(0, 2);
    root.SetRawPathString(rootText);
    return true;
}

int32_t GPathName::GetDriveType(bool followShortcut) const {
    CheckAbsolutePath();
    GPathName root;
    if (!GetVolumeRoot(root) || root.IsEmpty())
        return 0;
    const std::string native = GPathNameFoldersNative(*this);
    if (native[0] != '/' || (native.size() >= 2 && native[1] == '/'))
        return 4; // drive letters and network shares name nothing on this platform's disks
    if (!followShortcut && PPosixShortcut::IsLink(native))
        return PPosixDriveType::Of(GPathNameFoldersNative(GetParent()));
    return PPosixDriveType::Of(native);
}

bool GPathName::GetNetworkPath(GPathName& networkPath) const {
    networkPath = *this;
    const std::string native = GPathNameFoldersNative(*this);
    return native.size() >= 2 && native[0] == '/' && native[1] == '/';
}

void GPathName::SetToCurrentFolder() {
    SetFromNative(*this, PPosixSystemFolders::CurrentFolder());
}

void GPathName::SetToTempFolder() {
    SetFromNative(*this, PPosixSystemFolders::TempFolder());
}

void GPathName::SetToShellFolder(int32_t shellFolderId) {
    std::string folder;
    switch (shellFolderId) {
    case 26:
        folder = PPosixSystemFolders::UserConfigFolder();
        if (folder.empty())
            throw GSimpleException(kShellError);
        try {
            PPosixFolderTree::MakeFolders(folder, 0700);
        } catch (const GException&) {
            throw GSimpleException(kShellError);
        }
        break;
    case 35:
        // Shared by all users and normally writable only by the administrator: it is not
        // created, and saving there fails quietly where the callers allow it.
        folder = PPosixSystemFolders::CommonConfigFolder();
        break;
    case 36:
        folder = "/usr";
        break;
    case 37:
        folder = "/usr/lib";
        break;
    default:
        throw GSimpleException(kShellError);
    }
    SetFromNative(*this, folder);
}

void GPathName::SetToWindowsFolder() {
    SetToShellFolder(36);
}

void GPathName::SetToExecutableFile() {
    SetFromNative(*this, PPosixSystemFolders::ExecutableFile());
}

void GPathName::SetToModuleFile() {
    SetToExecutableFile();
}

void GPathName::SetToResourcesFolder() {
    SetToModuleFile();
    if (IsEmpty())
        return;
    *this = GetParent();
    AppendText(GString("Resources"));
}

void GPathName::SetToDebugFolder() {
    std::string folder;
    try {
        folder = PPosixPrivateFolder::Ensure(PPosixSystemFolders::TempFolder(), "QzvTmp");
    } catch (const GException&) {
        Clear();
        return;
    }
    SetFromNative(*this, folder + "/OstrivoDebug");
}

void GPathName::CreateUniqueFile(GPathName& created, const FileTypeEntry* type,
                                 bool applyExtension) const {
    CreateUnique(*this, created, false, type, applyExtension);
}

void GPathName::CreateUniqueFolder(GPathName& created) const {
    CreateUnique(*this, created, true);
}

void GPathName::CopyFolder(const GPathName& destination, GPathName& target, bool overwrite) const {
    CheckAbsolutePath();
    destination.CheckAbsolutePath();
    GExceptionContextScope context(*this);
    target = destination;
    target.AppendText(GetFileName());
    PPosixFolderTree::CopyFolder(GPathNameFoldersNative(*this), GPathNameFoldersNative(target), overwrite);
}

bool GPathName::DeleteFolderContents(int32_t deleteMask, int32_t descendMask) const {
    CheckAbsolutePath();
    GExceptionContextScope context(*this);
    return PPosixFolderTree::DeleteContents(GPathNameFoldersNative(*this), deleteMask, descendMask);
}

void GPathName::DeleteFolder(int32_t deleteMask, int32_t descendMask) const {
    CheckAbsolutePath();
    GExceptionContextScope context(*this);
    PPosixFolderTree::DeleteFolder(GPathNameFoldersNative(*this), deleteMask, descendMask);
}

bool GPathName::DeleteFolderNoThrow(int32_t deleteMask, int32_t descendMask) const {
    if (IsRelative())
        return false;
    try {
        DeleteFolder(deleteMask, descendMask);
        return true;
    } catch (const GException&) {
        return false;
    }
}
