// Opens the input bytes as a PDF file and reads every element of the catalog's /ReportRecords
// array (the first 64) as a stored record, with one configuration pool for all of them. A record
// that reads is resolved, compacted and written into a new document, and the written record is
// read back there: it must name the same configuration and hold no more keys. Hostile stored
// records (values and ids of the wrong kind, shared tables that multiply, nested unique ids,
// looping update configurations) may only end in the layers' exceptions: never a crash, a hang or
// unbounded memory.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordCollectionParent.h"
#include "report/values/GrLibraryStartup.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxRecords = 64;

class PoolOwner : public GrRecordCollectionParent {
public:
    GrConfigurationPool& GetConfigurationPool() override { return mPool; }

private:
    GrConfigurationPool mPool;
};

void ReadAll(const GAArray& stored, const GADoc& target) {
    // The pool holds objects of the target: it goes before the target is closed.
    PoolOwner owner;
    GrRecordCollection collection(&owner);
    const int32_t count = std::min(stored.GetCount(), kMaxRecords);
    for (int32_t i = 0; i < count; ++i) {
        try {
            GrRecord record(stored.Get(i), &collection);
            record.GetFirstObjectBox();
            record.ResolveObjectIDs();
            const GAObject written = record.Write(target);
            if (written.IsNull())
                continue;
            GrRecord again(written, &collection);
            Check(again.GetConfiguration() == record.GetConfiguration());
            Check(again.GetValues().Count() <= record.GetValues().Count());
            // The collection reads the written record into its table too.
            GAArray one(target, GAObjectImp::kCreateDirect);
            one.Append(written);
            collection.ReadRecords(one);
            Check(collection.FindRecord(record.GetConfiguration()) != nullptr);
        } catch (const GException&) {
            // A damaged stored record is a fine answer.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-record");
    static const bool started = GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnStoredArray(
        path, "ReportRecords",
        [](const GADoc&, const GAArray& stored, const GADoc& target) { ReadAll(stored, target); });
    return 0;
}
