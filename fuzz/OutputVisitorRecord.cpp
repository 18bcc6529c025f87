// Reads the input as one PDF object and, when it is a dictionary, as the stored record of each
// output and press-parameter visitor (line width, PostScript, invisible objects, graphics- and
// text-state fixes, point sizes, thin objects, tiling patterns): the version
// check, the identity header and the visitor's own settings. Reading may end only with the errors
// of malformed header data. What a visitor read is written into a new document and must read back
// to the same settings.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/output/GOVChangeCharSpacing.h"
#include "visitors/output/GOVChangeDash.h"
#include "visitors/output/GOVChangeLineCap.h"
#include "visitors/output/GOVChangeLineJoin.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVChangeMiterLimit.h"
#include "visitors/output/GOVChangePointSize.h"
#include "visitors/output/GOVChangeSmoothness.h"
#include "visitors/output/GOVChangeStrokeAdjustment.h"
#include "visitors/output/GOVChangeWordSpacing.h"
#include "visitors/output/GOVCheckByTilingPatternSpace.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVCheckThinObject.h"
#include "visitors/output/GOVRemoveInvisible.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVSelectInvisible.h"
#include "visitors/output/GOVSelectLineWidth.h"
#include "visitors/output/GOVSelectTextPointSize.h"
#include "visitors/output/GOVSelectThinObject.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Parses one input into a dictionary and offers that same dictionary to a table of 23 visitor
// prototypes, one after another. ReadAndRoundTripVisitor does the reading and writing for each of
// them and takes two callbacks from here: SameSettings to compare two visitors and Describe to
// exercise one that was read. Input that yields no dictionary ends the run before a prototype is
// built. The limit below, 1 << 16 or 65536, is handed to the parse together with the input's size.
constexpr size_t kMaxInput = 1 << 16;

// Equal, or both not a number.
bool Same(double a, double b) {
    // NaN compares unequal even to itself, so without the second clause a NaN setting that
    // survived the round trip would count as changed. NaN against 1.0 still gives false.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Compares by the concrete class of a. The static_casts on b are unchecked, so the caller must
// pass two visitors of the same class; a mixed pair would be undefined behaviour.
bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* select = dynamic_cast<const GOVSelectLineWidth*>(&a)) {
        const auto& other = static_cast<const GOVSelectLineWidth&>(b);
        return select->GetOperator() == other.GetOperator() &&
               Same(select->GetReference(), other.GetReference());
    }
    if (const auto* check = dynamic_cast<const GOVCheckLineWidth*>(&a)) {
        const auto& other = static_cast<const GOVCheckLineWidth&>(b);
        return check->GetOperator() == other.GetOperator() &&
               Same(check->GetLimit(), other.GetLimit());
    }
    if (const auto* change = dynamic_cast<const GOVChangeLineWidth*>(&a)) {
        const auto& other = static_cast<const GOVChangeLineWidth&>(b);
        return Same(change->GetRequiredWidth(), other.GetRequiredWidth());
    }
    // Visitors that match none of the three casts count as equal without a look at their settings.
    // A class whose values are to be compared needs its own branch above.
    return true;
}

// What was read must also describe itself.
void Describe(const GOVisitorBase& read) {
    // The text is dropped; the call itself is what gets exercised.
    GString description;
    read.GetDescription(description);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Comes ahead of the parse and of the visitor constructors, and is reached again for every
    // input.
    StartVisitorLibraryOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    // The prototypes are locals built anew for each input, so no setting carries over from one
    // input to the next.
    GOVSelectLineWidth select(GComparatorBase::kLessThan, 1.0);
    GOVCheckLineWidth check(1.0, GOVCheckLineWidth::kMinimum);
    GOVChangeLineWidth change(10.0);
    GOVRemovePSX removePostScript;
    GOVCheckDocNeedsPostScript3 postScript3;
    GOVSelectInvisible selectInvisible;
    GOVCheckInvisible checkInvisible;
    GOVRemoveInvisible removeInvisible;
    GOVChangeCharSpacing charSpacing(1.0);
    GOVChangeWordSpacing wordSpacing(1.0);
    GOVChangeLineCap lineCap(0);
    GOVChangeLineJoin lineJoin(0);
    GOVChangeMiterLimit miterLimit(10.0);
    GOVChangeDash dash(GTable<double>(), 0.0);
    GOVChangeSmoothness smoothness(0.0);
    GOVChangeStrokeAdjustment strokeAdjustment(kTriStateYes);
    GOVChangePointSize pointSize(GOVChangePointSize::kSetSize, 10.0);
    GOVSelectTextPointSize selectPointSize(4.0, GComparatorBase::kGreaterThan);
    GOVCheckTextPointSize checkPointSize(5.0, GOVCheckTextPointSize::kMinimum, 4);
    // Second prototype of the same class, built through the two-argument constructor with a
    // comparator operator instead of kMinimum and a third argument.
    GOVCheckTextPointSize checkPointSizeFree(5.0, GComparatorBase::kEqual);
    GOVSelectThinObject selectThin(0, false, 1.0);
    GOVCheckThinObject checkThin(0, false, 1.0);
    GOVCheckByTilingPatternSpace checkTiling(true, true, true, true, true);
    // Holds plain pointers to the locals above and owns nothing. A prototype missing from this
    // table is constructed but never run.
    GOVisitorBase* const prototypes[] = {&select,         &check,
                                         &change,         &removePostScript,
                                         &postScript3,    &selectInvisible,
                                         &checkInvisible, &removeInvisible,
                                         &charSpacing,    &wordSpacing,
                                         &lineCap,        &lineJoin,
                                         &miterLimit,     &dash,
                                         &smoothness,     &strokeAdjustment,
                                         &pointSize,      &selectPointSize,
                                         &checkPointSize, &checkPointSizeFree,
                                         &selectThin,     &checkThin,
                                         &checkTiling};
    // Each pass wraps the one parsed object in a new GADict, so the record is offered to every
    // class, whichever visitor it was written for.
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings, Describe);
    return 0;
}
