/*
 * Finds elements of one operand whose bounding boxes overlap those of another operand. SelectPage
 * does the work for the whole page in advance: it collects two tables of boxes, compares them
 * pairwise and puts the hits into mFound. SelectElement then only looks elements up there, so it
 * depends on SelectPage having run for the same page, and SelectOnLeavePage empties the set.
 */
#include "visitors/document/GOVSelectOverlapping.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVGetObjectBBoxes.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

namespace selectoverlapping {

const int32_t kName = 410655;
const uint32_t kFlags = 0x4000;
const double kProgressWeight = 1.0;

} // namespace selectoverlapping

GOVSelectOverlapping::GOVSelectOverlapping() {
    SetID(kVisitorID);
    SetFlags(selectoverlapping::kFlags);
    SetSubID(1);
}

// mFound is not taken over, so a clone finds nothing until it has visited a page itself.
GOVSelectOverlapping::GOVSelectOverlapping(const GOVSelectOverlapping& other)
    : GOVDefaultSelect(other) {}

GOVSelectOverlapping::~GOVSelectOverlapping() = default;

GOVisitorBase* GOVSelectOverlapping::Clone() const {
    return new GOVSelectOverlapping(*this);
}

void GOVSelectOverlapping::GetName(GString& out) const {
    LookupLocalizedString(selectoverlapping::kName, out);
}

void GOVSelectOverlapping::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSelectOverlapping::OperandCount() const {
    return 2;
}

void GOVSelectOverlapping::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectOverlapping::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectOverlapping::SelectPage(GOPage* page) {
    const GProgressSection section(selectoverlapping::kProgressWeight);
    mFound.clear();
    GTable<GOVObjectBBox> second;
    GTable<GOVObjectBBox> first;
    {
        GOVGetObjectBBoxes collect(&second);
        page->Process(collect);
    }
    // Exchanges the two operands so that the next collection reads the other one. The second run
    // further down restores their order.
    GOVSelectOperatorRoll swap(2, 1);
    page->Process(swap);
    {
        GOVGetObjectBBoxes collect(&first);
        page->Process(collect);
    }
    page->Process(swap);
    // Both comparisons include equality, so boxes that merely touch overlap: x ranges 0 to 10 and
    // 10 to 20 pass when the y ranges meet as well.
    const GOVComparator atMost(GComparatorBase::kLessThanOrEqual, GOVComparator::kCoordinatesUnit,
                               GOVComparator::kTolerance, 0);
    const GOVComparator atLeast(GComparatorBase::kGreaterThanOrEqual,
                                GOVComparator::kCoordinatesUnit, GOVComparator::kTolerance, 0);
    for (int32_t i = 0; i < first.GetCount(); ++i) {
        const GRectBase<double>& b = first[i].box;
        for (int32_t j = 0; j < second.GetCount(); ++j) {
            const GRectBase<double>& a = second[j].box;
            // An element present in both operands is not compared with itself, or it would always
            // be a hit.
            if (second[j].element != first[i].element && atMost.Compare(a.mX0, b.mX1) &&
                atLeast.Compare(a.mX1, b.mX0) && atMost.Compare(a.mY0, b.mY1) &&
                atLeast.Compare(a.mY1, b.mY0)) {
                // Only the element from the first table is recorded, and one partner is enough, so
                // the inner loop stops.
                mFound.insert(first[i].element);
                break;
            }
        }
    }
    return false;
}

bool GOVSelectOverlapping::SelectElement(GOElement* element) {
    return mFound.count(element) != 0;
}

bool GOVSelectOverlapping::SelectOnLeavePage(GOPage*) {
    // Element pointers are not kept beyond the page they were collected on.
    mFound.clear();
    return false;
}

void CreateSelectOverlapping(GOVisitorRegistration&) {
    Register(new GOVSelectOverlapping());
}
