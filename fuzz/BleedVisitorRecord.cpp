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
    return WritesSameTags(a, b, 14, true);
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
    ReadAndRoundTripVisitor(check, GADict(object), BleedSameRecord, DescribeAndValidate);
    GOVAddBleed add;
    ReadAndRoundTripVisitor(add, GADict(object), BleedSameRecord, DescribeAndValidate);
    return 0;
}
