#pragma once

// Counts the descriptors the process holds open, so that a test can see a file left open.

#include <cstdint>
#include <dirent.h>

namespace procfd {

// The entries of the process's descriptor folder; the count taken with the folder's own
// descriptor open, so two counts compare alike.
inline int32_t OpenDescriptorCount() {
    int32_t count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}

} // namespace procfd
