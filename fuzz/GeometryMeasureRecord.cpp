// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// element and node counts, the path, size, orientation, mask, overlap and close-to-edge
// selections, the dash-phase family, the page-box properties, the line-art length and the
// dense-graphics selection: the version check, the identity header and the visitor's own
// settings. Reading may end only with the errors of malformed header data. What a visitor read is
// written into a new document and must read back to the same record; its description is built.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/document/GOVCheckNumberOfNodesOnPage.h"
#include "visitors/document/GOVNegativeDashPatternPhase.h"
#include "visitors/document/GOVSelectByPathLength.h"
#include "visitors/document/GOVSelectCloseToPageEdge.h"
#include "visitors/document/GOVSelectOutsideMask.h"
#include "visitors/document/GOVSelectOverlapping.h"
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"
#include "visitors/document/GOVSelectRotated.h"
#include "visitors/document/GOVSelectSize.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"
#include "visitors/geometry/GOVPageBoxProps.h"
#include "visitors/geometry/GOVSelectDenseGraphics.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMeasureRecordMaxInput = 1 << 16;

// Both visitors write the same record.
bool MeasureSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, 12);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool modelStarted = GOLibraryStartup();
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMeasureRecordMaxInput, object))
        return 0;

    GOVSelectPageByNumberOfElements paths(0, 6, 0);
    GOVSelectPageByNumberOfElements images(1, 6, 0);
    GOVSelectPageByNumberOfNodes nodes(6, 10000);
    GOVCheckNumberOfNodesOnPage nodeCheck(1, 10000);
    GOVSelectByPathLength length(6, 10000);
    GOVSelectNegativeDashPatternPhase dash;
    GOVCheckNegativeDashPatternPhase dashCheck;
    GOVChangeNegativeDashPatternPhase dashFix;
    GOVSelectSize size_;
    GOVSelectRotated rotated(0, 6, true, false);
    GOVSelectOutsideMask mask(false);
    GOVSelectOverlapping overlap;
    GOVSelectCloseToPageEdge edge;
    GOVSelectByPageBoxProps props(666, 2, 2, 0, 1, true, true, true, true, true, false);
    GOVCheckPageBoxProps propsCheck(317, 5, 2, 0, 1);
    GOVCheckLengthOfLineArt lineArt(6, 1, 0);
    GOVSelectDenseGraphics dense;
    GOVisitorBase* const prototypes[] = {
        &paths,   &images, &nodes,   &nodeCheck, &length, &dash,       &dashCheck, &dashFix, &size_,
        &rotated, &mask,   &overlap, &edge,      &props,  &propsCheck, &lineArt,   &dense};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), MeasureSameRecord, DescribeAndValidate);
    return 0;
}
