#pragma once

// What the fuzz targets that read their input from a file share: the start-up and the input
// written into a file of the process's scratch folder.

#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

inline void StartFileInputOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        StartEncodingsOnce();
        return true;
    }();
    (void)started;
}

// The path of the scratch file name, holding the input afresh; empty for input over 1 MiB, which
// is not written.
inline std::string WriteScratchInput(const char* name, const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return std::string();
    std::string path = fuzzscratch::Folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
