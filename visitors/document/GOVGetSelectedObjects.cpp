/*
 * Collects the objects it is informed of into one table, appending a pointer per call without
 * testing for null or duplicates. Both constructors first reset the strategy to a fixed set of
 * kinds, so it does not matter which of them made the visitor.
 */
#include "visitors/document/GOVGetSelectedObjects.h"

#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOClippingObject.h"

namespace {

void GetSelectedObjectsKinds(GOProcessingStrategy& strategy) {
    GOProcessingStrategyDefault& kinds = static_cast<GOProcessingStrategyDefault&>(strategy);
    kinds.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    for (int32_t kind : {2, 6, 7, GOClippingObject::kKind})
        kinds.AddKinds(GOObjectKindSet(kind));
}

} // namespace

GOVGetSelectedObjects::GOVGetSelectedObjects() : mObjects(new GTable<GOObject*>()) {
    GetSelectedObjectsKinds(GetProcessingStrategy());
}

GOVGetSelectedObjects::GOVGetSelectedObjects(const Objects& objects) : mObjects(objects) {
    GetSelectedObjectsKinds(GetProcessingStrategy());
}

// Copies the smart pointer and not the table, so what a clone collects shows up in the source's
// GetObjects too.
GOVGetSelectedObjects::GOVGetSelectedObjects(const GOVGetSelectedObjects& other) = default;

GOVGetSelectedObjects::~GOVGetSelectedObjects() = default;

GOVisitorBase* GOVGetSelectedObjects::Clone() const {
    return new GOVGetSelectedObjects(*this);
}

void GOVGetSelectedObjects::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGetSelectedObjects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVGetSelectedObjects::InformObject(GOObject* object) {
    mObjects->Append(object);
}
