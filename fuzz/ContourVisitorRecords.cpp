// Reads the input as one PDF object and, when it is a dictionary, as the stored records of the
// gap closing, the contour selection and the offset path: the identity header, the version list and each
// visitor's settings. Reading may end only with the
// errors of malformed header data. What was read is written into a new document and must read
// back to the same record; its name, description and validation are built.
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/bleed/GOVChangeCloseGapsInContour.h"
#include "visitors/bleed/GOVChangeOffsetPath.h"
#include "visitors/bleed/GOVSelectInContour.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kContourRecordMaxInput = 1 << 16;

bool CloseGapsSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVChangeCloseGapsInContour::kResultMustBeClosedTag, true);
}

bool OffsetPathSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVChangeOffsetPath::kCreateCopyTag, true);
}

bool InContourSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVSelectInContour::kMaxGapSizeTag, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool modelStarted = GOLibraryStartup();
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kContourRecordMaxInput, object))
        return 0;
    GOVChangeCloseGapsInContour gaps(10, true, nullptr, false);
    ReadAndRoundTripVisitor(gaps, GADict(object), CloseGapsSameRecord, DescribeAndValidate);
    GOVSelectInContour select(GOVSelectInContour::kInside, true, 10);
    ReadAndRoundTripVisitor(select, GADict(object), InContourSameRecord, DescribeAndValidate);
    GOVChangeOffsetPath offset;
    ReadAndRoundTripVisitor(offset, GADict(object), OffsetPathSameRecord, DescribeAndValidate);
    return 0;
}
