#pragma once

#include <cstdint>
#include <string>

// The kind of drive an absolute path lies on, told by the type of its file system (a path that
// does not exist yet by its nearest existing folder): 0 unknown, 1 fixed disk, 2 network,
// 3 CD-ROM, 4 no such root, 6 RAM disk. Needs nothing of the core started.
class PPosixDriveType {
public:
    static int32_t Of(const std::string& native);
};
