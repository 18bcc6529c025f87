// Opens the input bytes as a PDF file and reads every element of the catalog's /PageSlices array
// (the first 64) as a stored page slice of one document slice, with its report database current as
// when the page-slice cache reads one back. A slice that reads is committed, written into a new
// document and read back there: it must keep its page index, signature and annotation kinds, and
// hold no more records. Hostile stored slices (missing or mistyped keys, signature streams that
// inflate without end, damaged records) may only end in the layers' exceptions: never a crash, a
// hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxSlices = 64;

int32_t RecordCount(const GrRDBSlicePage& slice) {
    return slice.GetRecordCollection() ? slice.GetRecordCollection()->GetRecordCount() : 0;
}

bool SameKinds(const GrRDBSlicePage& a, const GrRDBSlicePage& b) {
    const GTable<int32_t>& x = a.GetAnnotationKinds();
    const GTable<int32_t>& y = b.GetAnnotationKinds();
    if (x.GetCount() != y.GetCount())
        return false;
    for (int32_t i = 0; i < x.GetCount(); ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

void ReadAll(GrReportDatabase& database, const GADoc& file, const GAArray& stored,
             const GADoc& target) {
    GrRDBSliceDoc owner(file, &database);
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    const int32_t count = std::min(stored.GetCount(), kMaxSlices);
    for (int32_t i = 0; i < count; ++i) {
        try {
            const GSharedObject<GrRDBSlicePage> slice(
                new GrRDBSlicePage(stored.GetDict(i), &owner));
            slice->Commit();
            const GADict written = slice->Write(target);
            const GSharedObject<GrRDBSlicePage> again(new GrRDBSlicePage(written, &owner));
            Check(again->GetPageIndex() == slice->GetPageIndex());
            Check(again->GetSignatureVersion() == slice->GetSignatureVersion());
            Check(again->GetSignatureBytes() == slice->GetSignatureBytes());
            Check(SameKinds(*again, *slice));
            Check(RecordCount(*again) <= RecordCount(*slice));
        } catch (const GException&) {
            // A damaged stored slice is a fine answer.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-page-slice");
    static const bool started = GrLibraryInit();
    Check(started);
    // One database for the whole run, made before the first count of open documents; emptied
    // after every input so that its configurations do not pile up.
    static GrReportDatabase* const database = new GrReportDatabase();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnStoredArray(path, "PageSlices",
                     [](const GADoc& file, const GAArray& stored, const GADoc& target) {
                         try {
                             ReadAll(*database, file, stored, target);
                         } catch (...) {
                             database->Clear();
                             throw;
                         }
                         database->Clear();
                     });
    return 0;
}
