// Reads the input as a link file of a file database; a link read must read again from the block
// it writes. The original it names is looked at (never hashed unless it is a regular file).
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileLink.h"
#include "fuzz/FileInputFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFileInputOnce();
    const std::string path = WriteScratchInput("input.ln_", data, size);
    if (path.empty())
        return 0;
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
