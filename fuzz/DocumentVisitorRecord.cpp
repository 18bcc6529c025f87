// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// report-context and page-count visitors: the version check, the identity header and the
// visitor's own settings. Reading may end only with the errors of malformed header data. What a
// visitor read is written into a new document and must read back to the same settings.
#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GrLibraryInit());
        RegisterVisitorFrameworkMessages();
        GOVLibraryMessageTables();
        return true;
    }();
    (void)started;
}

bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (a.GetID() != b.GetID())
        return false;
    if (const auto* set = dynamic_cast<const GOVSetReportContext*>(&a)) {
        const auto& other = static_cast<const GOVSetReportContext&>(b);
        // The text is stored only with the id 0.
        return set->GetContextID() == other.GetContextID() &&
               (set->GetContextID() != 0 || set->GetCustomText() == other.GetCustomText());
    }
    if (const auto* check = dynamic_cast<const GOVCheckNumPages*>(&a)) {
        const auto& other = static_cast<const GOVCheckNumPages&>(b);
        return check->GetNumber() == other.GetNumber() &&
               check->GetRequirement() == other.GetRequirement();
    }
    return true;
}

void ReadAndRoundTrip(GOVisitorBase& prototype, const GADict& dict) {
    std::unique_ptr<GOVisitorBase> first(prototype.Clone());
    try {
        const GOTaggedRecord record(dict, false, false);
        first->ReadVersions(record);
        first->ReadHeader(record);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }

    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        first->WriteHeader(written);
        std::unique_ptr<GOVisitorBase> second(prototype.Clone());
        second->ReadVersions(written);
        second->ReadHeader(written);
        Check(SameSettings(*first, *second));
        // Judging any count under any stored requirement must not fail.
        if (const auto* check = dynamic_cast<const GOVCheckNumPages*>(first.get()))
            for (int32_t count : {0, 1, 7, -1, INT32_MIN, INT32_MAX})
                GOVCheckNumPages::IsMet(check->GetRequirement(), check->GetNumber(), count);
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    GOVSetReportContext set(GOVSetReportContext::kDefaultContext);
    GOVResetReportContext reset;
    GOVCheckNumPages check(1, 1);
    GOVisitorBase* const prototypes[] = {&set, &reset, &check};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTrip(*prototype, GADict(object));
    return 0;
}
