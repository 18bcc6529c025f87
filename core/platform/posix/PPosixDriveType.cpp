#include "core/platform/posix/PPosixDriveType.h"

#include <cerrno>
#include <sys/statfs.h>

int32_t PPosixDriveType::Of(const std::string& native) {
    struct statfs fs;
    std::string path = native;
    while (statfs(path.c_str(), &fs) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return 0;
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || path == "/")
            return 4;
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:     // NFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x517B:     // SMB
    case 0x65735546: // FUSE, mostly network file systems
        return 2;
    case 0x9660:     // ISO 9660
    case 0x15013346: // UDF
        return 3;
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
        return 6;
    default:
        return 1;
    }
}
