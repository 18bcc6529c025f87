// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// bleed check and of add bleed: the version check, the identity header and each visitor's own
// settings. Reading may
// end only with the errors of malformed header data. What the check read is written into a new
// document and must read back to the same record; its name, description and validation are
// built.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/bleed/GOVAddBleed.h"
#include "visitors/bleed/GOVCheckBleed.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kBleedRecordMaxInput = 1 << 16;

// Both visitors write the same record (the tags of either visitor).
bool BleedSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    GADoc doc(GAMakeInMemoryDocument());
    bool same = true;
    {
        const GOTaggedRecord first(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        const GOTaggedRecord second(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        a.WriteSettings(first);
        b.WriteSettings(second);
        for (int32_t tag = 0; tag <= 14 && same; ++tag) {
            GAObject x, y;
            first.Get(tag, x);
            second.Get(tag, y);
            same = x.IsEquivalent(y);
        }
        GAObject x, y;
        first.Get(GOTaggedRecord::kTagVersions, x);
        second.Get(GOTaggedRecord::kTagVersions, y);
        same = same && x.IsEquivalent(y);
    }
    doc.Close();
    return same;
}

void BleedJudge(const GOVisitorBase& read) {
    GString text;
    read.GetName(text);
    read.GetDescription(text);
    read.Validate(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool modelStarted = GOLibraryStartup();
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kBleedRecordMaxInput, object))
        return 0;
    GOVCheckBleed check;
    ReadAndRoundTripVisitor(check, GADict(object), BleedSameRecord, BleedJudge);
    GOVAddBleed add;
    ReadAndRoundTripVisitor(add, GADict(object), BleedSameRecord, BleedJudge);
    return 0;
}
