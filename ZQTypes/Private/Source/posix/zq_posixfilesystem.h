#pragma once

// The file-system calls behind file and volume information: an entry's status (statx, with the
// birth time where the file system keeps one), a folder's names (readdir), the owner's account
// name, and a volume's sizes, identity, file-system name and label (statvfs and the mount
// table). Nothing here raises: each call answers whether it succeeded, errno telling why not.

#include <cstdint>
#include <string>
#include <vector>

struct ZQ_PosixFileTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
};

struct ZQ_PosixFileStatus {
    bool isDirectory = false;
    bool isLink = false;
    std::uint64_t size = 0;
    std::uint32_t owner = 0;
    ZQ_PosixFileTime accessTime;
    ZQ_PosixFileTime modificationTime;
    // The birth time, or the status-change time where the file system keeps no birth time.
    ZQ_PosixFileTime creationTime;
};

// followLinks false describes a symbolic link itself, as a folder listing sees it.
bool ZQ_PosixReadStatus(const std::string& path, bool followLinks, ZQ_PosixFileStatus& status);

// The names of a folder's entries but "." and "..", in byte order.
bool ZQ_PosixListFolder(const std::string& path, std::vector<std::string>& names);

// The account name of a user id; false when the account database has none.
bool ZQ_PosixAccountName(std::uint32_t user, std::string& name);

struct ZQ_PosixVolume {
    double totalSize = 0;
    // What the calling user may still write.
    double freeSpace = 0;
    // The low 32 bits of the file-system identity statvfs gives.
    std::uint32_t serialNumber = 0;
    std::string fileSystem;
    std::string label;
};

// The volume that holds the path (or its nearest existing folder); false when that volume
// cannot be read (no medium, no rights).
bool ZQ_PosixReadVolume(const std::string& path, ZQ_PosixVolume& volume);
