// Reads the input as one PDF object and, when it is a dictionary, as the stored records of the
// check of bleed around a contour, the check of bleed contours, the clip to the contour and the
// addition of bleed around a contour: the
// identity header, the version list and each visitor's settings. Reading may end only with the
// errors of malformed header data. What was read is written into a new document and must read
// back to the same record; its name, description and validation are built.
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/bleed/GOVAddBleedAroundContour.h"
#include "visitors/bleed/GOVChangeClipBleedAroundContour.h"
#include "visitors/bleed/GOVCheckBleedAroundContour.h"
#include "visitors/bleed/GOVCheckBleedContours.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kBleedAroundContourRecordMaxInput = 1 << 16;

bool AroundContourSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVCheckBleedAroundContour::kColorBTag, true);
}

bool ContoursSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVCheckBleedContours::kOffsetTag, true);
}

bool AddSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVAddBleedAroundContour::kIndexImagesTag, true);
}

bool ClipSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, GOVChangeClipBleedAroundContour::kUseTrimBoxTag, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool modelStarted = GOLibraryStartup();
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kBleedAroundContourRecordMaxInput, object))
        return 0;
    GOVCheckBleedAroundContour around;
    ReadAndRoundTripVisitor(around, GADict(object), AroundContourSameRecord, DescribeAndValidate);
    GOVCheckBleedContours contours;
    ReadAndRoundTripVisitor(contours, GADict(object), ContoursSameRecord, DescribeAndValidate);
    GOVChangeClipBleedAroundContour clip;
    ReadAndRoundTripVisitor(clip, GADict(object), ClipSameRecord, DescribeAndValidate);
    GOVAddBleedAroundContour add;
    ReadAndRoundTripVisitor(add, GADict(object), AddSameRecord, DescribeAndValidate);
    return 0;
}
