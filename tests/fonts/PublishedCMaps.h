#pragma once

// The CMap files Debian's poppler-data installs, one folder per character collection: the tests
// and the benchmarks read all of them.

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fonttest {

constexpr const char* kPublishedCMaps = "/usr/share/poppler/cMap";

// Every file of every collection folder, sorted; empty when the package is missing.
inline std::vector<std::string> PublishedCMapFiles() {
    std::vector<std::string> files;
    DIR* top = opendir(kPublishedCMaps);
    if (!top)
        return files;
    while (dirent* collection = readdir(top)) {
        if (collection->d_name[0] == '.')
            continue;
        const std::string folder = std::string(kPublishedCMaps) + "/" + collection->d_name;
        DIR* inner = opendir(folder.c_str());
        if (!inner)
            continue;
        while (dirent* entry = readdir(inner)) {
            if (entry->d_name[0] != '.')
                files.push_back(folder + "/" + entry->d_name);
        }
        closedir(inner);
    }
    closedir(top);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace fonttest
