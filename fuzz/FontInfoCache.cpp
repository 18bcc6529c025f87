// Opens the input as the font-info cache of a file manager and reads it record by record until
// the manager stops: every step must take at least one line of the file, so the reading ends
// within as many steps as the input has bytes. The manager then writes its cache back.
#include "core/files/GPathName.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontLayer.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return fuzzscratch::Folder() + "/fonts.cache";
    }();

    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    Check(size == 0 || std::fwrite(data, 1, size, file) == size);
    Check(std::fclose(file) == 0);

    GFFileManager manager;
    manager.SetCachePath(GPathName(path.c_str()));
    size_t steps = 0;
    while (manager.ReadCacheStep()) {
        ++steps;
        Check(steps <= size + 1);
    }
    Check(!manager.ReadCacheStep());
    return 0;
}
