#include "model/resources/GOColorSpaceResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "pdf/objects/GAException.h"

GOColorSpaceResource::GOColorSpaceResource(const GOColorSpaceResource& source,
                                           GOCloneStrategy& strategy)
    : GOResource(source), mObject(source.mObject) {
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mObject.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOColorSpaceResource::~GOColorSpaceResource() = default;

const GOObjectKindSet& GOColorSpaceResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOColorSpaceResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
}

void GOColorSpaceResource::SetPDFObject(const GAObject& object) {
    mObject = object;
}

bool GOColorSpaceResource::IsUniform() const {
    return false;
}

GOColorSpaceResource* GOColorSpaceResource::GetProcessSpace() {
    return this;
}

GOResource* GOColorSpaceResource::Registered(GOColorSpaceResource* copy) {
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    return copy;
}

void GOColorSpaceResource::VisitAsColorSpace(GOVisitor& visitor) {
    try {
        visitor.VisitColorSpaceResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

bool GOColorSpaceResource::HasEquivalentDefinition(const GOColorSpaceResource& other) const {
    try {
        return mObject.IsEquivalent(other.mObject);
    } catch (const GAException&) {
        return false;
    }
}
