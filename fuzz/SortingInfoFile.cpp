// Reads the input as a sorting-information file, writes the settings read and reads them back:
// a written file is always accepted, and a second round trip changes nothing.
#include "core/files/GPathName.h"
#include "filemanager/GfmSortingInfo.h"
#include "fuzz/FileInputFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFileInputOnce();
    const std::string input = WriteScratchInput("in_SortingInfo.cfg", data, size);
    if (input.empty())
        return 0;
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
