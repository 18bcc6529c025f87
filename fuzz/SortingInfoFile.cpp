// Reads the input as a sorting-information file, writes the settings read and reads them back:
// a written file is always accepted, and a second round trip changes nothing.
#include "core/files/GPathName.h"
#include "filemanager/GfmSortingInfo.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        StartEncodingsOnce();
        return true;
    }();
    (void)started;
    if (size > (1u << 20))
        return 0;
    const std::string input = fuzzscratch::Folder() + "/in_SortingInfo.cfg";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    GfmSortingInfoMap read;
    read.Read(GPathName(input.c_str()));
    const GPathName once((fuzzscratch::Folder() + "/once.cfg").c_str());
    const GPathName twice((fuzzscratch::Folder() + "/twice.cfg").c_str());
    Check(read.Write(once));
    GfmSortingInfoMap back;
    Check(back.Read(once));
    Check(back.Count() <= read.Count());
    Check(back.Write(twice));
    GfmSortingInfoMap again;
    Check(again.Read(twice));
    Check(again.Count() == back.Count());
    return 0;
}
