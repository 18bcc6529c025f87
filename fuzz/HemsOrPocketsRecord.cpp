// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// hems-or-pockets action: the version check, the identity header and the action's six settings.
// Reading may end only with the errors of malformed header data. What the action read is written
// into a new document and must read back to the same record; its name and description are built.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/bleed/GOVAddHemsOrPockets.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kHemsRecordMaxInput = 1 << 16;

// Both visitors write the same record.
bool HemsSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, 5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool modelStarted = GOLibraryStartup();
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kHemsRecordMaxInput, object))
        return 0;
    GOVAddHemsOrPockets hems;
    ReadAndRoundTripVisitor(hems, GADict(object), HemsSameRecord, DescribeAndValidate);
    return 0;
}
