/*
 * Narrows the walk to content kinds and turns each element it is informed of into an entry of a
 * table that the caller owns. A clone copies the pointer, so it appends to the same table, which
 * must outlive both visitors.
 */
#include "visitors/document/GOVGetObjectBBoxes.h"

#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOElement.h"

GOVGetObjectBBoxes::GOVGetObjectBBoxes(GTable<GOVObjectBBox>* entries) : mEntries(entries) {
    GOProcessingStrategyDefault& strategy =
        static_cast<GOProcessingStrategyDefault&>(GetProcessingStrategy());
    // Emptying the set first leaves the contents as the only kinds, whatever the strategy held by
    // default.
    strategy.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    strategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVGetObjectBBoxes::GOVGetObjectBBoxes(const GOVGetObjectBBoxes& other) = default;

GOVGetObjectBBoxes::~GOVGetObjectBBoxes() = default;

GOVisitorBase* GOVGetObjectBBoxes::Clone() const {
    return new GOVGetObjectBBoxes(*this);
}

void GOVGetObjectBBoxes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGetObjectBBoxes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVGetObjectBBoxes::InformElement(GOElement* element) {
    GOVObjectBBox entry{element, GRectBase<double>()};
    element->GetBBox(entry.box, 1);
    mEntries->Append(entry);
}
