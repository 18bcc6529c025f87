#include "core/platform/posix/PPosixTrash.h"

#include "core/platform/posix/PPosixFolderTree.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/platform/posix/PPosixSystemFolders.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxNameTries = 10000;

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

std::string DeletionDate() {
    const time_t now = time(nullptr);
    struct tm local;
    // Room for any int the fields could hold, so that nothing is ever cut.
    char text[96] = {};
    if (!localtime_r(&now, &local))
        return std::string();
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void PPosixTrashWriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            PPosixSystemException::Throw(errno);
        }
        done += static_cast<size_t>(n);
    }
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string PPosixTrash::HomeTrash() {
    const std::string data = PPosixSystemFolders::UserDataFolder();
    return data.empty() ? std::string() : data + "/Trash";
}

std::string PPosixTrash::EncodePath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

std::string PPosixTrash::MoveToTrash(const std::string& path, const std::string& trash) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        PPosixSystemException::Throw(errno);
    const std::string filesFolder = trash + "/files";
    const std::string infoFolder = trash + "/info";
    PPosixFolderTree::MakeFolders(filesFolder, 0700);
    PPosixFolderTree::MakeFolders(infoFolder, 0700);

    const std::string base = BaseName(path);
    const std::string info =
        "[Trash Info]\nPath=" + EncodePath(path) + "\nDeletionDate=" + DeletionDate() + "\n";
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        // The info file is made first and exclusively: it claims the name against other
        // programs trashing at the same time.
        const std::string infoPath = infoFolder + "/" + name + ".trashinfo";
        const int fd =
            open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            PPosixSystemException::Throw(errno);
        }
        try {
            PPosixTrashWriteAll(fd, info);
        } catch (...) {
            close(fd);
            unlink(infoPath.c_str());
            throw;
        }
        if (close(fd) != 0) {
            const int error = errno;
            unlink(infoPath.c_str());
            PPosixSystemException::Throw(error);
        }
        const std::string target = filesFolder + "/" + name;
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return name;
        const int error = errno;
        unlink(infoPath.c_str());
        if (error != EEXIST)
            PPosixSystemException::Throw(error);
    }
    PPosixSystemException::Throw(EEXIST);
}
