#include "core/platform/posix/PPosixProcessInfo.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixProcFiles.h"
#include "core/platform/posix/PPosixShortcut.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/text/GString.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A process's stat line is short: its command name is at most 16 bytes.
constexpr size_t kMaxStatBytes = 4096;

// The kernel marks the program of a process whose file was deleted after it started.
const std::string kDeletedMark = " (deleted)";

GString Utf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

std::string ProcPath(uint32_t id, const char* entry) {
    std::string path = "/proc/" + std::to_string(id);
    if (entry) {
        path += '/';
        path += entry;
    }
    return path;
}

// The id of a /proc entry that names a process, or 0 for every other entry.
uint32_t ProcessIdOf(const char* name) {
    uint64_t id = 0;
    for (const char* p = name; *p; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        id = id * 10 + static_cast<uint64_t>(*p - '0');
        if (id > UINT32_MAX)
            return 0;
    }
    return static_cast<uint32_t>(id);
}

// Calls visit(id) for every process the system lists, in the system's order; throws when the
// list cannot be read at all.
template <typename Visit>
void ForEachProcess(Visit visit) {
    DIR* folder = opendir("/proc");
    if (!folder)
        PPosixSystemException::Throw(errno);
    struct Closer {
        DIR* mFolder;
        ~Closer() { closedir(mFolder); }
    } closer{folder};
    while (const dirent* entry = readdir(folder)) {
        const uint32_t id = ProcessIdOf(entry->d_name);
        if (id != 0 && !visit(id))
            return;
    }
}

// The file name of the process's program; false when it cannot be read.
bool ProgramName(uint32_t id, std::string& name) {
    std::string path;
    try {
        path = PPosixShortcut::ReadTextAt(AT_FDCWD, ProcPath(id, "exe").c_str());
    } catch (const PPosixSystemException&) {
        // Another user's process, a kernel thread, or one that has just ended.
        return false;
    }
    if (path.size() > kDeletedMark.size() &&
        path.compare(path.size() - kDeletedMark.size(), kDeletedMark.size(), kDeletedMark) == 0)
        path.resize(path.size() - kDeletedMark.size());
    const size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    return !name.empty();
}

bool IsOwnedByCurrentUser(uint32_t id) {
    struct stat info {};
    return stat(ProcPath(id, nullptr).c_str(), &info) == 0 && info.st_uid == getuid();
}

// The parent from the stat line "id (command) state parent ...": the command may hold blanks
// and parentheses, so the fields are counted from its last closing parenthesis.
bool PPosixProcessInfoParentOf(uint32_t id, uint32_t& parent) {
    std::string stat;
    if (!PPosixProcFiles::ReadText(ProcPath(id, "stat").c_str(), kMaxStatBytes, stat))
        return false;
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return false;
    // ") S 1234 ..."
    const size_t state = stat.find_first_not_of(' ', close + 1);
    if (state == std::string::npos)
        return false;
    const size_t field = stat.find(' ', state);
    uint64_t number = 0;
    if (field == std::string::npos || !PPosixProcFiles::ParseDecimal(stat.substr(field), number) ||
        number > UINT32_MAX)
        return false;
    parent = static_cast<uint32_t>(number);
    return true;
}

} // namespace

void PPosixProcessInfo::FindProcessesByName(const GString& fileName, GTable<uint32_t>& ids,
                                            bool currentUserOnly) {
    ids.RemoveAll();
    std::string name;
    ForEachProcess([&](uint32_t id) {
        if ((!currentUserOnly || IsOwnedByCurrentUser(id)) && ProgramName(id, name) &&
            Utf8(name) == fileName)
            ids.Append(id);
        return true;
    });
}

void PPosixProcessInfo::ListProcessNames(GTable<GString>& names, bool currentUserOnly) {
    names.RemoveAll();
    std::string name;
    ForEachProcess([&](uint32_t id) {
        if ((!currentUserOnly || IsOwnedByCurrentUser(id)) && ProgramName(id, name))
            names.Append(Utf8(name));
        return true;
    });
}

uint32_t PPosixProcessInfo::GetCurrentProcessId() {
    return static_cast<uint32_t>(getpid());
}

bool PPosixProcessInfo::IsProcessRunning(uint32_t id) {
    // Walks the list rather than looking for /proc/<id>, which threads have as well.
    bool found = false;
    ForEachProcess([&](uint32_t listed) {
        found = listed == id;
        return !found;
    });
    return found;
}

GTable<uint32_t>& PPosixProcessInfo::GetChildProcesses(GTable<uint32_t>& ids, uint32_t parentId) {
    ForEachProcess([&](uint32_t id) {
        uint32_t parent = 0;
        if (PPosixProcessInfoParentOf(id, parent) && parent == parentId)
            ids.Append(id);
        return true;
    });
    return ids;
}

GPathName& PPosixProcessInfo::GetExecutablePath(GPathName& path) {
    path.SetToExecutableFile();
    return path;
}
