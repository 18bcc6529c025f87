// Reads the input as a file database's configuration file, then writes every entry read back into
// an info dictionary: what the reader accepted must be accepted again from what it writes.
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileBase.h"
#include "fuzz/FileInputFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFileInputOnce();
    const std::string path = WriteScratchInput("db.cfg", data, size);
    if (path.empty())
        return 0;
    const FileTypeEntry* kind = FileTypeForExtension(GString("tdoc"));
    GfmEntryDict entries(5);
    GfmFileInfoDict records(5);
    ReadFileDatabaseConfiguration(GPathName(path.c_str()), kind, entries, records);
    GfmInfoDict info(5);
    for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
        entries.ValueAt(i)->WriteInfo(info);
        Check(!CreateEntryFromInfo(info, kind).IsNull());
    }
    for (int32_t i = records.Next(0); i >= 0; i = records.Next(i + 1)) {
        records.ValueAt(i)->WriteInfo(info);
        Check(info.Find("PathName") != nullptr);
    }
    return 0;
}
