#include "ZQTypes/Private/Source/posix/zq_posixfilesystem.h"

#include "core/text/GHexDigit.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

ZQ_PosixFileTime ZQPosixTime(const struct statx_timestamp& stamp) {
    return ZQ_PosixFileTime{stamp.tv_sec, stamp.tv_nsec};
}

struct ZQPosixFolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

// The canonical path, or the path itself when it cannot be resolved.
std::string ZQPosixRealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

int ZQPosixOctal(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

int ZQPosixHex(char c) {
    return GHexDigitValue(static_cast<unsigned char>(c));
}

// The mount table writes a blank, tab, line feed or backslash of a field as "\" and three octal
// digits.
std::string ZQPosixUnescapeOctal(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && ZQPosixOctal(field[i + 1]) >= 0 &&
            ZQPosixOctal(field[i + 2]) >= 0 && ZQPosixOctal(field[i + 3]) >= 0) {
            out += static_cast<char>(ZQPosixOctal(field[i + 1]) * 64 +
                                     ZQPosixOctal(field[i + 2]) * 8 + ZQPosixOctal(field[i + 3]));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The names of /dev/disk/by-label write unsafe bytes as "\x" and two hexadecimal digits.
std::string ZQPosixUnescapeHex(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            ZQPosixHex(name[i + 2]) >= 0 && ZQPosixHex(name[i + 3]) >= 0) {
            out += static_cast<char>(ZQPosixHex(name[i + 2]) * 16 + ZQPosixHex(name[i + 3]));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::vector<std::string> ZQPosixFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) {
            fields.push_back(line.substr(start, end - start));
        }
        start = end + 1;
    }
    return fields;
}

bool ZQPosixMountCovers(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") {
        return true;
    }
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// The file-system type and source of the mount that holds the path: of the entries whose mount
// point covers it, the longest, and of equal ones the last mounted.
bool ZQPosixFindMount(const std::string& path, std::string& type, std::string& source) {
    std::ifstream table("/proc/self/mountinfo");
    if (!table) {
        return false;
    }
    size_t best = 0;
    bool found = false;
    std::string line;
    while (std::getline(table, line)) {
        const std::vector<std::string> fields = ZQPosixFields(line);
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 3) {
            continue;
        }
        const std::string mountPoint = ZQPosixUnescapeOctal(fields[4]);
        if (ZQPosixMountCovers(mountPoint, path) && mountPoint.size() >= best) {
            best = mountPoint.size();
            type = ZQPosixUnescapeOctal(*(dash + 1));
            source = ZQPosixUnescapeOctal(*(dash + 2));
            found = true;
        }
    }
    return found;
}

// The label udev files the device under, when it has one.
std::string ZQPosixLabelOf(const std::string& source) {
    if (source.empty() || source[0] != '/') {
        return std::string();
    }
    const std::string folder = "/dev/disk/by-label";
    std::unique_ptr<DIR, ZQPosixFolderCloser> labels(opendir(folder.c_str()));
    if (!labels) {
        return std::string();
    }
    const std::string device = ZQPosixRealPath(source);
    while (const dirent* entry = readdir(labels.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && ZQPosixRealPath(folder + "/" + name) == device) {
            return ZQPosixUnescapeHex(name);
        }
    }
    return std::string();
}

} // namespace

bool ZQ_PosixReadStatus(const std::string& path, bool followLinks, ZQ_PosixFileStatus& status) {
    struct statx found {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &found) != 0) {
        return false;
    }
    status.isDirectory = S_ISDIR(found.stx_mode);
    status.isLink = S_ISLNK(found.stx_mode);
    status.size = found.stx_size;
    status.owner = found.stx_uid;
    status.accessTime = ZQPosixTime(found.stx_atime);
    status.modificationTime = ZQPosixTime(found.stx_mtime);
    // A birth time of 0 is one the file system did not record.
    const bool born = (found.stx_mask & STATX_BTIME) != 0 &&
                      (found.stx_btime.tv_sec != 0 || found.stx_btime.tv_nsec != 0);
    status.creationTime = ZQPosixTime(born ? found.stx_btime : found.stx_ctime);
    return true;
}

bool ZQ_PosixListFolder(const std::string& path, std::vector<std::string>& names) {
    std::unique_ptr<DIR, ZQPosixFolderCloser> folder(opendir(path.c_str()));
    if (!folder) {
        return false;
    }
    names.clear();
    errno = 0;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    if (errno != 0) {
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

bool ZQ_PosixAccountName(std::uint32_t user, std::string& name) {
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(hint > 0 ? hint : 16384));
    passwd entry{};
    passwd* found = nullptr;
    int failure;
    while ((failure = getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (failure != 0 || found == nullptr || entry.pw_name == nullptr) {
        return false;
    }
    name = entry.pw_name;
    return true;
}

bool ZQ_PosixReadVolume(const std::string& path, ZQ_PosixVolume& volume) {
    // A path that does not exist (yet) lies on the volume of its nearest existing folder.
    struct statvfs sizes {};
    std::string existing = path;
    while (statvfs(existing.c_str(), &sizes) != 0) {
        const size_t slash = existing.find_last_of('/');
        if ((errno != ENOENT && errno != ENOTDIR) || existing == "/" ||
            slash == std::string::npos) {
            return false;
        }
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
    const double unit = static_cast<double>(sizes.f_frsize);
    volume.totalSize = static_cast<double>(sizes.f_blocks) * unit;
    volume.freeSpace = static_cast<double>(sizes.f_bavail) * unit;
    volume.serialNumber = static_cast<std::uint32_t>(sizes.f_fsid & 0xFFFFFFFFUL);
    std::string source;
    volume.fileSystem.clear();
    volume.label.clear();
    if (ZQPosixFindMount(ZQPosixRealPath(existing), volume.fileSystem, source)) {
        volume.label = ZQPosixLabelOf(source);
    }
    return true;
}
