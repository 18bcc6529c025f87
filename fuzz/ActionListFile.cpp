// Opens the input bytes as an action-list file, plain or locked, reads what a valid list hands
// out and saves it back after a change. Hostile files (a broken catalog path, records of the
// wrong kind, tampered, oversized or nested locked payloads) may only open without a valid list
// or end in the layers' exceptions: never a crash, a hang or unbounded memory. A list that
// opened and was saved reads back valid.
#include "core/containers/GDict.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxRecords = 256;

void ReadList(GmActionList& list) {
    GString text;
    list.GetName(text);
    list.GetAuthor(text);
    list.GetDescription(text);
    GDate date;
    list.GetLastChanged(date);
    int32_t major = 0;
    int32_t minor = 0;
    list.GetVersion(major, minor);
    GDict<GName, GString> capabilities;
    list.GetCapabilities(capabilities);
    list.CheckPassword(GBuffer("password"));
    list.HasLockedPayload();
    const int32_t items = std::min(list.ItemCount(), kMaxRecords);
    for (int32_t i = 0; i < items; ++i) {
        GOTaggedRecord record(false, false);
        list.GetItemRecord(i, record);
        int32_t id = 0;
        record.ReadLong(GOTaggedRecord::kTagID, id);
    }
    const int32_t groups = std::min(list.CosmeticCount(), kMaxRecords);
    for (int32_t i = 0; i < groups; ++i) {
        GOTaggedRecord record(false, false);
        list.GetCosmeticRecord(i, record);
    }
    list.GetGlobalChangeInfo();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-actionlist");
    static const bool started = GmLibraryStartup(3, 0);
    Check(started);
    if (size > (1 << 20))
        return 0;
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    try {
        GmActionListFile file(path, false);
        GmActionList* list = file.GetActionList();
        if (!file.IsValid() || !list)
            return 0;
        ReadList(*list);
        list->SetName(GString("Fuzzed"));
        if (file.Save()) {
            Check(file.IsValid());
            ReadList(*file.GetActionList());
        }
    } catch (const GException&) {
        // Refusing the file is a fine answer.
    }
    return 0;
}
