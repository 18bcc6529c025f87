// Reads the input as a link file of a file database; a link read must read again from the block
// it writes. The original it names is looked at (never hashed unless it is a regular file).
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileLink.h"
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
    const std::string path = fuzzscratch::Folder() + "/input.ln_";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const FileTypeEntry* kind = FileTypeForExtension(GString("tdoc"));
    const GSharedObject<GfmFileLink> link = ReadLinkFile(GPathName(path.c_str()), kind, false);
    if (link.IsNull())
        return 0;
    GfmInfoDict info(5);
    link->WriteLinkInfo(info, false);
    GfmFileLink back;
    Check(back.ReadLinkInfo(info, false));
    Check(back.GetOriginal() == link->GetOriginal());
    return 0;
}
